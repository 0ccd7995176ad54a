#pragma once
#include "print/preview_page.h"
#include "print/unloadable_dialog.h"

#include <QImage>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

// The preview window: the cover being edited on a page of the chosen paper,
// drawn by the same layout routines that print it, at a third of the print
// scale. A paper chosen here becomes the paper of the next print.
namespace tarvex {

// The page of the preview window (pic_paper): shows the preview page, whose
// three image controls are the window's img_full, img_left and img_right.
class PreviewPaper : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPaper(QWidget* parent = nullptr);

    PreviewPage& page() { return page_; }
    const PreviewPage& page() const { return page_; }
    // Paints the page again after it was drawn on or resized.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PreviewPage page_;
    QImage shown_;
};

class frm_preview : public UnloadableDialog {
    Q_OBJECT
public:
    explicit frm_preview(QWidget* parent = nullptr);

    QLabel* lbl_paper_size = nullptr;
    QComboBox* cmb_papersize = nullptr;
    PreviewPaper* pic_paper = nullptr;
    // The template the page is drawn on, whole, which the title bar may cut.
    QLabel* lbl_template = nullptr;
    QPushButton* cmd_close = nullptr;

    // The paper list's reaction, to a user's choice and to one made in code.
    void cmb_papersize_click();
    // Sizes the page box for the paper and the cover type, and the window around it.
    void set_preview_orientation();
    // Draws the cover being edited on the page.
    void draw_preview();
    void cmd_close_click();

    // Sizes in twips as last set.
    double window_width_twips() const { return window_width_; }
    double window_height_twips() const { return window_height_; }
    double close_left_twips() const { return close_left_; }
    double close_top_twips() const { return close_top_; }
    // The paper code the page is drawn for.
    int16_t page_paper_code() const { return page_paper_code_; }

private:
    void place_paper_caption();
    double place_template_caption(double close_left, double close_top);
    QSizeF window_room(const QSizeF& page) const;
    void fill_paper_list();
    void select_paper_at_load();

    int16_t page_paper_code_ = 0;
    double window_width_ = 0;
    double window_height_ = 0;
    double close_left_ = 0;
    double close_top_ = 0;
};

// The loaded preview window, or null.
frm_preview* preview_window();

// The main window's Preview command: refused for a Case Logic insert
// (preview_refused; with a message, null then); otherwise the preview is loaded, or drawn again when it
// is open already, and shown modeless.
frm_preview* show_preview();

}  // namespace tarvex
