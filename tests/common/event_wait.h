#pragma once
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace testing_support {

// Runs the event loop until `done` holds; false when `limit_ms` passed first.
// The limit only guards against a hang; no test measures time with it.
// An event loop that returns at once without running (an application exit
// still pending for the thread) ends the wait as failed and says so, rather
// than spinning without events until the limit.
inline bool run_until(const std::function<bool()>& done, int limit_ms = 30000) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > limit_ms) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        if (loop.exec() < 0) {
            std::fputs("run_until: the event loop does not run (an application exit is pending)\n", stderr);
            return done();
        }
    }
    return true;
}

}  // namespace testing_support
