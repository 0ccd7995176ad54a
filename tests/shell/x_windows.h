#pragma once
#include <QDeadlineTimer>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <string>

// The windows of an X display seen and driven from outside, as a user's eyes
// and hands meet them: xdotool finds windows and presses keys, xwininfo tells
// where a window manager put a window's frame.
namespace testing_support {

class XWindows {
public:
    explicit XWindows(QString display) : display_(std::move(display)) {}

    // Why the tools are not there, or empty.
    static std::string missing_tools() {
        for (const char* tool : {"xdotool", "xwininfo"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return std::string(tool) + " is not installed (scripts/setup installs xdotool and x11-utils)";
        return {};
    }

    // The shown windows of process `pid` whose title matches `title`.
    QStringList shown(qint64 pid, const QString& title) const {
        return output("xdotool", {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", title})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The one shown window of `pid` titled `title`, or empty.
    QString shown_one(qint64 pid, const QString& title) const {
        const QStringList found = shown(pid, title);
        return found.size() == 1 ? found.first() : QString();
    }

    // Where `window` is on the screen with its frame: the rectangle of its
    // outermost ancestor below the root, border included.
    QRect frame(const QString& window) const {
        const QString info = output("xwininfo", {"-id", outermost(window)});
        const int border = field(info, "Border width:\\s*(\\d+)").toInt();
        return {field(info, "Absolute upper-left X:\\s*(-?\\d+)").toInt() - border,
                field(info, "Absolute upper-left Y:\\s*(-?\\d+)").toInt() - border,
                field(info, "Width:\\s*(\\d+)").toInt() + 2 * border,
                field(info, "Height:\\s*(\\d+)").toInt() + 2 * border};
    }

    // The window a user sees at `point`: the frame (outermost window below
    // the root) the pointer is over there, as a hexadecimal id.
    QString seen_at(QPoint point) const {
        // No --sync: it waits for a motion that never comes when the pointer is there already.
        const QString where = output("xdotool", {"mousemove", QString::number(point.x()), QString::number(point.y()),
                                                  "getmouselocation", "--shell"});
        bool ok = false;
        const qulonglong id = field(where, "WINDOW=(\\d+)").toULongLong(&ok);
        return ok ? QStringLiteral("0x%1").arg(id, 0, 16) : QString();
    }
    // The outermost window below the root that holds `window` (its frame), as
    // a hexadecimal id.
    QString outermost(const QString& window) const {
        QString outer = window;
        for (int depth = 0; depth < 8; ++depth) {
            const QString tree = output("xwininfo", {"-tree", "-id", outer});
            const QString root = field(tree, "Root window id:\\s*(0x[0-9a-f]+)");
            const QString parent = field(tree, "Parent window id:\\s*(0x[0-9a-f]+)");
            if (parent.isEmpty() || parent == root) break;
            outer = parent;
        }
        bool ok = false;
        const qulonglong id = outer.toULongLong(&ok, 0);
        return ok ? QStringLiteral("0x%1").arg(id, 0, 16) : outer;
    }
    // Double-clicks the middle of `window`'s title bar, as a user maximises
    // a window and restores it again.
    void double_click_title(const QString& window) const {
        const QRect from = frame(window);
        output("xdotool", QStringList{"mousemove", "--sync", QString::number(from.left() + from.width() / 2),
                                      QString::number(from.top() + title_grip), "click", "--repeat", "2",
                                      "--delay", "80", "1"});
    }

    // Gives `window` the focus as a click on it would, then presses `keys`
    // (xdotool's names: "alt+t", "Down", "Return") one after the other.
    void press(const QString& window, const QStringList& keys) const {
        output("xdotool", QStringList{"windowactivate", "--sync", window, "key", "--clearmodifiers", "--delay", "150"} +
                              keys);
    }

    // Drags `window` by the middle of its title bar so that its frame's top
    // left corner ends at `to`, as a user moves a window with the mouse: the
    // button goes up only once the frame has followed the pointer there.
    bool drag(const QString& window, QPoint to) const {
        const QRect from = frame(window);
        const QPoint grip(from.left() + from.width() / 2, from.top() + title_grip);
        const QPoint end = grip + (to - from.topLeft());
        QStringList steps{"mousemove", "--sync", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"};
        for (int i = 1; i <= drag_steps; ++i) steps << move_to(grip + (end - grip) * i / drag_steps);
        output("xdotool", steps);
        // The window manager may take up the drag after the pointer has
        // stopped; a hand holding still there still twitches.
        const QDeadlineTimer deadline(10000);
        bool there = frame(window).topLeft() == to;
        for (int twitch = 1; !there && !deadline.hasExpired(); twitch = -twitch) {
            output("xdotool", move_to(end + QPoint(twitch, 0)) + move_to(end));
            there = frame(window).topLeft() == to;
        }
        output("xdotool", {"mouseup", "1"});
        return there;
    }

    // Every shown window of `pid`: title and frame, for a failure's message.
    std::string describe(qint64 pid) const {
        std::string text;
        for (const QString& w : shown(pid, QStringLiteral("."))) {
            text += "\n  \"" + output("xdotool", {"getwindowname", w}).trimmed().toStdString() + "\" frame " +
                    text_of(frame(w));
        }
        return text.empty() ? std::string("\n  (no window shown)") : text;
    }

    // "x,y widthxheight"
    static std::string text_of(const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }

    QString output(const char* tool, const QStringList& arguments) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        p.setProcessEnvironment(env);
        p.start(QLatin1String(tool), arguments);
        if (!p.waitForFinished(10000)) p.kill();
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

private:
    static constexpr int title_grip = 8;  // pixels below a frame's top edge, inside the title bar
    static constexpr int drag_steps = 10;
    static QStringList move_to(QPoint at) {
        return {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())};
    }
    static QString field(const QString& text, const char* pattern) {
        return QRegularExpression(QLatin1String(pattern)).match(text).captured(1);
    }
    QString display_;
};

// Waits until `holds` has been true for `steady_ms` on end, or `deadline_ms`
// has passed; says whether it held.
template <class Condition>
bool holds_steadily(Condition holds, int steady_ms, int deadline_ms) {
    const QDeadlineTimer deadline(deadline_ms);
    QDeadlineTimer steady(steady_ms);
    bool held = false;
    while (!deadline.hasExpired()) {
        if (!holds()) {
            held = false;
        } else if (!held) {
            held = true;
            steady.setRemainingTime(steady_ms);
        } else if (steady.hasExpired()) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

}  // namespace testing_support
