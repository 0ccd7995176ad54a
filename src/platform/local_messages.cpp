#include "platform/local_messages.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

struct LocalMessageServer::Connection {
    QSocketNotifier* readable;
    QByteArray received;
};

namespace {

QString system_error() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The address of `path`; false when the path does not fit a socket address.
bool socket_address(const QByteArray& path, sockaddr_un* address) {
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof(address->sun_path))) return false;
    std::memcpy(address->sun_path, path.constData(), path.size());
    return true;
}

void close_quietly(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

}  // namespace

LocalMessageServer::LocalMessageServer(qint64 limit) : limit_(limit) {}

LocalMessageServer::~LocalMessageServer() {
    while (!connections_.empty()) drop(connections_.begin()->first);
    if (listen_fd_ < 0) return;
    delete listening_;
    ::close(listen_fd_);
    ::unlink(path_.constData());
}

bool LocalMessageServer::listen(const QString& path, QString* error) {
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address;
    if (!socket_address(file, &address)) {
        *error = QStringLiteral("the path %1 is too long for a socket").arg(path);
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        *error = system_error();
        return false;
    }
    ::unlink(file.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(file.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 16) != 0) {
        *error = system_error();
        close_quietly(fd);
        ::unlink(file.constData());
        return false;
    }
    listen_fd_ = fd;
    path_ = file;
    listening_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(listening_, &QSocketNotifier::activated, this, [this] { accept_connections(); });
    return true;
}

void LocalMessageServer::accept_connections() {
    for (;;) {
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            // Out of descriptors or memory the waiting connection would wake
            // this at once again: listen again a moment later.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                listening_->setEnabled(false);
                QTimer::singleShot(1000, this, [this] { listening_->setEnabled(true); });
            }
            return;  // otherwise none waiting, or one that gave up before it was taken
        }
        // The socket file is the user's own; the kernel's word on the peer
        // also keeps out whoever got hold of the socket another way.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
            ::close(fd);
            continue;
        }
        auto* readable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connections_[fd] = std::make_unique<Connection>(Connection{readable, {}});
        connect(readable, &QSocketNotifier::activated, this, [this, fd] { read_from(fd); });
    }
}

void LocalMessageServer::read_from(int fd) {
    const auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    QByteArray& received = found->second->received;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            if (received.size() + n > limit_) break;  // not a message of ours
            received.append(buffer, n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;  // more to come
        if (n == 0) {
            const QByteArray message = std::move(received);
            drop(fd);
            if (on_message) on_message(message);
            return;
        }
        break;
    }
    drop(fd);
}

void LocalMessageServer::drop(int fd) {
    const auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    // Possibly called from the notifier's own signal.
    found->second->readable->setEnabled(false);
    found->second->readable->deleteLater();
    connections_.erase(found);
    ::close(fd);
}

bool send_local_message(const QString& path, const QByteArray& message, int timeout_ms) {
    sockaddr_un address;
    if (!socket_address(QFile::encodeName(path), &address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Bounds the wait for a full queue of connections as well as for each write.
    const timeval timeout{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    for (qsizetype done = 0; sent && done < message.size();) {
        const ssize_t n = ::send(fd, message.constData() + done, message.size() - done, MSG_NOSIGNAL);
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            sent = false;
    }
    ::close(fd);
    return sent;
}

}  // namespace platform
