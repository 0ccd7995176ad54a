/*
 * Keeps one picture with its file name, type and selection, and lets callers change it, save it
 * and step through its history. A change of picture is recorded first, while the old state is
 * still in the members, and only then put in place and announced by picture_changed. Undo and redo
 * hold whole states rather than differences, and walk carries steps between them, swapping each
 * with the current state. The modified flag is no part of a state, so a walk sets it anew.
 */
#include "platform/image_document.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {
namespace {

bool writable(ImageType type) { return type != ImageType::other; }

qint64 cost(const QImage& picture) { return picture.isNull() ? 0 : qint64(picture.sizeInBytes()); }

}  // namespace

ImageDocument::ImageDocument(QObject* parent) : QObject(parent) {}

std::optional<ImageDocument::Pixel> ImageDocument::pixel(int x, int y) const {
    if (picture_.isNull() || !picture_.valid(x, y)) return std::nullopt;
    Pixel p;
    const QRgb c = picture_.pixel(x, y);
    p.colour = c;
    if (picture_.format() == QImage::Format_Indexed8 || picture_.format() == QImage::Format_Mono ||
        picture_.format() == QImage::Format_MonoLSB)
        p.palette_index = picture_.pixelIndex(x, y);
    p.red = qRed(c);
    p.green = qGreen(c);
    p.blue = qBlue(c);
    p.alpha = picture_.hasAlphaChannel() ? qAlpha(c) : 255;
    return p;
}

ImageDocument::State ImageDocument::current() const { return {picture_, file_name_, type_, selection_}; }

void ImageDocument::restore(const State& state) {
    picture_ = state.picture;
    file_name_ = state.file_name;
    type_ = state.type;
    selection_ = state.selection;
}

// Must run before the members change, since current() is what the step keeps. A new step makes the
// undone ones unreachable, so redo is emptied; with no_undo the call returns early and both
// histories stay as they are.
void ImageDocument::record(const QString& undo_text, const QString& operation) {
    if (undo_text == QLatin1String(no_undo)) return;
    undo_.push_front({undo_text.isEmpty() ? operation : undo_text, current()});
    redo_.clear();
    trim();
}

// The step limit holds for each history by itself, the byte limit for both together. To save
// bytes, undo steps go first, oldest at the back, and redo steps only once undo is empty. A step
// that is too big on its own is dropped as well, so a change may leave nothing to undo.
void ImageDocument::trim() {
    auto total = [this] {
        qint64 bytes = 0;
        for (const auto& s : undo_) bytes += cost(s.state.picture);
        for (const auto& s : redo_) bytes += cost(s.state.picture);
        return bytes;
    };
    while (!undo_.empty() && (int(undo_.size()) > budget_.max_steps || total() > budget_.max_bytes)) undo_.pop_back();
    while (!redo_.empty() && (int(redo_.size()) > budget_.max_steps || total() > budget_.max_bytes)) redo_.pop_back();
}

void ImageDocument::load(const QImage& picture, const QString& undo_text, const QString& operation,
                         const QString& file_name, ImageType type) {
    record(undo_text, operation);
    picture_ = picture;
    // A 32-bit picture without alpha is a 24-bit picture.
    if (picture_.format() == QImage::Format_RGB32) picture_ = picture_.convertToFormat(QImage::Format_RGB888);
    type_ = writable(type) ? type : ImageType::other;
    file_name_ = file_name;
    selection_ = QRect();
    // A picture that is in no file yet (scanned, downloaded) would be lost on closing.
    modified_ = !picture_.isNull() && file_name_.isEmpty();
    emit picture_changed();
}

void ImageDocument::add_undo_point(const QString& text) { record(text, text); }

bool ImageDocument::save(const QString& path, ImageType type, QString* error) {
    if (!ImageCodec::save_file(picture_, path, type, save_settings_, error)) return false;
    // The steps taken on the picture of this file now belong to the file it was
    // saved as: an Undo must not send the next Save back over the old file.
    if (!file_name_.isEmpty())
        for (std::deque<Step>* steps : {&undo_, &redo_})
            for (Step& step : *steps)
                if (step.state.file_name == file_name_ && step.state.type == type_) {
                    // A picture loaded from a.bmp, cropped and saved as b.png has its Crop step
                    // renamed to b.png, while steps that came from another file keep their own
                    // name.
                    step.state.file_name = path;
                    step.state.type = type;
                }
    // Set after the loop, which finds the steps by the old name and type.
    file_name_ = path;
    type_ = type;
    modified_ = false;
    return true;
}

