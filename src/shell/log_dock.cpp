#include "shell/log_dock.h"
#include "foundation/frm_logs.h"
#include "foundation/mod_settings.h"
#include "shell/after_first_paint.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace tarvex {
namespace {

// Set on the main window while the log window waits for its first paint to dock.
constexpr const char* dock_waits = "log_dock_waits";

bool has_name(const QWidget* w, const char* name) {
    if (w->objectName() == QLatin1String(name)) return true;
    const QString kind = QString::fromLatin1(w->metaObject()->className());
    return kind == QLatin1String(name) || kind.endsWith(QStringLiteral("::") + QLatin1String(name));
}

// The usable area of the screen the main window is on.
QRect screen_area(const QWidget& window) {
    const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen) screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

// Puts the log window's frame beside the main window's.
void place_log_window(frm_main& window, frm_logs& logs) {
    // The inside is placed, never the frame: a window manager takes a frame
    // position asked for just after showing as the inside's. A log window not
    // framed yet gets the frame the window manager gave the main window.
    QMargins frame = window_frame(logs);
    if (frame.isNull()) frame = window_frame(window);
    logs.setGeometry(docked_log_inside(window.frameGeometry(), logs.height(), frame, screen_area(window)));
}

// A log window pulled up over the main window (no room above or below it, as
// beside a maximised one) is raised over it: under it, it could not be seen.
void keep_log_window_seen(const frm_main& window, frm_logs& logs) {
    if (logs.frameGeometry().intersects(window.frameGeometry())) logs.raise();
}

class WindowStateFollower final : public QObject {
public:
    explicit WindowStateFollower(frm_main& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        if (event->type() == QEvent::WindowStateChange) follow_state();
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) follow_place();
        return false;
    }

private:
    void follow_state() {
        frm_logs* logs = existing_log_window();
        if (window_.isMinimized()) {
            if (logs) logs->showMinimized();
        } else if (program_settings().Logging) {
            dock_log_window(window_);
        }
    }
    // A shown log window goes along; a hidden or minimised one is placed when it shows.
    void follow_place() {
        // While the windows are being shown the window manager frames them;
        // the dock after the first paint places the log window then.
        if (window_.property(dock_waits).toBool()) return;
        frm_logs* logs = existing_log_window();
        if (!logs || !logs->isVisible() || logs->isMinimized() || !program_settings().Logging) return;
        if (!window_.isVisible() || window_.isMinimized()) return;
        place_log_window(window_, *logs);
        keep_log_window_seen(window_, *logs);
    }
    frm_main& window_;
};

}  // namespace

QRect docked_log_frame(const QRect& main_frame, int log_height, const QRect& screen) {
    QRect frame(main_frame.left(), main_frame.top() + main_frame.height(), main_frame.width(), log_height);
    if (screen.isEmpty() || frame.bottom() <= screen.bottom()) return frame;
    frame.moveBottom(main_frame.top() - 1);
    if (frame.top() >= screen.top()) return frame;
    // Over the main window's lower part, but whole on the screen where it can be.
    frame.moveBottom(screen.bottom());
    if (frame.top() < screen.top()) frame.moveTop(screen.top());
    return frame;
}

QRect docked_log_inside(const QRect& main_frame, int log_height, const QMargins& frame, const QRect& screen) {
    const int outer_height = log_height + frame.top() + frame.bottom();
    QRect inside = docked_log_frame(main_frame, outer_height, screen).marginsRemoved(frame);
    inside.setWidth(std::max(1, inside.width()));
    return inside;
}

QMargins window_frame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void dock_log_window(frm_main& window) {
    frm_logs& logs = frm_logs_window();
    place_log_window(window, logs);
    logs.showNormal();
    window.activateWindow();
    keep_log_window_seen(window, logs);
}

void dock_log_window_after_first_paint(frm_main& window) {
    if (window.property(dock_waits).toBool()) return;
    window.setProperty(dock_waits, true);
    after_first_paint(window, [&window] {
        window.setProperty(dock_waits, false);
        if (program_settings().Logging) dock_log_window(window);
    });
}

frm_logs* existing_log_window() { return qobject_cast<frm_logs*>(loaded_window("frm_logs")); }

QWidget* loaded_window(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (has_name(w, name)) return w;
    return nullptr;
}

void follow_window_state(frm_main& window) { new WindowStateFollower(window); }

}  // namespace tarvex
