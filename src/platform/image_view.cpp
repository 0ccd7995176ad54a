/*
 * Shows the document's picture in a scrolling, zoomable viewport and turns mouse input into
 * zooming, panning, selections and shapes. Painting and mouse handling share one mapping,
 * picture_to_window() and its inverse, which reads zoom_ and the scroll bars; after a change of
 * zoom_ the bars' ranges must therefore be updated before a new position is set. A press starts a
 * drag, moves extend it, and finish_shape() passes the result to the document in picture
 * coordinates. The wheel does not zoom by itself but emits zoom_step.
 */
#include "platform/image_view.h"

#include "platform/image_document.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace platform {

// A frameless tool window that shows the picture around the pointer, enlarged.
class ImageView::ZoomWindow : public QWidget {
public:
    explicit ZoomWindow(ImageView* view) : QWidget(view, Qt::Tool | Qt::WindowStaysOnTopHint), view_(view) {
        setWindowTitle(QStringLiteral("Zoom"));
        resize(160, 160);
    }
    void look_at(QPointF picture) {
        centre_ = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const QImage& picture = view_->document().picture();
        if (picture.isNull()) return;
        const double m = view_->magnification_;
        // The view's own zoom plays no part here: at magnification 8 a window 160 pixels wide
        // shows 20 picture pixels.
        const QRectF source(centre_.x() - width() / (2 * m), centre_.y() - height() / (2 * m), width() / m, height() / m);
        p.drawImage(QRectF(rect()), picture, source);
    }

private:
    ImageView* view_;
    QPointF centre_;
};

ImageView::ImageView(ImageDocument& document, QWidget* parent) : QAbstractScrollArea(parent), document_(document) {
    // Without tracking, moves would arrive only while a button is held, and the zoom window and
    // pixel_under_pointer need them all the time.
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    connect(&document_, &ImageDocument::picture_changed, this, &ImageView::picture_changed);
    update_scroll_bars();
}

