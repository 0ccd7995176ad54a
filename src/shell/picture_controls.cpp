#include "shell/picture_controls.h"

#include <QPainter>

namespace tarvex {

PictureFrame::PictureFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

StretchImage::StretchImage(QWidget* parent) : QWidget(parent) {
    connect(&cover_events(), &CoverEvents::picture_changed, this, [this](CoverSlot slot) {
        if (slot == slot_) update();
    });
}

void StretchImage::show_slot(CoverSlot slot) {
    slot_ = slot;
    update();
}

void StretchImage::paintEvent(QPaintEvent*) {
    const QImage& picture = cover_picture(slot_);
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture);
}

}  // namespace tarvex
