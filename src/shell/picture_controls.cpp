/*
 * Works out the pixel size cover pictures are read at and draws one slot's picture in a widget.
 * The widget keeps only the slot, asks the cover for the picture at each paint, and repaints when
 * the cover reports a change to that slot.
 */
#include "shell/picture_controls.h"

#include "platform/twips.h"
#include "print/picture_sources.h"

#include <QPainter>
#include <QScreen>
#include <cmath>

namespace tarvex {

namespace {

constexpr double largest_picture_width_twips = 8595;
constexpr double largest_picture_height_twips = 6471;

// Rounds to whole logical pixels first, then scales and rounds up so the box is never underfilled.
// At 96 dpi and ratio 1.5, 8595 twips give 573 pixels and then 860.
QSize read_size(int dpi_x, int dpi_y, double ratio) {
    return {int(std::ceil(std::nearbyint(platform::twips::to_pixels(largest_picture_width_twips, dpi_x)) * ratio)),
            int(std::ceil(std::nearbyint(platform::twips::to_pixels(largest_picture_height_twips, dpi_y)) * ratio))};
}

}  // namespace

QSize picture_read_size(const QWidget& window) {
    return read_size(window.logicalDpiX(), window.logicalDpiY(), window.devicePixelRatioF());
}

QSize picture_read_size(const QScreen& screen) {
    return read_size(qRound(screen.logicalDotsPerInchX()), qRound(screen.logicalDotsPerInchY()),
                     screen.devicePixelRatio());
}

PictureFrame::PictureFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

StretchImage::StretchImage(QWidget* parent) : QWidget(parent) {
    // Every image hears every slot's change, so the slot is compared before repainting.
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
