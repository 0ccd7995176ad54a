#pragma once
#include <QString>
#include <functional>

// Progress of a long imaging operation (a download, a scan, a resample). The
// receiver relies on a report of exactly 0 before the work and exactly 100
// after it; a ProgressGuard makes sure the 100 comes however the work ends.
namespace platform {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // `percent` 0 starts, 100 ends, anything else is on the way (-1: how far
    // is not known); a receiver
    // sets `cancel` to ask the work to stop.
    virtual void progress(int percent, const QString& text, bool& cancel) = 0;
    // Work that waits on the event loop (a download) reports nothing while
    // nothing arrives: a receiver that can be cancelled calls `stop` at once
    // when the user cancels. An empty function takes it back.
    virtual void set_stop(std::function<void()> stop) { (void)stop; }
};

// Reports 0 at construction and 100 at destruction unless 100 was already
// reported. While it lives, busy() is true, so windows can refuse to close or
// to start a second operation.
class ProgressGuard {
public:
    ProgressGuard(ProgressSink* sink, const QString& text);
    ~ProgressGuard();
    ProgressGuard(const ProgressGuard&) = delete;
    ProgressGuard& operator=(const ProgressGuard&) = delete;

    // An in-between report; true when the receiver asked to stop (and from
    // then on, without asking again).
    bool report(int percent);
    // An in-between report when the amount of work is not known: the
    // receiver gets -1 and shows activity without a percentage.
    bool report_unknown();
    bool cancelled() const { return cancelled_; }
    // `stop` runs as soon as the user cancels, not only at the next report;
    // until the closing 100.
    void stop_on_cancel(std::function<void()> stop);
    // Sends the closing 100 now.
    void finish();

    static bool busy();

private:
    ProgressSink* sink_;
    QString text_;
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace platform
