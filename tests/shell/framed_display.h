#pragma once
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

// An X display of its own (Xvfb, 1600 x 1200 unless told) with a window manager that
// frames every window (openbox), as a user's desktop does: a window manager
// learns a window's frame only once it is mapped, which the offscreen platform
// never shows.
namespace testing_support {

class FramedDisplay {
public:
    explicit FramedDisplay(QSize screen = {1600, 1200}) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty()) {
            why_not_ = "Xvfb or openbox is not installed (scripts/setup installs both)";
            return;
        }
        // Xvfb picks a free display itself and writes its number to its output.
        const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
        xvfb_.start(xvfb, {"-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp"});
        const QDeadlineTimer deadline(20000);
        while (!xvfb_.canReadLine() && xvfb_.state() != QProcess::NotRunning && !deadline.hasExpired())
            xvfb_.waitForReadyRead(200);
        const QByteArray number = xvfb_.readLine().trimmed();
        if (number.isEmpty()) {
            why_not_ = "Xvfb did not start";
            return;
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(number);
        // openbox runs its start-up command once it manages the screen.
        const QString ready = dir_.filePath(QStringLiteral("wm_ready"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("HOME"), dir_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
        wm_.setProcessEnvironment(env);
        wm_.start(openbox, {"--sm-disable", "--startup", "touch " + ready});
        while (!QFileInfo::exists(ready) && wm_.state() != QProcess::NotRunning && !deadline.hasExpired())
            QThread::msleep(50);
        if (!QFileInfo::exists(ready)) why_not_ = "openbox did not start";
    }
    ~FramedDisplay() {
        for (QProcess* p : {&wm_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
            p->waitForFinished(5000);
        }
    }
    FramedDisplay(const FramedDisplay&) = delete;
    FramedDisplay& operator=(const FramedDisplay&) = delete;

    bool ok() const { return why_not_.empty(); }
    // ":N", the display's name.
    QString display_name() const { return display_; }
    const std::string& why_not() const { return why_not_; }
    // Saves the whole screen as NAME.png when TARVEX_SCREENSHOT_DIR names a
    // folder and ImageMagick's import is installed.
    void keep_screenshot(const QString& name) const {
        const QString folder = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
        const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
        if (folder.isEmpty() || import.isEmpty()) return;
        QDir().mkpath(folder);
        QProcess::execute(import, {"-display", display_, "-window", "root", folder + "/" + name + ".png"});
    }
    // The environment of a program shown on this display through X11.
    void show_on(QProcessEnvironment& env) const {
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }

private:
    QTemporaryDir dir_;
    QProcess xvfb_;
    QProcess wm_;
    QString display_;
    std::string why_not_;
};

}  // namespace testing_support
