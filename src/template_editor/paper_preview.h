#pragma once
#include <QFrame>

class QPainter;

// The page preview frame (fra_paper): the sheet at the preview's scale with the
// editor's preview boxes on it, drawn in one paint routine from the editor's
// geometry in twips.
namespace tarvex {

class PaperPreview : public QFrame {
    Q_OBJECT
public:
    explicit PaperPreview(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One of the four pictures a preview box shows (1 box cover, 2 jewel back
// insert, 3 jewel front insert, 4 disc), drawn to fill `area`.
void draw_preview_picture(QPainter& painter, int picture, const QRectF& area);

}  // namespace tarvex