void ImageDocument::clear(const QString& undo_text) {
    if (picture_.isNull() && file_name_.isEmpty()) return;
    record(undo_text, QStringLiteral("Close"));
    // A default State empties picture, name, type and selection at once; the settings are not part
    // of it and survive.
    restore({});
    modified_ = false;
    emit picture_changed();
}

bool ImageDocument::convert_mode(int mode, const QString& undo_text) {
    if (picture_.isNull() || (mode != 5 && mode != 6)) return false;
    const auto format = mode == 5 ? QImage::Format_RGB888 : QImage::Format_ARGB32;
    // Converted apart and checked before record, so a failed conversion leaves neither a step nor
    // a changed picture.
    QImage converted = picture_.convertToFormat(format);
    if (converted.isNull()) return false;
    record(undo_text, QStringLiteral("Convert Mode"));
    picture_ = std::move(converted);
    modified_ = true;
    emit picture_changed();
    return true;
}

bool ImageDocument::draw_shape(Shape shape, const QVector<QPointF>& points, const DrawSettings& settings,
                               const QString& undo_text) {
    const bool two_points = shape == Shape::line || shape == Shape::rectangle || shape == Shape::ellipse;
    if (picture_.isNull() || points.isEmpty() || (two_points && points.size() != 2)) return false;
    // Indexed by the Shape value at the record call below, so the order has to match the enum:
    // rectangle is 2 and gives "Rectangle".
    static const char* const names[] = {"Line", "Lines", "Rectangle", "Ellipse", "Freehand"};
    // Shares its pixels with picture_ until converting or painting gives it its own, so record
    // still finds the undrawn picture.
    QImage target = picture_;
    // Drawing needs a picture a painter can draw on; a colour table does not survive it.
    if (target.format() != QImage::Format_RGB888 && target.format() != QImage::Format_ARGB32)
        target = target.convertToFormat(target.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    {
        // The inner block ends the painter before target is moved into picture_.
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(std::clamp(settings.alpha, 0.0, 1.0));
        static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
        painter.setPen(QPen(settings.pen, std::max(1, settings.width), styles[std::clamp(settings.style, 0, 2)],
                            Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(settings.fill ? QBrush(*settings.fill) : Qt::NoBrush);
        switch (shape) {
        case Shape::line: painter.drawLine(points[0], points[1]); break;
        case Shape::rectangle: painter.drawRect(QRectF(points[0], points[1]).normalized()); break;
        case Shape::ellipse: painter.drawEllipse(QRectF(points[0], points[1]).normalized()); break;
        case Shape::lines:
        case Shape::freehand: painter.drawPolyline(points.constData(), int(points.size())); break;
        }
    }
    record(undo_text, QLatin1String(names[int(shape)]));
    picture_ = std::move(target);
    modified_ = true;
    emit picture_changed();
    return true;
}

QString ImageDocument::undo_name(int i) const {
    return i >= 0 && i < int(undo_.size()) ? undo_[size_t(i)].name : QString();
}

QString ImageDocument::redo_name(int i) const {
    return i >= 0 && i < int(redo_.size()) ? redo_[size_t(i)].name : QString();
}

// With Crop at the front of undo and Line behind it, undoing 2 restores the state from before
// Crop, then the one from before Line. Redo then has Line at its front and Crop behind, ready to
// be replayed in order. The count is checked first, so an excessive one changes nothing.
bool ImageDocument::walk(std::deque<Step>& from, std::deque<Step>& to, int steps) {
    if (steps < 1 || steps > int(from.size())) return false;
    for (int i = 0; i < steps; ++i) {
        Step step = std::move(from.front());
        from.pop_front();
        to.push_front({step.name, current()});
        restore(step.state);
    }
    modified_ = !picture_.isNull();
    emit picture_changed();
    return true;
}

bool ImageDocument::undo(int steps) { return walk(undo_, redo_, steps); }

bool ImageDocument::redo(int steps) { return walk(redo_, undo_, steps); }

void ImageDocument::set_undo_budget(const UndoBudget& budget) {
    budget_ = budget;
    trim();
}

void ImageDocument::set_selection(const QRect& area) {
    // In a 100 x 100 picture an area of 30 x 30 at (90, 90) is cut to 10 x 10; one wholly outside
    // becomes empty.
    selection_ = picture_.isNull() ? QRect() : area.normalized().intersected(picture_.rect());
}

bool ImageDocument::set_save_settings(const SaveSettings& settings, QString* error) {
    const QString why = settings.invalid_reason();
    if (!why.isEmpty()) {
        if (error) *error = why;
        return false;
    }
    save_settings_ = settings;
    return true;
}

}  // namespace platform
