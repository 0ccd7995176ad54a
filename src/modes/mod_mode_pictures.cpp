/*
 * Keeps the cover pictures, the widgets that show them and the part to be filled next in line with
 * the current image class. The state lives in cover_state(), which the functions change directly
 * or through set_cover_picture, and apply_mode_images then shows or hides the boxes to match. The
 * rest serves text covers: a blank stock picture is drawn to start from, and TextCoverView paints
 * the current drawing and repaints when it changes.
 */
#include "modes/mod_mode_pictures.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "modes/mod_modes.h"
#include "platform/print_surface.h"
#include "print/mod_cover.h"
#include "print/print_services.h"
#include "shell/frm_main.h"

#include <QPainter>
#include <cmath>

namespace tarvex {

namespace {

// Slots that are already empty are skipped, so set_cover_picture is called just where there is a
// picture to remove.
void empty_slot(CoverSlot slot) {
    if (!cover_picture(slot).isNull()) set_cover_picture(slot, QImage());
}

// Accepts null, so callers can pass a box of a window that does not exist.
void set_visible(QWidget* box, bool visible) {
    if (box) box->setVisible(visible);
}

// The spine of a DVD case, half an inch wide, in the middle of the drawing
// box: the box prints as a cover 10.75 inches wide, and in the window it lies
// between the two fold marks.
constexpr double half_spine = 0.25 / 10.75 * text_cover_width;
// If text_cover_width were 10750 units, half the spine would be 250, and the spine would run from
// 5125 to 5625.
constexpr double spine_left = text_cover_width / 2 - half_spine;
constexpr double spine_right = text_cover_width / 2 + half_spine;

}  // namespace

void apply_mode_images() {
    // Runs before image_class is read below.
    classify_previous_mode();
    CoverState& c = cover_state();
    frm_main* w = mode_window();
    // Whether a part counts as loaded is decided by its path, not by its picture.
    const bool first = !c.picture_path_1.isEmpty();
    const bool second = !c.picture_path_2.isEmpty();
    switch (c.image_class) {
    // next_part changes only when a side is empty: with just the left loaded it becomes 2, with
    // just the right loaded 1, and with both it keeps its value.
    case picture_class::two_parts:
        empty_slot(CoverSlot::full);
        set_visible(w ? w->pic_left : nullptr, first);
        if (!first) c.next_part = 1;
        set_visible(w ? w->pic_right : nullptr, second);
        if (!second) c.next_part = 2;  // with neither part loaded, the next picture fills the right one
        set_visible(w ? w->pic_full : nullptr, false);
        set_visible(w ? w->picX : nullptr, false);
        break;
    case picture_class::text_cover:
        for (CoverSlot slot : {CoverSlot::full, CoverSlot::left, CoverSlot::right}) empty_slot(slot);
        set_visible(w ? w->pic_full : nullptr, false);
        set_visible(w ? w->pic_left : nullptr, false);
        set_visible(w ? w->pic_right : nullptr, false);
        set_visible(w ? w->picX : nullptr, true);
        break;
    case picture_class::whole:
    case picture_class::other:
        empty_slot(CoverSlot::left);
        empty_slot(CoverSlot::right);
        set_visible(w ? w->pic_full : nullptr, first);
        set_visible(w ? w->pic_left : nullptr, false);
        set_visible(w ? w->pic_right : nullptr, false);
        set_visible(w ? w->picX : nullptr, false);
        break;
    }
    add_log(get_text(1005), 3);
}

void reverse_parts() {
    ModeState& m = mode_state();
    if (m.two_part_mode) {
        CoverState& c = cover_state();
        c.picture_path_swap = c.picture_path_1;
        c.picture_path_1 = c.picture_path_2;
        c.picture_path_2 = c.picture_path_swap;
        // The pictures go with their paths; reading the files again could
        // leave a side showing a picture that is no longer its file's.
        const QImage former_left = c.pictures.img_left;
        const QImage former_right = c.pictures.img_right;
        // Both pictures were copied to locals first. Writing the right slot straight from the left
        // and then the left from the right would show one picture twice. The copies are cheap, as
        // QImage shares its data.
        set_cover_picture(CoverSlot::right, former_left);
        set_cover_picture(CoverSlot::left, former_right);
        apply_mode_images();
    }
    if (!m.two_part_mode) {
        add_log(QStringLiteral("Failed to Swap Imageds"), 1);
        return;
    }
    main_window().set_status(QStringLiteral("Swapped Images"));
    add_log(QStringLiteral("Swapped Imaged"), 1);
}

void start_text_cover() {
    // Clearing comes first, so that it cannot take the new stock picture with it.
    clear_cover_pictures();
    set_visible(mode_window() ? mode_window()->picX : nullptr, true);
    set_text_cover_picture(text_cover_stock_picture());
}

QImage text_cover_stock_picture() {
    // Converts the cover's units to picture pixels. The spine is scaled by the same factor, so it
    // stays in the middle at any resolution.
    const double k = 1.0 / platform::twips_per_picture_pixel;
    const QSize size(int(std::lround(text_cover_width * k)), int(std::lround(text_cover_height * k)));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(250, 250, 246));
    QPainter painter(&picture);
    painter.fillRect(QRectF(spine_left * k, 0, (spine_right - spine_left) * k, size.height()), QColor(226, 226, 220));
    painter.setPen(QPen(QColor(190, 190, 184), 1));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // the size is reduced by one to keep the border inside the picture.
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return picture;
}

TextCoverView::TextCoverView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picX_drawing"));
    // Passing this as the context ends the connection when the view is destroyed.
    connect(&cover_events(), &CoverEvents::drawing_changed, this, [this] { update(); });
}

void TextCoverView::paintEvent(QPaintEvent*) {
    const QImage& drawing = cover_state().pictures.picX;
    if (drawing.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretches the drawing to the whole widget without keeping its proportions, so the widget's
    // shape has to match the cover's.
    painter.drawImage(rect(), drawing);
}

}  // namespace tarvex
