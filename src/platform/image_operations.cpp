// The whole-picture operations of ImageDocument: canvas, resample, rotate,
// new picture, crop, merge and text. Each checks what it is given, builds the
// new picture apart, and only then makes it the document's picture as one step.
#include "platform/image_document.h"

#include "platform/image_resample.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace platform {
namespace {

constexpr qint64 max_side = 32767;

// Gives false back so that a check can report and leave in one statement; `error` may be null.
bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// A picture a painter can draw on, keeping alpha where there is some.
QImage drawable(const QImage& picture) {
    if (picture.format() == QImage::Format_RGB888 || picture.format() == QImage::Format_ARGB32) return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
}

// A new picture of the document's kind, or with alpha when the fill needs it.
QImage blank_like(const QImage& picture, int w, int h, QColor fill) {
    const bool alpha = picture.hasAlphaChannel() || fill.alpha() < 255;
    QImage out(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (!out.isNull()) out.fill(fill);
    return out;
}

const QString no_picture = QStringLiteral("There is no picture.");
const QString no_memory = QStringLiteral("There is not enough memory for a picture of this size.");

}  // namespace

QString ImageDocument::size_refusal(qint64 w, qint64 h) {
    if (w < 1 || h < 1) return QStringLiteral("A picture must be at least 1 x 1 pixels (asked for %1 x %2).").arg(w).arg(h);
    if (w > max_side || h > max_side)
        return QStringLiteral("A picture can be at most %1 pixels wide and high (asked for %2 x %3).").arg(max_side).arg(w).arg(h);
    // The sides have passed the limit by now, so the product is at most 32767 * 32767 and fits 64
    // bits.
    if (w * h > ImageCodec::limits().max_pixels)
        return QStringLiteral("A picture of %1 x %2 pixels is larger than the %3 pixels allowed.")
            .arg(w).arg(h).arg(ImageCodec::limits().max_pixels);
    return {};
}

void ImageDocument::replace_picture(QImage changed, const QString& undo_text, const QString& operation) {
    // Has to come first, as the step keeps the members as they stand. File name and type stay, so
    // the picture still belongs to its file; the selection goes, as it may not fit the new size.
    record(undo_text, operation);
    picture_ = std::move(changed);
    selection_ = QRect();
    modified_ = true;
    emit picture_changed();
}

bool ImageDocument::resize_canvas(int w, int h, QColor fill, int x, int y, const QString& undo_text, QString* error) {
    if (picture_.isNull()) return fail(error, no_picture);
    if (const QString why = size_refusal(w, h); !why.isEmpty()) return fail(error, why);
    QImage canvas = blank_like(picture_, w, h, fill);
    if (canvas.isNull()) return fail(error, no_memory);
    {
        QPainter painter(&canvas);
        // Copies the old pixels with their alpha instead of blending them over the fill, which
        // would show through transparent parts. What falls outside the canvas is cut: with x at
        // -10, a canvas 50 pixels wide shows columns 10 to 59.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(x, y), picture_);
    }
    replace_picture(std::move(canvas), undo_text, QStringLiteral("Resize Canvas"));
    return true;
}

bool ImageDocument::resample(int w, int h, int method, const QString& undo_text, QString* error) {
    if (picture_.isNull()) return fail(error, no_picture);
    if (const QString why = size_refusal(w, h); !why.isEmpty()) return fail(error, why);
    // resample_picture is handed `error` itself, so a null result returns without a message added
    // here.
    QImage out = resample_picture(picture_, w, h, method, error);
    if (out.isNull()) return false;
    replace_picture(std::move(out), undo_text, QStringLiteral("Resample"));
    return true;
}

bool ImageDocument::rotate(float angle, QColor fill, const QString& undo_text, QString* error) {
    if (picture_.isNull()) return fail(error, no_picture);
    if (!std::isfinite(angle)) return fail(error, QStringLiteral("The angle is not a number."));
    // fmod drops whole turns and keeps the sign: 450 becomes 90, -450 becomes -90.
    const double turn = std::fmod(double(angle), 360.0);
    QImage out;
    // A quarter turn can only swap the sides, so the size gets no new check; a turn of 0 passes
    // through here too.
    if (std::fmod(turn, 90.0) == 0) {
        // Quarter turns move pixels without resampling them.
        out = drawable(picture_).transformed(QTransform().rotate(turn));
    } else {
        const QTransform turning = QTransform().rotate(turn);
        // A 100 x 100 picture turned by 45 degrees spans x from -70.7 to 70.7 and y from 0 to
        // 141.4; rounded outwards that is 142 x 142 with its left edge at -71.
        const QRect bounds = turning.mapRect(QRectF(picture_.rect())).toAlignedRect();
        if (const QString why = size_refusal(bounds.width(), bounds.height()); !why.isEmpty()) return fail(error, why);
        // The fill goes into the new corners only: a picture's own transparent
        // pixels stay transparent.
        const bool alpha = picture_.hasAlphaChannel();
        out = blank_like(picture_, bounds.width(), bounds.height(), alpha ? QColor(Qt::transparent) : fill);
        if (out.isNull()) return fail(error, no_memory);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        // Brings that left edge to 0. It must come before the turning is combined below, so that a
        // point is turned first and shifted afterwards.
        painter.translate(-bounds.topLeft());
        if (alpha) {
            QPainterPath corners;
            corners.addRect(bounds);
            QPainterPath turned;
            turned.addPolygon(turning.map(QPolygonF(QRectF(picture_.rect()))));
            // Painted before the turning is set, since both paths are already in turned
            // coordinates.
            painter.fillPath(corners.subtracted(turned), fill);
        }
        painter.setTransform(turning, true);
        painter.drawImage(QPoint(0, 0), picture_);
    }
    if (out.isNull()) return fail(error, no_memory);
    replace_picture(std::move(out), undo_text, QStringLiteral("Rotate"));
    return true;
}

bool ImageDocument::create(int w, int h, QColor background, int type, const QString& undo_text, QString* error) {
    if (type != 0 && type != 1) return fail(error, QStringLiteral("Unknown picture type %1.").arg(type));
    if (const QString why = size_refusal(w, h); !why.isEmpty()) return fail(error, why);
    QImage out(w, h, type == 1 ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (out.isNull()) return fail(error, no_memory);
    // A 24-bit picture has no alpha, so a see-through background is made solid.
    if (type == 0) background.setAlpha(255);
    out.fill(background);
    // Not done through replace_picture, which would keep the old file name and set the modified
    // flag. Recorded before the name is cleared, so Undo brings the old name back.
    record(undo_text, QStringLiteral("New Image"));
    picture_ = std::move(out);
    file_name_.clear();
    type_ = ImageType::other;
    selection_ = QRect();
    // Nothing is lost by closing an untouched new picture.
    modified_ = false;
    emit picture_changed();
    return true;
}

bool ImageDocument::crop(const QRect& area, const QString& undo_text, QString* error) {
    if (picture_.isNull()) return fail(error, no_picture);
    // In a 200 x 100 picture an area of 100 x 100 at (150, 50) keeps 50 x 50; an area with
    // negative sides is put right first.
    const QRect kept = area.normalized().intersected(picture_.rect());
    if (kept.isEmpty()) return fail(error, QStringLiteral("The selection lies outside the picture."));
    replace_picture(picture_.copy(kept), undo_text, QStringLiteral("Crop"));
    return true;
}

bool ImageDocument::merge(const QImage& overlay, int x, int y, const QString& undo_text, QString* error) {
    if (picture_.isNull()) return fail(error, no_picture);
    if (overlay.isNull()) return fail(error, QStringLiteral("There is no picture to lay over this one."));
    QImage out = drawable(picture_);
    // drawable may return a copy that shares its pixels with picture_; detaching keeps the
    // painting out of the picture that record is about to store.
    out.detach();
    {
        QPainter painter(&out);
        // The overlay blends by its own alpha; parts beyond the edge are cut, and the picture
        // keeps its size.
        painter.drawImage(QPoint(x, y), overlay);
    }
    replace_picture(std::move(out), undo_text, QStringLiteral("Merge"));
    return true;
}

bool ImageDocument::draw_text(const QString& text, const TextPlacement& place, const QString& undo_text,
                              QString* error) {
    if (picture_.isNull()) return fail(error, no_picture);
    // The limits matter only for a block; a single line skips them. Zero passes, as a height of 0
    // asks for as much as the text needs.
    if (place.block && (place.width < 0 || place.height < 0 || place.width > max_side || place.height > max_side))
        return fail(error, QStringLiteral("The text block of %1 x %2 does not fit a picture.").arg(place.width).arg(place.height));
    QImage out = drawable(picture_);
    out.detach();
    {
        QPainter painter(&out);
        render_text(painter, text_, text, place);
    }
    replace_picture(std::move(out), undo_text, QStringLiteral("Draw Text"));
    return true;
}

}  // namespace platform
