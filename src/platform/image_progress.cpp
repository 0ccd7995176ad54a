/*
 * Brackets one piece of work with an opening 0 and a closing 100 to an optional sink, and counts
 * the unfinished guards so that busy() can answer for all of them. Cancelling sticks: once a
 * report or the stop callback has set the flag, later reports return true without reaching the
 * sink.
 */
#include "platform/image_progress.h"

namespace platform {
namespace {
int running = 0;
}

ProgressGuard::ProgressGuard(ProgressSink* sink, const QString& text) : sink_(sink), text_(text) {
    ++running;
    if (sink_) {
        bool cancel = false;
        sink_->progress(0, text_, cancel);
        cancelled_ = cancel;
    }
}

ProgressGuard::~ProgressGuard() {
    finish();
}

bool ProgressGuard::report(int percent) {
    if (finished_ || cancelled_ || !sink_) return cancelled_;
    // 0 and 100 open and close the receiver; in between they never come.
    percent = percent <= 0 ? 1 : percent >= 100 ? 99 : percent;
    bool cancel = false;
    sink_->progress(percent, text_, cancel);
    if (cancel) cancelled_ = true;
    return cancelled_;
}

bool ProgressGuard::report_unknown() {
    if (finished_ || cancelled_ || !sink_) return cancelled_;
    bool cancel = false;
    sink_->progress(-1, text_, cancel);
    if (cancel) cancelled_ = true;
    return cancelled_;
}

void ProgressGuard::stop_on_cancel(std::function<void()> stop) {
    if (finished_ || !sink_) return;
    // The callback holds `this`; finish(), which the destructor also calls, takes it back before
    // the guard is gone.
    sink_->set_stop([this, stop = std::move(stop)] {
        cancelled_ = true;
        stop();
    });
}

void ProgressGuard::finish() {
    if (finished_) return;
    finished_ = true;
    --running;
    if (sink_) {
        sink_->set_stop({});
        bool cancel = false;
        sink_->progress(100, text_, cancel);
    }
}

bool ProgressGuard::busy() { return running > 0; }

}  // namespace platform
