#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

// Short messages between processes of one user through a Unix socket: a
// connection's bytes, up to the sender closing it, are one message.
namespace platform {

class LocalMessageServer : public QObject {
public:
    // Messages longer than `limit` bytes are dropped.
    explicit LocalMessageServer(qint64 limit);
    ~LocalMessageServer() override;  // stops listening and removes the socket file

    // Listens at `path`, replacing a socket file left there (the caller makes
    // sure no other server uses it). Only this user may connect.
    bool listen(const QString& path, QString* error);

    // Told of each whole message, on the event loop.
    std::function<void(const QByteArray& message)> on_message;

private:
    struct Connection;
    void accept_connections();
    void read_from(int fd);
    void drop(int fd);

    qint64 limit_;
    int listen_fd_ = -1;
    QByteArray path_;
    QSocketNotifier* listening_ = nullptr;
    std::map<int, std::unique_ptr<Connection>> connections_;
};

// Sends `message` to the server listening at `path`; false when none accepts
// it within `timeout_ms`.
bool send_local_message(const QString& path, const QByteArray& message, int timeout_ms);

}  // namespace platform
