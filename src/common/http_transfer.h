#pragma once
#include "platform/http_module.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

namespace platform {
class AtomicFileWriter;
}

class QTimer;

// One HTTP GET at a time on the event loop, reporting its progress as the
// states of the old Internet Transfer control (0 to 12), so the windows built
// around that control keep their status texts. Only http and https are
// spoken, also on redirects; only a 2xx reply counts, and only with the body
// as it is (a reply compressed though none was asked for is refused). A reply
// to a file is written to a temporary file beside the target and put at the
// target's name only when the owner commits it, so a failed, cut or refused
// reply never leaves a half file there.
namespace common {

namespace transfer_state {
inline constexpr int none = 0;
inline constexpr int resolving = 1;
inline constexpr int resolved = 2;
inline constexpr int connecting = 3;
inline constexpr int connected = 4;
inline constexpr int requesting = 5;
inline constexpr int request_sent = 6;
inline constexpr int receiving = 7;
inline constexpr int response_received = 8;
inline constexpr int disconnecting = 9;
inline constexpr int disconnected = 10;
inline constexpr int error = 11;
inline constexpr int completed = 12;
}  // namespace transfer_state

inline constexpr qint64 mebibyte = 1024 * 1024;

struct TransferLimits {
    // From the start until the reply's status line and headers have arrived.
    int request_timeout_ms = 60'000;
    // Longest pause between two pieces of the body.
    int stall_timeout_ms = 60'000;
    // Fewest body bytes in each span of slow_window_ms: a server that drips a
    // byte now and then never pauses long enough to stall, yet brings nothing.
    int slow_window_ms = 60'000;
    qint64 slow_min_bytes = 1024;
    // Largest body taken; a longer one fails the transfer.
    qint64 max_body_bytes = 64 * mebibyte;
    int max_redirects = 5;
};

class HttpTransfer : public QObject, private platform::HttpListener {
    Q_OBJECT
public:
    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    void set_limits(const TransferLimits& limits) { limits_ = limits; }
    const TransferLimits& limits() const { return limits_; }

    // Starts a GET whose body goes to `target_file` (through a temporary file
    // in the same folder). False, with nothing changed, while a transfer is
    // busy. Any other problem (an address that is not http or https, a
    // temporary file that cannot be made) is reported as state 11 from the
    // event loop, like a failure on the wire.
    bool start_to_file(const QUrl& url, const QString& target_file);
    // The same, keeping the body in memory (body()).
    bool start_to_memory(const QUrl& url);

    // From the start until the reply is committed, discarded, failed or cancelled.
    bool busy() const { return busy_; }
    // While the request is on the wire (states 1 to 7).
    bool executing() const { return reply_ != nullptr; }

    // After state 8: puts the reply at the target's name and reports state 12.
    // False (with the reason) when the file cannot be written; nothing is then
    // left at the target's name that was not there before.
    bool commit(QString* error = nullptr);
    // After state 8: throws the reply away; the target is left as it was.
    void discard();
    // Stops the transfer without reporting any state; the target is left as it was.
    void cancel();

    QUrl url() const { return url_; }
    QString remote_host() const { return url_.host(); }
    QString target_file() const { return target_; }
    qint64 bytes_received() const { return received_; }
    // The body's length as the server announced it; -1 when it gave none.
    qint64 expected_bytes() const { return expected_; }
    // The body of a reply taken into memory.
    QByteArray body() const { return body_; }
    int http_status() const { return status_; }
    // The reply's Content-Type as the server gave it; empty when it gave none.
    QString content_type() const { return content_type_; }
    // Why the last transfer failed; empty after a success.
    QString error_text() const { return error_; }
    // True when the last failure came before any HTTP answer (no server
    // reached, refused, or no answer in time).
    bool failed_before_answer() const { return no_answer_; }

signals:
    void state_changed(int state);
    // The bytes of the body so far, after each piece.
    void progress(qint64 bytes);

private:
    bool start(const QUrl& url, const QString& target_file, bool to_file);
    void send(const QUrl& url);
    void emit_state(int state);
    void connecting() override;
    void request_sent() override;
    void headers_changed() override { check_answer(); }
    void ready_read() override;
    void finished() override;
    void on_timeout();
    void on_pace();
    void fail(const QString& reason, bool before_answer);
    bool check_answer();
    void finish_reply();
    void release_sink();

    TransferLimits limits_;
    std::unique_ptr<platform::HttpClient> client_;  // made by the first start
    std::unique_ptr<platform::HttpReply> reply_;     // while the request is on the wire
    QTimer* watchdog_ = nullptr;
    QTimer* pace_ = nullptr;  // one span of slow_window_ms of the body
    qint64 span_start_bytes_ = 0;  // received_ when the span began
    // The reply on its way to the target file; it takes the file's place at commit.
    std::unique_ptr<platform::AtomicFileWriter> file_;
    QUrl url_;
    QString target_;
    bool to_file_ = false;
    bool busy_ = false;
    bool answered_ = false;  // status line and headers have arrived
    bool receiving_ = false;
    bool ready_ = false;     // state 8 reported; waiting for commit or discard
    int redirects_ = 0;
    QUrl redirect_to_;  // where the reply on the wire redirects to
    qint64 received_ = 0;
    qint64 expected_ = -1;   // Content-Length, when the server gave one
    QByteArray body_;
    int status_ = 0;
    QString content_type_;
    QString error_;
    bool no_answer_ = false;
    quint64 generation_ = 0;  // tags queued reports, so a late one of an old request is dropped
};

}  // namespace common
