#pragma once
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace testing_support {

// Runs the event loop until `done` holds; false when `limit_ms` passed first.
// The limit only guards against a hang; no test measures time with it.
inline bool run_until(const std::function<bool()>& done, int limit_ms = 30000) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > limit_ms) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

}  // namespace testing_support
