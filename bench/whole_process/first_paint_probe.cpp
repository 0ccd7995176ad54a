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
        // Any widget of the main window: one covered by opaque children gets
        // no paint event of its own.
        const auto* widget = qobject_cast<QWidget*>(target);
        if (event->type() == QEvent::Paint && !seen_ && widget && qobject_cast<QMainWindow*>(widget->window())) {
            seen_ = true;
            // Posted: runs once this paint and the flush to the screen are
            // done, ahead of work the program queued at the same paint.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }

    void customEvent(QEvent*) override {
        std::fflush(nullptr);
        ::_exit(0);
    }

private:
    bool seen_ = false;
};

void watch_first_paint() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watch_first_paint)
