#include "shell/picture_controls.h"

#include "platform/window_twips.h"
#include "print/picture_sources.h"

#include <QPainter>
#include <cmath>

namespace tarvex {

namespace {

constexpr double largest_picture_width_twips = 8595;
constexpr double largest_picture_height_twips = 6471;

}  // namespace

QSize picture_read_size(const QWidget& window) {
    const double ratio = window.devicePixelRatioF();
    return {int(std::ceil(platform::twips_to_pixels_x(&window, largest_picture_width_twips) * ratio)),
            int(std::ceil(platform::twips_to_pixels_y(&window, largest_picture_height_twips) * ratio))};
}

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
    const QImage picture = shown_pixels(cover_picture(slot_));
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture);
}

}  // namespace tarvex
