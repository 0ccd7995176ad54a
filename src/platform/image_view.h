#pragma once
#include <QAbstractScrollArea>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <functional>

class QPainter;

// The view of an ImageDocument: zoom (0.01 to 1000), automatic fit, scrolling
// over the zoomed picture, the mouse tools, a zoom window and the one mapping
// between picture pixels and window points that everything drawn over the
// picture uses.
namespace platform {

class ImageDocument;

enum class FitStyle { none = 0, best = 1, width = 2, height = 3 };

// The mouse tool codes.
enum class MouseTool {
    none = 0, select = 1, pan = 2, zoom_area = 3, zoom = 4, zoom_in = 5, zoom_out = 6,
    line = 7, lines = 8, rectangle = 9, ellipse = 10, freehand = 11, magnifier = 12,
};

class ImageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr double min_zoom = 0.01;
    static constexpr double max_zoom = 1000.0;

    explicit ImageView(ImageDocument& document, QWidget* parent = nullptr);

    ImageDocument& document() { return document_; }

    double zoom() const { return zoom_; }
    // Clamped to [min_zoom, max_zoom]; a value that is not a number is ignored.
    void set_zoom(double factor);
    // Each step of n multiplies the zoom by 1 + n/3 x 0.1 (one wheel notch is 3).
    void zoom_by_steps(int n);
    FitStyle fit_style() const { return fit_; }
    void set_fit_style(FitStyle style);  // none turns automatic fit off

    MouseTool mouse_tool() const { return tool_; }
    void set_mouse_tool(MouseTool tool);

    // The top-left picture pixel shown, in zoomed window points.
    QPoint scroll_position() const;
    void set_scroll_position(QPoint position);

    // Picture pixels <-> viewport points at the current zoom and scroll.
    QPointF picture_to_window(QPointF picture) const;
    QPointF window_to_picture(QPointF window) const;
    QRectF picture_to_window(const QRectF& picture) const;
    // The same mapping as a painter transform, for drawing in picture pixels.
    QTransform picture_transform() const;

    // The zoom window: a small window magnifying what is under the pointer.
    void show_zoom_window(double magnification = 8.0);
    void hide_zoom_window();
    bool zoom_window_visible() const;

    // Called at the end of every paint, with the viewport's painter.
    void set_paint_hook(std::function<void(QPainter&)> hook) { paint_hook_ = std::move(hook); }
    void redraw();

signals:
    void clicked();
    void double_clicked();
    // Positions in picture pixels.
    void mouse_down(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouse_move(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouse_up(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void pixel_under_pointer(int x, int y);
    void zoom_step(int count);
    void zoom_changed(double factor);
    void after_paint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void picture_changed();
    void apply_fit();
    void update_scroll_bars();
    QPoint picture_point(QPointF window) const;
    void zoom_about(double factor, QPointF window_anchor);
    void finish_shape(QPointF picture_end);
    void update_zoom_window(QPointF window);

    ImageDocument& document_;
    double zoom_ = 1.0;
    FitStyle fit_ = FitStyle::none;
    MouseTool tool_ = MouseTool::select;
    std::function<void(QPainter&)> paint_hook_;
    // A drag in progress (select, pan, zoom area, shapes), in picture pixels.
    bool dragging_ = false;
    QPointF drag_start_;
    QPointF drag_now_;
    QPoint pan_scroll_;
    QPointF pan_window_start_;
    QVector<QPointF> points_;  // lines and freehand
    class ZoomWindow;
    ZoomWindow* zoom_window_ = nullptr;
    double magnification_ = 8.0;
};

}  // namespace platform
