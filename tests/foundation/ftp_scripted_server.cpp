#include "ftp_scripted_server.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace ftp_testing {

namespace {
constexpr int slice_ms = 50;
constexpr int accept_wait_ms = 5000;
}  // namespace

ScriptedSession::ScriptedSession(QTcpSocket* control, const QThread* thread, QByteArray pasv_host)
    : control_(control), thread_(thread), pasv_host_(std::move(pasv_host)) {}

ScriptedSession::~ScriptedSession() = default;

bool ScriptedSession::stopping() const { return thread_->isInterruptionRequested(); }

void ScriptedSession::send_raw(const QByteArray& bytes) {
    if (dropped_) return;
    control_->write(bytes);
    control_->waitForBytesWritten(accept_wait_ms);
}

void ScriptedSession::send(const QByteArray& reply) { send_raw(reply + "\r\n"); }

void ScriptedSession::answer_pasv() {
    data_server_ = std::make_unique<QTcpServer>();
    data_server_->listen(QHostAddress::LocalHost, 0);
    const quint16 port = data_server_->serverPort();
    send("227 Entering Passive Mode (" + pasv_host_ + "," + QByteArray::number(port / 256) + "," +
         QByteArray::number(port % 256) + ")");
}

QTcpSocket* ScriptedSession::accept_data(int wait_ms) {
    if (!data_server_) return nullptr;
    if (!data_server_->hasPendingConnections() && !data_server_->waitForNewConnection(wait_ms)) return nullptr;
    data_ = data_server_->nextPendingConnection();
    return data_;
}

QTcpSocket* ScriptedSession::start_sending(const QByteArray& preliminary_reply, const QByteArray& bytes) {
    send(preliminary_reply);
    QTcpSocket* data = accept_data();
    if (!data) return nullptr;
    data->write(bytes);
    data->waitForBytesWritten(accept_wait_ms);
    return data;
}

QByteArray ScriptedSession::read_data_until_closed(QTcpSocket* data) {
    QByteArray received;
    while (!stopping()) {
        data->waitForReadyRead(slice_ms);
        received += data->readAll();
        if (data->state() != QAbstractSocket::ConnectedState && data->bytesAvailable() == 0) break;
    }
    return received;
}

void ScriptedSession::close_data() {
    if (data_ && data_->state() == QAbstractSocket::ConnectedState) {
        data_->waitForBytesWritten(accept_wait_ms);
        data_->disconnectFromHost();
        if (data_->state() != QAbstractSocket::UnconnectedState) data_->waitForDisconnected(accept_wait_ms);
    }
    data_ = nullptr;
    data_server_.reset();
}

void ScriptedSession::drop() {
    if (data_) data_->abort();
    data_ = nullptr;
    data_server_.reset();
    control_->abort();
    dropped_ = true;
}

void ScriptedSession::stall() {
    while (!stopping() && control_->state() == QAbstractSocket::ConnectedState) {
        control_->waitForReadyRead(slice_ms);
        control_->readAll();
        if (data_) data_->readAll();
    }
    drop();
}

bool ScriptedSession::command_within(int wait_ms) {
    const QDeadlineTimer deadline(wait_ms);  // -1: no limit
    while (!buffer_.contains('\n')) {
        if (dropped_ || stopping()) return true;
        if (control_->state() != QAbstractSocket::ConnectedState && control_->bytesAvailable() == 0) return true;
        if (deadline.hasExpired()) return false;
        const qint64 left = deadline.isForever() ? slice_ms : std::min<qint64>(deadline.remainingTime(), slice_ms);
        control_->waitForReadyRead(int(left));
        buffer_ += control_->readAll();
    }
    return true;
}

QByteArray ScriptedSession::read_command() {
    command_within(-1);
    if (!buffer_.contains('\n')) return {};
    const qsizetype end = buffer_.indexOf('\n');
    QByteArray line = buffer_.left(end);
    buffer_.remove(0, end + 1);
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

ScriptedFtpServer::ScriptedFtpServer(FtpScript script) : script_(std::move(script)) {
    auto listening = listening_.get_future();
    start();
    port_ = listening.get();
}

ScriptedFtpServer::~ScriptedFtpServer() {
    requestInterruption();
    wait();
}

QByteArrayList ScriptedFtpServer::commands() const {
    QMutexLocker lock(&mutex_);
    return commands_;
}

void ScriptedFtpServer::run() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    listening_.set_value(server.serverPort());
    while (!isInterruptionRequested()) {
        if (!server.waitForNewConnection(slice_ms)) continue;
        std::unique_ptr<QTcpSocket> control(server.nextPendingConnection());
        serve(control.get());
    }
}

void ScriptedFtpServer::serve(QTcpSocket* control) {
    ScriptedSession session(control, this, script_.pasv_host);
    if (script_.greeting.isEmpty()) return session.stall();
    session.send_raw(script_.greeting + "\r\n");
    for (;;) {
        if (script_.on_silence && !session.command_within(script_.silence_ms)) {
            script_.on_silence(session, QByteArray());
            if (session.dropped()) break;
            continue;
        }
        const QByteArray line = session.read_command();
        if (line.isNull()) break;
        const qsizetype space = line.indexOf(' ');
        const QByteArray verb = (space < 0 ? line : line.left(space)).toUpper();
        const QByteArray argument = space < 0 ? QByteArray() : line.mid(space + 1);
        {
            QMutexLocker lock(&mutex_);
            commands_.append(verb);
        }
        answer(session, verb, argument);
        if (session.dropped() || verb == "QUIT") break;
    }
}

void ScriptedFtpServer::answer(ScriptedSession& session, const QByteArray& verb, const QByteArray& argument) {
    if (const auto handler = script_.handlers.find(verb); handler != script_.handlers.end())
        return handler->second(session, argument);
    static const std::map<QByteArray, QByteArray> plain = {
        {"USER", "331 Password required"},  {"PASS", "230 Logged in"},
        {"PWD", "257 \"/\" is the current directory"}, {"CWD", "250 Folder changed"},
        {"TYPE", "200 Type set"},           {"EPSV", "500 EPSV not understood"},
        {"SIZE", "550 No size here"},       {"MDTM", "550 No time here"},
        {"QUIT", "221 Goodbye"},
    };
    if (verb == "PASV") return session.answer_pasv();
    const auto reply = plain.find(verb);
    session.send(reply != plain.end() ? reply->second : QByteArray("502 Command not implemented"));
}

}  // namespace ftp_testing