void ImageView::set_zoom(double factor) {
    // A NaN would pass through the clamp unchanged and spoil the mapping.
    if (!std::isfinite(factor)) return;
    factor = std::clamp(factor, min_zoom, max_zoom);
    if (factor == zoom_) return;
    zoom_about(factor, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void ImageView::zoom_by_steps(int n) {
    if (n == 0) return;
    // Three steps make 10 % of the current zoom, so going back is not exact: 1 becomes 1.1 with n
    // = 3, then 0.99 with n = -3.
    set_zoom(zoom_ * (1.0 + (n / 3.0) * 0.1));
}

void ImageView::zoom_about(double factor, QPointF anchor) {
    // Has to be read while zoom_ still holds the old factor.
    const QPointF fixed = window_to_picture(anchor);
    zoom_ = factor;
    update_scroll_bars();
    // Keep the picture point under the anchor where it was.
    const QPointF now = picture_to_window(fixed);
    // For a picture that fills the window, going from zoom 1 to 2 about x = 100 with no scrolling
    // puts that point at 200, so the view scrolls on by 100. The ranges are updated beforehand
    // because a scroll bar limits its value to its range.
    set_scroll_position(scroll_position() + (now - anchor).toPoint());
    viewport()->update();
    emit zoom_changed(zoom_);
}

// The style stays in force after set_zoom(): the next resize or picture change fits the picture
// again.
void ImageView::set_fit_style(FitStyle style) {
    fit_ = style;
    apply_fit();
}

void ImageView::apply_fit() {
    if (fit_ == FitStyle::none || document_.empty()) return;
    const double w = document_.width();
    const double h = document_.height();
    const double vw = std::max(1, viewport()->width());
    const double vh = std::max(1, viewport()->height());
    double factor = zoom_;
    // A 2000 x 1000 picture in an 800 x 600 viewport gives 0.4 by width and 0.6 by height; `best`
    // takes the smaller, so that both sides fit.
    switch (fit_) {
    case FitStyle::best: factor = std::min(vw / w, vh / h); break;
    case FitStyle::width: factor = vw / w; break;
    case FitStyle::height: factor = vh / h; break;
    case FitStyle::none: break;
    }
    factor = std::clamp(factor, min_zoom, max_zoom);
    if (factor != zoom_) {
        // Stored before the bars are updated, because new ranges can show or hide a bar, resize
        // the viewport and lead back here through resizeEvent().
        zoom_ = factor;
        update_scroll_bars();
        viewport()->update();
        emit zoom_changed(zoom_);
    }
}

// Changing the tool drops an unfinished drag or line sequence without drawing it.
void ImageView::set_mouse_tool(MouseTool tool) {
    tool_ = tool;
    dragging_ = false;
    points_.clear();
    viewport()->setCursor(tool == MouseTool::pan ? Qt::OpenHandCursor
                          : tool == MouseTool::none ? Qt::ArrowCursor : Qt::CrossCursor);
}

QPoint ImageView::scroll_position() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void ImageView::set_scroll_position(QPoint position) {
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void ImageView::update_scroll_bars() {
    // Rounded up so that a last partial pixel can still be scrolled to: 101 pixels at zoom 0.5
    // need 51.
    const int zw = int(std::ceil(document_.width() * zoom_));
    const int zh = int(std::ceil(document_.height() * zoom_));
    const QSize v = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, zw - v.width()));
    verticalScrollBar()->setRange(0, std::max(0, zh - v.height()));
    horizontalScrollBar()->setPageStep(std::max(1, v.width()));
    verticalScrollBar()->setPageStep(std::max(1, v.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, v.width() / 20));
    verticalScrollBar()->setSingleStep(std::max(1, v.height() / 20));
}

// A picture 100 wide at zoom 2 in a viewport 300 wide starts at 50, so x = 10 lands on 70. Once
// the picture is at least as wide as the viewport, it starts at minus the scroll value instead.
// Each axis is decided separately.
QPointF ImageView::picture_to_window(QPointF p) const {
    // A picture smaller than the window sits in its middle.
    const double zw = document_.width() * zoom_;
    const double zh = document_.height() * zoom_;
    // On whole window pixels, so a pixel at 100 % covers exactly one screen pixel.
    const double ox = zw < viewport()->width() ? std::floor((viewport()->width() - zw) / 2) : -horizontalScrollBar()->value();
    const double oy = zh < viewport()->height() ? std::floor((viewport()->height() - zh) / 2) : -verticalScrollBar()->value();
    return {ox + p.x() * zoom_, oy + p.y() * zoom_};
}

// Working from the mapped origin covers the centred and the scrolled case alike. The result can
// lie outside the picture.
QPointF ImageView::window_to_picture(QPointF w) const {
    const QPointF origin = picture_to_window(QPointF(0, 0));
    return {(w.x() - origin.x()) / zoom_, (w.y() - origin.y()) / zoom_};
}

QRectF ImageView::picture_to_window(const QRectF& r) const {
    return {picture_to_window(r.topLeft()), picture_to_window(r.bottomRight())};
}

QTransform ImageView::picture_transform() const {
    const QPointF origin = picture_to_window(QPointF(0, 0));
    return QTransform(zoom_, 0, 0, zoom_, origin.x(), origin.y());
}

// Floor rather than a plain cast: -0.3 must become -1, as a cast would give 0 and count a point
// beside the picture as its first column.
QPoint ImageView::picture_point(QPointF window) const {
    const QPointF p = window_to_picture(window);
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

void ImageView::show_zoom_window(double magnification) {
    magnification_ = magnification > 0 ? magnification : 8.0;
    // Created once, with the view as the parent that deletes it. Later calls show the same window,
    // so it stays where the user moved it.
    if (!zoom_window_) {
        zoom_window_ = new ZoomWindow(this);
        // Over the view's top right corner, clear of the window's menus and tools.
        const int x = std::max(0, viewport()->width() - zoom_window_->width() - 8);
        zoom_window_->move(viewport()->mapToGlobal(QPoint(x, 8)));
    }
    zoom_window_->show();
}

void ImageView::hide_zoom_window() {
    if (zoom_window_) zoom_window_->hide();
}

bool ImageView::zoom_window_visible() const { return zoom_window_ && zoom_window_->isVisible(); }

void ImageView::update_zoom_window(QPointF window) {
    if (zoom_window_visible()) zoom_window_->look_at(window_to_picture(window));
}

void ImageView::redraw() { viewport()->update(); }

void ImageView::picture_changed() {
    // Done here as well because apply_fit() touches the bars only when the factor changes, while
    // the picture's size may have changed at the same zoom.
    update_scroll_bars();
    apply_fit();
    viewport()->update();
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QImage& picture = document_.picture();
    if (!picture.isNull()) {
        const QRectF target = picture_to_window(QRectF(picture.rect()));
        // Smoothing applies only to reductions; enlarged pixels keep their hard edges.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
        // Only the visible part is scaled, so large zooms stay cheap.
        const QRectF visible = target.intersected(QRectF(viewport()->rect()));
        if (!visible.isEmpty()) {
            const QRectF source(window_to_picture(visible.topLeft()), window_to_picture(visible.bottomRight()));
            painter.drawImage(visible, picture, source);
        }
        const QRect selection = document_.selection();
        if (!selection.isEmpty()) {
            // Drawn in window coordinates, so the outline stays one pixel thick at any zoom.
            painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(picture_to_window(QRectF(selection)));
        }
        if (dragging_) {
            painter.setPen(QPen(document_.tool_drawing().pen, 1, Qt::DashLine));
            const QPointF a = picture_to_window(drag_start_);
            const QPointF b = picture_to_window(drag_now_);
            switch (tool_) {
            case MouseTool::line: painter.drawLine(a, b); break;
            case MouseTool::ellipse: painter.drawEllipse(QRectF(a, b).normalized()); break;
            case MouseTool::select:
            case MouseTool::zoom_area:
            case MouseTool::rectangle: painter.drawRect(QRectF(a, b).normalized()); break;
            case MouseTool::lines:
            case MouseTool::freehand:
                for (qsizetype i = 1; i < points_.size(); ++i)
                    painter.drawLine(picture_to_window(points_[i - 1]), picture_to_window(points_[i]));
                // The loose end that follows the pointer from the last stored point.
                if (!points_.isEmpty()) painter.drawLine(picture_to_window(points_.last()), b);
                break;
            case MouseTool::magnifier: {
                const double m = magnification_;
                const QRectF lens(b.x() - 60, b.y() - 60, 120, 120);
                const QPointF c = drag_now_;
                // The lens magnifies on top of the view's zoom, unlike the zoom window: at zoom 2
                // and magnification 8 its 120 pixels show 7.5 picture pixels.
                const QRectF source(c.x() - 60 / (zoom_ * m), c.y() - 60 / (zoom_ * m), 120 / (zoom_ * m),
                                    120 / (zoom_ * m));
                painter.drawImage(lens, picture, source);
                painter.drawRect(lens);
                break;
            }
            default: break;
            }
        }
    }
    if (paint_hook_) paint_hook_(painter);
    // Closed before the signal, since a widget takes only one active painter at a time and a
    // receiver may want its own.
    painter.end();
    emit after_paint();
}

void ImageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_scroll_bars();
    apply_fit();
}

void ImageView::scrollContentsBy(int, int) { viewport()->update(); }

void ImageView::mousePressEvent(QMouseEvent* event) {
    const QPointF w = event->position();
    const QPoint p = picture_point(w);
    // Sent before the tool acts and even without a picture; the coordinates can lie outside it.
    emit mouse_down(event->button(), event->modifiers(), p.x(), p.y());
    if (document_.empty()) return;
    const QPointF exact = window_to_picture(w);
    switch (tool_) {
    // zoom_about() does not limit the factor, so the limits are applied here. The clicked point is
    // the anchor and stays under the pointer as far as the scroll range allows.
    case MouseTool::zoom_in: zoom_about(std::clamp(zoom_ * 2, min_zoom, max_zoom), w); break;
    case MouseTool::zoom_out: zoom_about(std::clamp(zoom_ / 2, min_zoom, max_zoom), w); break;
    case MouseTool::zoom:
        zoom_about(std::clamp(event->button() == Qt::RightButton ? zoom_ / 2 : zoom_ * 2, min_zoom, max_zoom), w);
        break;
    case MouseTool::pan:
        dragging_ = true;
        // The position at the press is kept so that each move is measured from it.
        pan_scroll_ = scroll_position();
        pan_window_start_ = w;
        viewport()->setCursor(Qt::ClosedHandCursor);
        break;
    case MouseTool::lines:
        if (event->button() != Qt::LeftButton) break;
        // Each left press adds a corner, and the sequence stays open between presses until a
        // double click ends it.
        if (!dragging_) {
            dragging_ = true;
            points_ = {exact};
            drag_start_ = exact;
        } else {
            points_ << exact;
        }
        drag_now_ = exact;
        break;
    case MouseTool::none: break;
    default:
        if (event->button() != Qt::LeftButton) break;
        dragging_ = true;
        drag_start_ = drag_now_ = exact;
        points_ = {exact};
        viewport()->update();
        break;
    }
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF w = event->position();
    const QPoint p = picture_point(w);
    emit mouse_move(event->buttons(), event->modifiers(), p.x(), p.y());
    if (!document_.empty() && document_.picture().valid(p)) emit pixel_under_pointer(p.x(), p.y());
    update_zoom_window(w);
    if (!dragging_) return;
    if (tool_ == MouseTool::pan) {
        // Dragging 30 pixels to the right lowers the scroll value by 30, so the picture follows
        // the pointer. Measuring from the press keeps rounding errors from adding up.
        set_scroll_position(pan_scroll_ - (w - pan_window_start_).toPoint());
        return;
    }
    drag_now_ = window_to_picture(w);
    // Freehand stores every move; for the other shapes only the moving end changes.
    if (tool_ == MouseTool::freehand) points_ << drag_now_;
    viewport()->update();
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF w = event->position();
    const QPoint p = picture_point(w);
    emit mouse_up(event->button(), event->modifiers(), p.x(), p.y());
    emit clicked();
    // A line sequence outlives the release of the button.
    if (!dragging_ || tool_ == MouseTool::lines) return;
    dragging_ = false;
    if (tool_ == MouseTool::pan) {
        viewport()->setCursor(Qt::OpenHandCursor);
        return;
    }
    finish_shape(window_to_picture(w));
}

void ImageView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit double_clicked();
    // The first press of the double click has already stored the last corner. Clearing dragging_
    // makes the release that follows find nothing to finish.
    if (tool_ == MouseTool::lines && dragging_) {
        dragging_ = false;
        finish_shape(window_to_picture(event->position()));
    }
}

void ImageView::finish_shape(QPointF end) {
    using Shape = ImageDocument::Shape;
    const QPointF start = drag_start_;
    switch (tool_) {
    case MouseTool::select:
        // Rounded outwards, so a pixel touched only in part is selected too: 1.2 to 3.5 becomes
        // columns 1 to 3.
        document_.set_selection(QRectF(start, end).normalized().toAlignedRect());
        break;
    case MouseTool::zoom_area: {
        const QRectF area = QRectF(start, end).normalized();
        // An area under one picture pixel in either direction leaves the zoom alone, which also
        // keeps zero out of the divisions.
        if (area.width() >= 1 && area.height() >= 1) {
            // The smaller ratio lets the whole area fit: 200 x 100 picture pixels in an 800 x 600
            // viewport give 4, not 6.
            const double factor = std::min(viewport()->width() / area.width(), viewport()->height() / area.height());
            zoom_ = std::clamp(factor, min_zoom, max_zoom);
            update_scroll_bars();
            // Scroll values count zoomed pixels, hence the corner times the new zoom, set after
            // the ranges have grown to allow it.
            set_scroll_position((area.topLeft() * zoom_).toPoint());
            emit zoom_changed(zoom_);
        }
        break;
    }
    case MouseTool::line: document_.draw_shape(Shape::line, {start, end}, document_.tool_drawing()); break;
    case MouseTool::rectangle: document_.draw_shape(Shape::rectangle, {start, end}, document_.tool_drawing()); break;
    case MouseTool::ellipse: document_.draw_shape(Shape::ellipse, {start, end}, document_.tool_drawing()); break;
    case MouseTool::freehand:
        points_ << end;
        document_.draw_shape(Shape::freehand, points_, document_.tool_drawing());
        break;
    case MouseTool::lines:
        // A single corner makes no line and is dropped.
        if (points_.size() >= 2) document_.draw_shape(Shape::lines, points_, document_.tool_drawing());
        break;
    default: break;
    }
    points_.clear();
    viewport()->update();
}

void ImageView::wheelEvent(QWheelEvent* event) {
    // One notch of the wheel is three steps, as three lines of scrolling.
    const int steps = event->angleDelta().y() / 40;
    // An angle of 120 gives 3 steps and -80 gives -2. Anything under 40 gives none and is not
    // saved up for the next event.
    if (steps == 0) return;
    emit zoom_step(steps);
    event->accept();
}

}  // namespace platform
