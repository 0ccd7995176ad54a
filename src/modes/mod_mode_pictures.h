#pragma once
#include <QImage>
#include <QWidget>

// The pictures of the cover in the main window: which picture boxes show for
// the current cover type, which part the next opened picture fills, the
// exchange of the two parts, and the text cover's drawing.
namespace tarvex {

// Shows the picture boxes of the current picture class that hold a picture,
// hides the others, empties the pictures of the other classes, and for a
// two-part cover decides which part the next opened picture fills.
void apply_mode_images();
// The reverse button: swaps the two parts of a two-part cover, pictures and
// paths together.
void reverse_parts();
// Starts an empty text cover: the cover emptied, then the stock picture under
// its drawing, shown.
void start_text_cover();

// The picture a new text cover is drawn on: a plain sheet with the spine
// between the fold marks, one pixel per 15 twips of the drawing box.
QImage text_cover_stock_picture();

// Shows the text cover's drawing, stretched over the whole widget.
class TextCoverView : public QWidget {
    Q_OBJECT
public:
    explicit TextCoverView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvex
