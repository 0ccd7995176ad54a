/*
 * Checks how a view over an image document turns window points into picture points, limits its
 * zoom, fits its window and handles the mouse. A small fixture pairs a white 400 x 300 picture
 * with a 200 x 150 view, and helpers send it synthetic mouse events. Those events go to the
 * viewport, and the results are read back from the view, its signals or the document it edits.
 */
#include "platform/image_document.h"
#include "platform/image_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>
#include <gtest/gtest.h>

using platform::FitStyle;
using platform::ImageDocument;
using platform::ImageView;
using platform::MouseTool;

namespace {

// Without a frame or scroll bars the viewport is exactly 200 x 150, which the expected numbers
// below rely on.
struct ViewFixture {
    ViewFixture(int w = 400, int h = 300) : view(document) {
        QImage picture(w, h, QImage::Format_RGB888);
        picture.fill(Qt::white);
        document.load(picture, QString(), QStringLiteral("Load"), QStringLiteral("/p.png"), platform::ImageType::png);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(200, 150);
        view.show();
        QCoreApplication::processEvents();
    }
    // Must stay ahead of the view, which is built from it and has to be destroyed first.
    ImageDocument document;
    ImageView view;
};

void send_mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    // A press or move reports its button as held, a release reports none. With the default button
    // a move is plain hovering.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ? Qt::MouseButtons(button)
                                                                                                : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
void drag(QWidget* target, QPoint from, QPoint to) {
    send_mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    send_mouse(target, QEvent::MouseMove, to, Qt::LeftButton);
    send_mouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

}  // namespace

TEST(ImageView, PicturePointsMapToTheWindowAtEachZoomAndScroll) {
    struct Case {
        double zoom;
        QPoint scroll;
        QPointF picture;
        QPointF window;
    };
    // Window point = picture point * zoom - scroll: at 2.0 with scroll (100, 30), (60, 30) gives
    // 120 - 100 = 20 and 60 - 30 = 30. At 0.25 the picture is 100 x 75, so the margins are 50 and
    // 37.5, cut to 37.
    const std::vector<Case> cases = {
        {1.0, {0, 0}, {10, 20}, {10, 20}},
        {1.0, {50, 40}, {60, 60}, {10, 20}},
        {2.0, {0, 0}, {10, 20}, {20, 40}},
        {2.0, {100, 30}, {60, 30}, {20, 30}},
        {0.25, {0, 0}, {0, 0}, {50, 37}},  // smaller than the window: in its middle, on whole pixels
        {4.0, {1000, 700}, {260, 180}, {40, 20}},
    };
    ViewFixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        f.view.set_zoom(c.zoom);
        f.view.set_scroll_position(c.scroll);
        // A scroll position cut to the scrollable range would make the expected points
        // meaningless, so the case stops here.
        ASSERT_EQ(f.view.scroll_position(), c.scroll);
        const QPointF w = f.view.picture_to_window(c.picture);
        EXPECT_DOUBLE_EQ(w.x(), c.window.x());
        EXPECT_DOUBLE_EQ(w.y(), c.window.y());
        const QPointF back = f.view.window_to_picture(c.window);
        EXPECT_NEAR(back.x(), c.picture.x(), 1e-9);
        EXPECT_NEAR(back.y(), c.picture.y(), 1e-9);
    }
}

TEST(ImageView, ZoomStaysInItsRange) {
    ViewFixture f;
    int changed = 0;
    QObject::connect(&f.view, &ImageView::zoom_changed, [&] { ++changed; });
    f.view.set_zoom(2.0);
    EXPECT_EQ(f.view.zoom(), 2.0);
    f.view.set_zoom(0);
    EXPECT_EQ(f.view.zoom(), 0.01);
    f.view.set_zoom(1e9);
    EXPECT_EQ(f.view.zoom(), 1000.0);
    // NaN is ignored: the zoom stays and no signal comes, so only the three calls before it are
    // counted.
    f.view.set_zoom(std::nan(""));
    EXPECT_EQ(f.view.zoom(), 1000.0);
    EXPECT_EQ(changed, 3);

    f.view.set_zoom(1.0);
    // Three steps multiply the zoom by 1.1, and 1.1 to the tenth power is 2.5937.
    for (int i = 0; i < 10; ++i) f.view.zoom_by_steps(3);
    EXPECT_NEAR(f.view.zoom(), 2.5937, 1e-4);
    f.view.set_zoom(900);
    for (int i = 0; i < 5; ++i) f.view.zoom_by_steps(30);
    EXPECT_EQ(f.view.zoom(), 1000.0);
    f.view.set_zoom(0.02);
    for (int i = 0; i < 5; ++i) f.view.zoom_by_steps(-30);
    EXPECT_EQ(f.view.zoom(), 0.01);
}

