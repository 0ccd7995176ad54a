#pragma once
#include "print/cover_type.h"
#include "print/mod_cover_queue.h"
#include "print/mod_print_layout.h"

#include <QObject>
#include <QString>
#include <cstdint>

// The cover being edited: its title, picture files and pictures, the queue of
// covers to print, upload or download, and the classes of the current cover
// type. The print engine owns it; windows display it and follow its changes
// through cover_events(), never keeping a copy of their own.
namespace tarvex {

// The picture slots of the cover.
enum class CoverSlot { full, left, right };

struct CoverState {
    QString cover_title;
    QString picture_path_1;     // the whole picture, or the left / first part
    QString picture_path_2;     // the right / second part
    QString picture_path_swap;  // scratch text of the part reversal
    bool picture_loaded = false;  // the last picture opened was loaded
    int16_t next_part = 1;        // the part the next picture of a two-part cover goes to
    CoverPictures pictures;       // img_full, img_left, img_right and the text cover's drawing
    // Set with every change of the cover type; the print window may lower the paper class.
    picture_class image_class = picture_class::whole;
    int16_t mode_paper_class = 0;
};

CoverState& cover_state();

// Announces changes of the cover to whoever displays it.
class CoverEvents : public QObject {
    Q_OBJECT
signals:
    void picture_changed(tarvex::CoverSlot slot);  // replaced or emptied
    void title_changed(const QString& title);
    void cleared();  // the pictures, the caption and the text cover were emptied
    // The multi list's table was emptied, or another module's table is shown:
    // the list is drawn anew from cover_queue_state().
    void rows_replaced();
    void drawing_changed();  // the text cover's drawing was redrawn or emptied
};

CoverEvents& cover_events();

QImage& cover_picture(CoverSlot slot);
void set_cover_picture(CoverSlot slot, const QImage& picture);
void set_cover_title(const QString& title);
// Empties img_full, img_left and img_right and both picture paths, ready for
// the next cover of a multi run.
void empty_cover_pictures();
// Empties the cover being edited: the three picture paths, the pictures and
// the text cover's drawing; the next picture is part 1 again. The status line
// is emptied and text 1002 logged; the window hides what it showed of the
// cover. The rows of every module stay.
void clear_cover_pictures();
// Empties the whole cover: its pictures as above and the rows of the multi
// list on screen (empty_cover_queue_rows). A new project, the cover types that
// start from an empty cover, the end or reset of a run; never a module switch.
void clear_current_cover();

// The text cover is a drawing box (the main window's picX) in twips: a picture
// underneath and the caption drawn on it. Its drawing, pictures.picX, is what
// the window shows and what prints and previews.
inline constexpr double text_cover_width = 8565;
inline constexpr double text_cover_height = 5780;
// The drawing is kept finer than the screen so the printed caption stays sharp.
inline constexpr double text_cover_twips_per_pixel = 5;
// Puts `picture` under the drawing; what was drawn stays on top of it.
void set_text_cover_picture(const QImage& picture);
// Draws the caption on the text cover, turned and level, in place of the one before.
void draw_text_cover_caption(const QString& caption);
// Takes the classes of the cover type and case type in the settings.
void apply_cover_type_classes();
// Fresh state without announcements, for a new start.
void reset_cover();

}  // namespace tarvex
