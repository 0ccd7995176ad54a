#include "print/cups_questions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tarvex {

namespace {

// A few seconds: a server that is there answers in milliseconds.
std::atomic<long long> limit_ms{5000};
std::atomic<int> running{0};

struct Pending {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

bool on_window_thread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

}  // namespace

std::chrono::milliseconds cups_answer_limit() { return std::chrono::milliseconds(limit_ms.load()); }

std::chrono::milliseconds set_cups_answer_limit(std::chrono::milliseconds limit) {
    return std::chrono::milliseconds(limit_ms.exchange(limit.count()));
}

std::chrono::milliseconds cups_transfer_limit() { return std::chrono::minutes(5); }

int cups_questions_running() { return running.load(); }

QString cups_no_answer_text() {
    return QStringLiteral("The print server (CUPS) did not answer within %1 seconds. Is it running?")
        .arg(cups_answer_limit().count() / 1000.0);
}

bool run_cups_question(std::function<void()> work, CupsAnswered answered) {
    auto pending = std::make_shared<Pending>();
    ++running;
    try {
        std::thread([pending, work = std::move(work)]() mutable {
            try {
                work();
            } catch (...) {
                // An answer that could not be had is no answer; the caller gives up.
            }
            work = nullptr;  // what the question owns goes in this thread
            {
                std::lock_guard lock(pending->mutex);
                pending->done = true;
            }
            pending->ended.notify_all();
            --running;
        }).detach();
    } catch (...) {
        --running;
        return false;
    }
    const auto started = std::chrono::steady_clock::now();
    const bool pump = on_window_thread();
    std::unique_lock lock(pending->mutex);
    for (;;) {
        if (pending->ended.wait_for(lock, std::chrono::milliseconds(pump ? 20 : 200), [&] { return pending->done; }))
            return true;
        const bool busy = answered && answered->load();
        if (std::chrono::steady_clock::now() - started >= (busy ? cups_transfer_limit() : cups_answer_limit()))
            return false;
        if (!pump) continue;
        // The window repaints and its timers run; what the user types waits.
        lock.unlock();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        lock.lock();
    }
}

}  // namespace tarvex
