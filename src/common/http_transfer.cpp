#include "common/http_transfer.h"

#include "common/request_url.h"
#include "common/shown_value.h"
#include "platform/atomic_file.h"

#include <QTimer>
#include <algorithm>
#include <initializer_list>

namespace common {
namespace {

constexpr qint64 read_ahead_bytes = 1024 * 1024;

QString seconds_text(int ms) { return QString::number(ms / 1000.0, 'g', 6); }

// The first coding of a header's list that the body was put through beyond
// those named in `plain`; "" when there is none.
QString coding_beyond(const QByteArray& header, std::initializer_list<const char*> plain) {
    for (const QByteArray& part : header.split(',')) {
        const QByteArray coding = part.trimmed().toLower();
        if (coding.isEmpty() || std::any_of(plain.begin(), plain.end(), [&](const char* p) { return coding == p; }))
            continue;
        return QString::fromLatin1(coding);
    }
    return {};
}

// Why a body sent in another form than the file itself is refused; "" when
// it is the file. Every request asks for "identity": a server that compresses
// anyway would have its compressed bytes written under the file's name, a
// JPEG or a text that no reader takes.
QString unasked_coding(const platform::HttpReply& reply) {
    QString coding = coding_beyond(reply.header("Content-Encoding"), {"identity"});
    if (coding.isEmpty()) coding = coding_beyond(reply.header("Transfer-Encoding"), {"identity", "chunked"});
    if (coding.isEmpty()) return {};
    return QStringLiteral("the server sent the file encoded as \"%1\", though it was asked to send it as it is")
        .arg(shown_value(coding));
}

}  // namespace

HttpTransfer::HttpTransfer(QObject* parent)
    : QObject(parent), watchdog_(new QTimer(this)), pace_(new QTimer(this)) {
    watchdog_->setSingleShot(true);
    connect(watchdog_, &QTimer::timeout, this, &HttpTransfer::on_timeout);
    pace_->setSingleShot(true);
    connect(pace_, &QTimer::timeout, this, &HttpTransfer::on_pace);
}

HttpTransfer::~HttpTransfer() { cancel(); }

bool HttpTransfer::start_to_file(const QUrl& url, const QString& target_file) { return start(url, target_file, true); }

bool HttpTransfer::start_to_memory(const QUrl& url) { return start(url, QString(), false); }

bool HttpTransfer::start(const QUrl& url, const QString& target_file, bool to_file) {
    if (busy_) return false;
    ++generation_;
    busy_ = true;
    answered_ = receiving_ = ready_ = false;
    redirects_ = 0;
    received_ = 0;
    expected_ = -1;
    body_.clear();
    status_ = 0;
    content_type_.clear();
    error_.clear();
    no_answer_ = false;
    url_ = url;
    target_ = target_file;
    to_file_ = to_file;

    const quint64 generation = generation_;
    // Problems found before anything is sent still arrive from the event
    // loop, so every caller sees one way of failing.
    auto fail_later = [this, generation](const QString& reason) {
        QMetaObject::invokeMethod(
            this, [this, generation, reason] { if (generation == generation_) fail(reason, true); },
            Qt::QueuedConnection);
        return true;
    };
    if (!is_web_address(url))
        return fail_later(QStringLiteral("not an http or https address: %1").arg(url.toString()));
    if (!client_) {
        const platform::HttpModule* module = platform::http_module();
        if (!module) return fail_later(QStringLiteral("the HTTP module cannot be opened"));
        client_ = module->make_client();
    }
    if (to_file) {
        // Written beside the target and renamed over it: a link in the
        // target's place is replaced, never written through.
        file_ = std::make_unique<platform::AtomicFileWriter>(target_file);
        QString why;
        if (!file_->open(&why)) return fail_later(QStringLiteral("cannot write %1: %2").arg(target_file, why));
    }

    emit_state(transfer_state::resolving);
    send(url);
    return true;
}

void HttpTransfer::send(const QUrl& url) {
    redirect_to_.clear();
    // Redirects are followed here (check_answer), so each one is checked
    // before anything is asked of its address; the watchdog times the request.
    // Qt reads ahead only this far: a server that sends without end cannot keep
    // the network thread busy past a refusal, nor fill memory faster than the
    // body is written out.
    reply_ = client_->get(url, read_ahead_bytes, this);
    watchdog_->start(limits_.request_timeout_ms);
}

void HttpTransfer::connecting() { emit state_changed(transfer_state::connecting); }

void HttpTransfer::request_sent() {
    emit state_changed(transfer_state::requesting);
    emit state_changed(transfer_state::request_sent);
}

void HttpTransfer::emit_state(int state) {
    const quint64 generation = generation_;
    QMetaObject::invokeMethod(
        this, [this, generation, state] { if (generation == generation_) emit state_changed(state); },
        Qt::QueuedConnection);
}

bool HttpTransfer::check_answer() {
    if (answered_ || !reply_) return reply_ != nullptr;
    const int status = reply_->status();
    if (status == 0) return true;
    if (status >= 300 && status < 400 && reply_->has_header("Location")) {
        if (!redirect_to_.isEmpty()) return true;
        const QUrl next = reply_->url().resolved(QUrl::fromEncoded(reply_->header("Location")));
        // Never to another scheme: a file:, ftp: or data: address would hand
        // the server a way to something that is not the web.
        if (!is_web_address(next)) {
            fail(QStringLiteral("redirected to an address that is not http or https: %1").arg(next.toString()), false);
            return false;
        }
        if (++redirects_ > limits_.max_redirects) {
            fail(QStringLiteral("more than %1 redirects").arg(limits_.max_redirects), false);
            return false;
        }
        redirect_to_ = next;  // followed once this reply has ended
        return true;
    }
    answered_ = true;
    status_ = status;
    if (reply_->has_header("Content-Type")) content_type_ = QString::fromLatin1(reply_->header("Content-Type"));
    watchdog_->start(limits_.stall_timeout_ms);
    if (status < 200 || status > 299) {
        fail(QStringLiteral("the server answered %1 %2").arg(status).arg(reply_->reason_phrase()).trimmed(), false);
        return false;
    }
    if (const QString why = unasked_coding(*reply_); !why.isEmpty()) {
        fail(why, false);
        return false;
    }
    expected_ = reply_->content_length();
    if (expected_ > limits_.max_body_bytes) {
        fail(QStringLiteral("the reply announces %1 bytes, more than the %2 allowed")
                 .arg(expected_)
                 .arg(limits_.max_body_bytes),
             false);
        return false;
    }
    span_start_bytes_ = received_;
    pace_->start(limits_.slow_window_ms);
    return true;
}

void HttpTransfer::ready_read() {
    if (!reply_ || !check_answer() || !answered_) return;
    if (!receiving_) {
        receiving_ = true;
        emit state_changed(transfer_state::receiving);
        if (!reply_) return;
    }
    const QByteArray piece = reply_->read_all();
    if (piece.isEmpty()) return;
    received_ += piece.size();
    if (received_ > limits_.max_body_bytes) {
        fail(QStringLiteral("the reply is larger than the %1 bytes allowed").arg(limits_.max_body_bytes), false);
        return;
    }
    if (to_file_) {
        if (QString why; !file_->write(piece, &why)) {
            fail(QStringLiteral("cannot write %1: %2").arg(target_, why), false);
            return;
        }
    } else {
        body_.append(piece);
    }
    watchdog_->start(limits_.stall_timeout_ms);
    emit progress(received_);
}

void HttpTransfer::finished() {
    if (!reply_) return;
    check_answer();
    if (!reply_) return;
    if (!redirect_to_.isEmpty()) {
        const QUrl next = redirect_to_;
        finish_reply();
        send(next);
        return;
    }
    if (reply_->bytes_available() > 0) ready_read();
    if (!reply_) return;
    if (const QString error = reply_->error_text(); !error.isEmpty()) {
        fail(error, !answered_);
        return;
    }
    if (!answered_) {
        fail(QStringLiteral("no HTTP answer"), true);
        return;
    }
    if (expected_ >= 0 && received_ != expected_) {
        fail(QStringLiteral("the reply was cut off after %1 of %2 bytes").arg(received_).arg(expected_), false);
        return;
    }
    watchdog_->stop();
    pace_->stop();
    finish_reply();
    ready_ = true;
    emit state_changed(transfer_state::response_received);
}

void HttpTransfer::on_timeout() {
    if (!busy_ || ready_) return;
    if (!answered_)
        fail(QStringLiteral("no answer within %1 seconds").arg(seconds_text(limits_.request_timeout_ms)), true);
    else
        fail(QStringLiteral("no data for %1 seconds").arg(seconds_text(limits_.stall_timeout_ms)), false);
}

void HttpTransfer::on_pace() {
    if (!busy_ || ready_) return;
    const qint64 brought = received_ - span_start_bytes_;
    if (brought < limits_.slow_min_bytes) {
        fail(QStringLiteral("only %1 bytes in %2 seconds, fewer than the %3 needed to go on")
                 .arg(brought)
                 .arg(seconds_text(limits_.slow_window_ms))
                 .arg(limits_.slow_min_bytes),
             false);
        return;
    }
    span_start_bytes_ = received_;
    pace_->start(limits_.slow_window_ms);
}

void HttpTransfer::finish_reply() { reply_.reset(); }

void HttpTransfer::release_sink() {
    if (file_) {
        file_->cancel();  // removes the temporary file; the target stays as it was
        file_.reset();
    }
}

void HttpTransfer::fail(const QString& reason, bool before_answer) {
    if (!busy_) return;
    ++generation_;  // drops anything still queued for this request
    watchdog_->stop();
    pace_->stop();
    finish_reply();
    release_sink();
    busy_ = false;
    ready_ = false;
    error_ = reason;
    no_answer_ = before_answer;
    emit state_changed(transfer_state::error);
}

bool HttpTransfer::commit(QString* error) {
    if (!ready_) {
        if (error) *error = QStringLiteral("no reply to write");
        return false;
    }
    ready_ = false;
    busy_ = false;
    if (to_file_) {
        QString why;
        const bool written = file_->commit(&why);
        const QString reason = written ? QString() : QStringLiteral("cannot write %1: %2").arg(target_, why);
        file_.reset();
        if (!written) {
            error_ = reason;
            if (error) *error = reason;
            return false;
        }
    }
    emit state_changed(transfer_state::completed);
    return true;
}

void HttpTransfer::discard() {
    if (!ready_) return;
    ready_ = false;
    busy_ = false;
    release_sink();
}

void HttpTransfer::cancel() {
    if (!busy_) return;
    ++generation_;
    watchdog_->stop();
    pace_->stop();
    finish_reply();
    release_sink();
    busy_ = false;
    ready_ = false;
}

}  // namespace common
