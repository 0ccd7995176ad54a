#include "common/event_wait.h"
#include "foundation/frm_logs.h"
#include "modes/mod_modes.h"
#include "platform/window_twips.h"
#include "print/mod_cover.h"
#include "shell/frm_main.h"
#include "shell/after_first_paint.h"
#include "shell/log_dock.h"
#include "shell/picture_controls.h"
#include "startup_world.h"
#include "support/screenshot.h"

#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <optional>

using namespace startup_testing;
using tarvex::CoverSlot;
using tarvex::cover_picture;

namespace {

// Whether some widget of the main window has painted yet.
class PaintWatch : public QObject {
public:
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(target);
        if (event->type() == QEvent::Paint && widget && widget->window() == tarvex::loaded_main_form())
            painted = true;
        return false;
    }
};

// A start with the cover modes that lay out the main window.
class FirstPaint : public StartupWorld {
protected:
    tarvex::CoverModesService modes;
    tarvex::CoverModesScope real_modes{modes};
};

// Notes whether the main window had painted when the log window was first shown.
class LogShowWatch : public QObject {
public:
    explicit LogShowWatch(const PaintWatch& paint) : paint_(paint) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int shows = 0;
    bool painted_before = false;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Show && target->objectName() == QLatin1String("frm_logs") && shows++ == 0)
            painted_before = paint_.painted;
        return false;
    }

private:
    const PaintWatch& paint_;
};

// The log window is a window of its own: at start it docks under the main
// window once that has painted, not before.
TEST_F(FirstPaint, TheLogWindowDocksAfterTheMainWindowHasPainted) {
    PaintWatch paint;
    LogShowWatch logs_shown(paint);
    tarvex::Main({});
    tarvex::frm_main* w = tarvex::loaded_main_form();
    ASSERT_TRUE(w);
    ASSERT_TRUE(tarvex::program_settings().Logging);  // as a first start has it
    EXPECT_EQ(logs_shown.shows, 0);
    finish_start();
    const QDeadlineTimer deadline(10000);
    while (logs_shown.shows == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(logs_shown.shows, 1);
    EXPECT_TRUE(logs_shown.painted_before);
    const tarvex::frm_logs* logs = tarvex::existing_log_window();
    ASSERT_TRUE(logs && logs->isVisible());
    EXPECT_EQ(logs->frameGeometry().top(), w->frameGeometry().bottom() + 1);
    EXPECT_EQ(logs->frameGeometry().width(), w->frameGeometry().width());
    tarvex::force_unload();
    tarvex::close_frm_logs_window();
}

// Where a window stood, frame included, when it was first shown.
class FirstShowWatch : public QObject {
public:
    explicit FirstShowWatch(const char* name) : name_(name) { QCoreApplication::instance()->installEventFilter(this); }
    std::optional<QRect> frame;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Show && !frame && target->objectName() == QLatin1String(name_))
            frame = static_cast<QWidget*>(target)->frameGeometry();
        return false;
    }

private:
    const char* name_;
};

// A window manager frames a new window where it is asked to, but takes a
// place or size asked for before it has framed a shown window as the inside's.
// So both windows show at their place and size, which then stay; and the main
// window keeps its place through restarts, to the twip.
TEST_F(FirstPaint, BothWindowsShowWhereTheyStayAndThePlaceKeepsThroughRestarts) {
    set_reg(hkcu, program_key, "frm_main_top", "4200");
    set_reg(hkcu, program_key, "frm_main_left", "3000");
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        restart();
        const FirstShowWatch main_shown("frm_main");
        const FirstShowWatch logs_shown("frm_logs");
        start({});
        tarvex::frm_main* w = tarvex::loaded_main_form();
        ASSERT_TRUE(w);
        ASSERT_TRUE(testing_support::run_until([] { return tarvex::existing_log_window() != nullptr; }));
        const tarvex::frm_logs* logs = tarvex::existing_log_window();
        ASSERT_TRUE(testing_support::run_until([&] { return logs_shown.frame.has_value(); }));
        EXPECT_EQ(w->pos(), QPoint(platform::twips_to_pixels_x(w, 3000), platform::twips_to_pixels_y(w, 4200)));
        ASSERT_TRUE(main_shown.frame);
        EXPECT_EQ(*main_shown.frame, w->frameGeometry());
        EXPECT_EQ(*logs_shown.frame, logs->frameGeometry());
        // Docked as the screen leaves room: the offscreen screen (800 x 600)
        // has none under a main window this low, so the log window hangs above it.
        const QRect screen = w->screen()->availableGeometry();
        const QRect logs_frame = logs->frameGeometry();
        EXPECT_EQ(logs_frame, tarvex::docked_log_frame(w->frameGeometry(), logs_frame.height(), screen));
        EXPECT_EQ(logs_frame.left(), w->frameGeometry().left());
        EXPECT_EQ(logs_frame.width(), w->frameGeometry().width());
        EXPECT_TRUE(screen.contains(logs_frame));
        tarvex::force_unload();
        tarvex::close_frm_logs_window();
        EXPECT_EQ(reg(hkcu, program_key, "frm_main_top"), "4200");
        EXPECT_EQ(reg(hkcu, program_key, "frm_main_left"), "3000");
    }
}

