#include "shell/after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tarvex {
namespace {

// Watches the whole application: a window covered by opaque children gets no
// paint event of its own, but some widget in it always does.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), window_(window), work_(std::move(work)) {
        QCoreApplication::instance()->installEventFilter(this);
        // The wait for a paint that does not come starts once the window shows:
        // one shown only later (after a print from the command line) has not
        // failed to paint in the meantime.
        if (window.isVisible()) start_waiting();
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Show && target == &window_ && !waiting_) start_waiting();
        if (event->type() != QEvent::Paint || queued_) return false;
        const auto* widget = qobject_cast<QWidget*>(target);
        if (!widget || widget->window() != &window_) return false;
        queued_ = true;
        // Queued: the paint and its flush to the screen finish first.
        QMetaObject::invokeMethod(this, &FirstPaintWatch::run, Qt::QueuedConnection);
        return false;
    }

private:
    void start_waiting() {
        waiting_ = true;
        QTimer::singleShot(no_paint_wait_ms, this, &FirstPaintWatch::run);
    }

    void run() {
        if (!work_) return;
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> work = std::exchange(work_, {});
        deleteLater();
        work();
    }

    QWidget& window_;
    std::function<void()> work_;
    bool queued_ = false;
    bool waiting_ = false;
};

}  // namespace

void after_first_paint(QWidget& window, std::function<void()> work) { new FirstPaintWatch(window, std::move(work)); }

}  // namespace tarvex