TEST(ImageView, FitStylesFollowTheWindow) {
    struct Case {
        FitStyle style;
        double zoom;
    };
    // The picture is 400 x 300 in a window of 200 x 150.
    ViewFixture f;
    for (const auto& c : std::vector<Case>{{FitStyle::best, 0.5}, {FitStyle::width, 0.5}, {FitStyle::height, 0.5}}) {
        // Starts from a zoom that no style gives, so each style has to set its own.
        f.view.set_zoom(3.0);
        f.view.set_fit_style(c.style);
        EXPECT_DOUBLE_EQ(f.view.zoom(), c.zoom);
    }
    // Now the styles differ: the height gives 150 / 300 = 0.5, the width 100 / 400 = 0.25, and
    // best takes the smaller so that the whole picture fits.
    f.view.resize(100, 150);
    QCoreApplication::processEvents();
    f.view.set_fit_style(FitStyle::height);
    EXPECT_DOUBLE_EQ(f.view.zoom(), 0.5);
    f.view.set_fit_style(FitStyle::best);
    EXPECT_DOUBLE_EQ(f.view.zoom(), 0.25);
}

TEST(ImageView, MouseToolsActOnPicturePixels) {
    ViewFixture f;
    f.view.set_zoom(2.0);
    f.view.set_scroll_position({20, 10});
    QPoint under(-1, -1);
    QObject::connect(&f.view, &ImageView::pixel_under_pointer, [&](int x, int y) { under = {x, y}; });
    // (30 + 20) / 2 = 25 and (40 + 10) / 2 = 25.
    send_mouse(f.view.viewport(), QEvent::MouseMove, QPoint(30, 40));
    EXPECT_EQ(under, QPoint(25, 25));

    f.view.set_mouse_tool(MouseTool::select);
    // The drag runs from picture point (10, 5) to (20, 15). The end point is left out, so the
    // selection is 10 x 10 pixels with (19, 14) as its last.
    drag(f.view.viewport(), QPoint(0, 0), QPoint(20, 20));
    EXPECT_EQ(f.document.selection(), QRect(QPoint(10, 5), QPoint(19, 14)));

    f.view.set_mouse_tool(MouseTool::rectangle);
    f.document.tool_drawing().pen = Qt::red;
    f.document.tool_drawing().width = 3;
    // Gives picture corners (30, 25) and (50, 45), so (30, 40) lies on the left edge and (40, 35)
    // in the middle.
    drag(f.view.viewport(), QPoint(40, 40), QPoint(80, 80));
    EXPECT_EQ(f.document.undo_name(0), QStringLiteral("Rectangle"));
    EXPECT_EQ(f.document.pixel(30, 40)->green, 0) << "the left edge of the rectangle, in picture pixels";
    EXPECT_EQ(f.document.pixel(40, 35)->green, 255) << "its inside stays";

    f.view.set_mouse_tool(MouseTool::zoom_in);
    send_mouse(f.view.viewport(), QEvent::MouseButtonPress, QPoint(100, 75), Qt::LeftButton);
    send_mouse(f.view.viewport(), QEvent::MouseButtonRelease, QPoint(100, 75), Qt::LeftButton);
    EXPECT_EQ(f.view.zoom(), 4.0);
}

TEST(ImageView, ThePaintHookDrawsOverThePicture) {
    ViewFixture f;
    int painted = 0;
    f.view.set_paint_hook([&](QPainter&) { ++painted; });
    int after = 0;
    QObject::connect(&f.view, &ImageView::after_paint, [&] { ++after; });
    // repaint() paints before it returns, so no event loop is needed. Further paints may come,
    // hence at least one.
    f.view.viewport()->repaint();
    EXPECT_GE(painted, 1);
    EXPECT_GE(after, 1);
}