// Work for a window that has not shown yet (a command-line print holds the
// main window back) waits for its showing however long that takes, and then
// comes with its first paint.
TEST(AfterFirstPaint, WaitsForAWindowThatHasNotShownYet) {
    QWidget window;
    window.resize(200, 100);
    int runs = 0;
    tarvex::after_first_paint(window, [&runs] { ++runs; });
    // A timer as long as the wait for a paint, started after it: when it has
    // fired, a wait begun before the window showed would have run the work.
    bool waited = false;
    QTimer::singleShot(tarvex::no_paint_wait_ms, Qt::PreciseTimer, [&waited] { waited = true; });
    ASSERT_TRUE(testing_support::run_until([&waited] { return waited; }));
    EXPECT_EQ(runs, 0) << "ran for a window that has not shown";
    window.show();
    ASSERT_TRUE(testing_support::run_until([&runs] { return runs == 1; }));
}

// A picture named on the command line: the window shows itself first, the
// picture follows, read at about the size the window shows it.
class CommandLinePicture : public FirstPaint {
protected:
    void SetUp() override {
        FirstPaint::SetUp();
        QImage image(2400, 1800, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QPainter(&image).fillRect(0, 0, 1200, 1800, Qt::red);
        picture = places.root() + "/Harbour_full.jpg";
        ASSERT_TRUE(image.save(picture, "JPG", 90));
    }
    QString picture;
};

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST_F(CommandLinePicture, TheWindowPaintsBeforeThePictureIsReadAndThenShowsIt) {
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        restart();
        set_reg(hkcu, program_key, "user_language", language);
        PaintWatch watch;
        int arrivals = 0;
        bool painted_before = false;
        const auto connection = QObject::connect(&tarvex::cover_events(), &tarvex::CoverEvents::picture_changed,
                                                 [&](CoverSlot slot) {
                                                     if (slot != CoverSlot::full || cover_picture(slot).isNull()) return;
                                                     ++arrivals;
                                                     painted_before = watch.painted;
                                                 });
        tarvex::Main({picture});
        tarvex::frm_main* w = tarvex::loaded_main_form();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(tarvex::command_line_waiting());
        EXPECT_TRUE(cover_picture(CoverSlot::full).isNull());

        finish_start();
        QObject::disconnect(connection);
        EXPECT_EQ(arrivals, 1);
        EXPECT_TRUE(painted_before);
        // A quarter of 2400 x 1800 still covers the largest picture box.
        const QImage shown = cover_picture(CoverSlot::full);
        EXPECT_EQ(shown.size(), QSize(600, 450));
        const QSize box = tarvex::picture_read_size(*w);
        EXPECT_TRUE(shown.width() >= box.width() && shown.height() >= box.height()) << box.width() << "x" << box.height();
        // The window draws it over its picture box.
        ASSERT_TRUE(w->img_full->isVisible());
        const QImage drawn = w->img_full->grab().toImage();
        EXPECT_TRUE(near(drawn.pixelColor(drawn.width() / 4, drawn.height() / 2), Qt::red));
        EXPECT_TRUE(near(drawn.pixelColor(drawn.width() * 3 / 4, drawn.height() / 2), Qt::blue));
        testing_support::keep_screenshot(w, QStringLiteral("command_line_picture_%1").arg(language));
        tarvex::force_unload();
    }
}

}  // namespace
