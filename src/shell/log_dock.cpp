#include "shell/log_dock.h"
#include "foundation/frm_logs.h"
#include "foundation/mod_settings.h"
#include "shell/after_first_paint.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QEvent>

namespace tarvex {
namespace {

bool has_name(const QWidget* w, const char* name) {
    if (w->objectName() == QLatin1String(name)) return true;
    const QString kind = QString::fromLatin1(w->metaObject()->className());
    return kind == QLatin1String(name) || kind.endsWith(QStringLiteral("::") + QLatin1String(name));
}

class WindowStateFollower final : public QObject {
public:
    explicit WindowStateFollower(frm_main& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange) follow();
        return false;
    }

private:
    void follow() {
        frm_logs* logs = existing_log_window();
        if (window_.isMinimized()) {
            if (logs) logs->showMinimized();
        } else if (program_settings().Logging) {
            dock_log_window(window_);
        }
    }
    frm_main& window_;
};

}  // namespace

QRect docked_log_frame(const QRect& main_frame, int log_height) {
    return {main_frame.left(), main_frame.top() + main_frame.height(), main_frame.width(), log_height};
}

QRect docked_log_inside(const QRect& main_frame, int log_height, const QMargins& frame) {
    const int outer_height = log_height + frame.top() + frame.bottom();
    QRect inside = docked_log_frame(main_frame, outer_height).marginsRemoved(frame);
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
    // The inside is placed, never the frame: a window manager takes a frame
    // position asked for just after showing as the inside's. A log window not
    // framed yet gets the frame the window manager gave the main window.
    QMargins frame = window_frame(logs);
    if (frame.isNull()) frame = window_frame(window);
    logs.setGeometry(docked_log_inside(window.frameGeometry(), logs.height(), frame));
    logs.showNormal();
    window.activateWindow();
}

void dock_log_window_after_first_paint(frm_main& window) {
    static const char* const waits = "log_dock_waits";
    if (window.property(waits).toBool()) return;
    window.setProperty(waits, true);
    after_first_paint(window, [&window] {
        window.setProperty(waits, false);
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
