// Preloaded into a Qt program (LD_PRELOAD): ends the process as soon as its
// first main window has painted, so timing the whole process from outside
// measures start-up to first paint. Nothing is saved on the way out.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <cstdio>
#include <unistd.h>

namespace {

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(target) && !seen_) {
            seen_ = true;
            // Queued: runs once this paint and the flush to the screen are done.
            QMetaObject::invokeMethod(
                this, [] {
                    std::fflush(nullptr);
                    ::_exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void watch_first_paint() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watch_first_paint)
