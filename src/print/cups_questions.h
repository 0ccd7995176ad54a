#pragma once
#include <QString>

#include <atomic>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Questions to the print server (CUPS) asked off the window's thread. A server
// that takes the connection but never answers would otherwise hold the window
// for minutes. Each question runs in a thread of its own; the caller waits at
// most cups_answer_limit(), the window repainting and its timers running
// meanwhile (user input waits), and then gives up. A question given up on ends
// in its thread whenever the server answers, and its answer is dropped.
namespace tarvex {

std::chrono::milliseconds cups_answer_limit();
// Sets the limit (tests); returns the previous one.
std::chrono::milliseconds set_cups_answer_limit(std::chrono::milliseconds limit);

// Questions whose threads have not ended yet, given-up ones included.
int cups_questions_running();

// The text the user is told when the print server did not answer in time.
QString cups_no_answer_text();

// Set by a question once the server has answered its first request: from
// then on the server is there and only busy (a large job on its way), and the
// caller waits up to cups_transfer_limit() instead.
using CupsAnswered = std::shared_ptr<std::atomic<bool>>;
std::chrono::milliseconds cups_transfer_limit();

// Runs `work` in a thread of its own and waits for it as above; true when it
// ended within the limit. `work` must own everything it touches: after a false
// return it may still be running.
bool run_cups_question(std::function<void()> work, CupsAnswered answered = nullptr);

// The answer of `question`, or nothing when the server did not answer in time.
template <typename T, typename Question>
std::optional<T> ask_cups(Question question, CupsAnswered answered = nullptr) {
    auto answer = std::make_shared<std::optional<T>>();
    if (!run_cups_question([answer, question = std::move(question)]() mutable { *answer = question(); },
                           std::move(answered)))
        return std::nullopt;
    return std::move(*answer);
}

}  // namespace tarvex
