#include "print/display_list.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace tarvex {

void take_drawing_state(DrawOp& op, const platform::PrintSurface& surface) {
    op.draw_width = surface.DrawWidth();
    op.fore_color = surface.ForeColor();
    op.fill_color = surface.FillColor();
    op.fill_style = surface.FillStyle();
}

QSize painted_pixels(const QRectF& target_pixels) {
    return {std::max(1, int(std::ceil(std::abs(target_pixels.width())))),
            std::max(1, int(std::ceil(std::abs(target_pixels.height()))))};
}

void draw_picture_scaled(QPainter& painter, const QImage& picture, const QRectF& source_pixels,
                         const QRectF& target_pixels) {
    // Paint engines crop a source to whole pixels yet scale by the fractional
    // rectangle (the PDF writer does), which widens the picture; so the whole
    // pixels are cropped here, the target widened to match and clipped back.
    const QRect cropped = source_pixels.toAlignedRect().intersected(picture.rect());
    if (cropped.isEmpty() || source_pixels.width() <= 0 || source_pixels.height() <= 0) return;
    const bool fractional = QRectF(cropped) != source_pixels;
    const double fx = target_pixels.width() / source_pixels.width();
    const double fy = target_pixels.height() / source_pixels.height();
    const QRectF target(target_pixels.left() + (cropped.left() - source_pixels.left()) * fx,
                        target_pixels.top() + (cropped.top() - source_pixels.top()) * fy, cropped.width() * fx,
                        cropped.height() * fy);
    QImage part = cropped == picture.rect() ? picture : picture.copy(cropped);
    const QSize wanted = painted_pixels(target);
    if (part.width() > wanted.width() || part.height() > wanted.height())
        part = part.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (fractional) {
        painter.save();
        painter.setClipRect(target_pixels.normalized(), Qt::IntersectClip);
    }
    painter.drawImage(target, part, QRectF(QPointF(0, 0), QSizeF(part.size())));
    if (fractional) painter.restore();
}

QFont caption_qfont(const platform::TextFont& font, double pixel_size) {
    QFont q;
    const bool present = QFontDatabase::hasFamily(font.face);
    if (present) {
        q.setFamily(font.face);
    } else {
        // Without the face, ask for a heavy sans-serif one that the machine has.
        q.setFamilies({font.face, QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("FreeSans")});
        q.setStyleHint(QFont::SansSerif);
    }
    if (font.weight > 0) q.setWeight(QFont::Weight(std::clamp(font.weight, 1, 1000)));
    else if (!present) q.setWeight(QFont::Black);
    q.setPixelSize(std::max(1, int(std::lround(pixel_size))));
    return q;
}

namespace {

QPen pen_of(const DrawOp& op) {
    QPen pen(op.fore_color);
    pen.setWidthF(op.draw_width);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void replay_text(QPainter& painter, const DrawOp& op, double k) {
    const QFont font = caption_qfont(op.font, op.font.height * k);
    painter.save();
    painter.setFont(font);
    painter.setPen(op.fore_color);
    painter.translate(op.p1 * k);
    // Escapement turns counter-clockwise; the painter turns clockwise.
    painter.rotate(-op.font.escapement / 10.0);
    painter.drawText(QPointF(0, QFontMetricsF(font, painter.device()).ascent()), op.text);
    painter.restore();
}

// The op's source rectangle taken in proportion from `read`, the op's picture
// as read for painting (whole or reduced).
void draw_picture_read(QPainter& painter, const DrawOp& op, const QImage& read, const QRectF& t) {
    const double fx = double(read.width()) / op.picture.width();
    const double fy = double(read.height()) / op.picture.height();
    const QRectF& s = op.source_pixels;
    draw_picture_scaled(painter, read, QRectF(s.x() * fx, s.y() * fy, s.width() * fx, s.height() * fy), t);
}

}  // namespace

void DisplayList::replay(QPainter& painter, double k, const PictureSwap& swap, const PicturePixels& pixels) const {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const DrawOp& op : ops_) {
        switch (op.kind) {
        case DrawOp::Kind::picture: {
            const QRectF t(op.target.left() * k, op.target.top() * k, op.target.width() * k,
                           op.target.height() * k);
            if (const auto other = swap ? swap(op, t) : std::nullopt) painter.drawImage(t, *other);
            else if (!pixels) draw_picture_scaled(painter, op.picture, op.source_pixels, t);
            else draw_picture_read(painter, op, pixels(op, t), t);
            break;
        }
        case DrawOp::Kind::line:
            painter.setPen(pen_of(op));
            painter.drawLine(op.p1 * k, op.p2 * k);
            break;
        case DrawOp::Kind::circle:
            painter.setPen(pen_of(op));
            if (op.fill_style == platform::FillStyle::solid) painter.setBrush(op.fill_color);
            else painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(op.p1 * k, op.radius * k, op.radius * k);
            painter.setBrush(Qt::NoBrush);
            break;
        case DrawOp::Kind::text:
            replay_text(painter, op, k);
            break;
        }
    }
}

}  // namespace tarvex
