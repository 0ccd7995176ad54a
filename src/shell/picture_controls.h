#pragma once
#include "print/mod_cover.h"

#include <QFrame>
#include <QImage>
#include <QSize>
#include <QWidget>

class QScreen;

// The two picture controls of the main window: a framed container that other
// controls sit in and that can be drawn on, and an image that shows one
// picture of the cover stretched over its whole rectangle. The picture stays
// with the cover; the image only draws it.
namespace tarvex {

// The size, in device pixels, that cover pictures are read at for `window`:
// the largest picture box any cover type gives it (the full cover is 8595
// twips wide, the VHS cover 6471 high), so a picture carried from one cover
// type to another still fills its box sharply.
QSize picture_read_size(const QWidget& window);
// The same for a window that would open on `screen`.
QSize picture_read_size(const QScreen& screen);

class PictureFrame : public QFrame {
    Q_OBJECT
public:
    explicit PictureFrame(QWidget* parent = nullptr);
};

class StretchImage : public QWidget {
    Q_OBJECT
public:
    explicit StretchImage(QWidget* parent = nullptr);

    // Shows the picture of `slot` and follows its changes.
    void show_slot(CoverSlot slot);
    const QImage& picture() const { return cover_picture(slot_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CoverSlot slot_ = CoverSlot::full;
};

}  // namespace tarvex
