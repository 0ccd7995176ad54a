#include "shell/single_instance.h"

#include "platform/diagnostics.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

namespace tarvex {
namespace {

// Hand-overs are a few paths; anything longer is not one.
constexpr qint64 hand_over_limit = 64 * 1024;
constexpr int hand_over_wait_ms = 2000;

QString runtime_folder() {
    const QString runtime = platform::paths::absolute_override("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? platform::paths::data_dir() + QStringLiteral("/Tarvex") : runtime;
}

// The display the windows go to: X11 and Wayland sessions of one user each
// get their own instance.
QString display_name() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) display = QGuiApplication::platformName();
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return display.isEmpty() ? QStringLiteral("default") : display;
}

QString base_name() { return runtime_folder() + QStringLiteral("/tarvex-") + display_name(); }

}  // namespace

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

QString SingleInstance::lock_path() { return base_name() + QStringLiteral(".lock"); }
QString SingleInstance::socket_path() { return base_name() + QStringLiteral(".socket"); }

bool SingleInstance::acquire() {
    if (lock_) return true;
    QDir().mkpath(runtime_folder());
    using platform::InstanceLock;
    InstanceLock::Outcome outcome{};
    std::unique_ptr<InstanceLock> lock = InstanceLock::take(lock_path(), &outcome);
    if (outcome == InstanceLock::Outcome::held_elsewhere) return false;
    if (!lock) {
        // Without a usable lock folder nothing can be detected: run.
        platform::report(platform::Severity::warning,
                         QStringLiteral("Cannot use the instance lock \"%1\"").arg(lock_path()));
        return true;
    }
    lock_ = std::move(lock);
    accept_connections();
    return true;
}

void SingleInstance::accept_connections() {
    QLocalServer::removeServer(socket_path());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socket_path())) {
        platform::report(platform::Severity::warning,
                         QStringLiteral("Files of a second start cannot be received: %1").arg(server_->errorString()));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
                const QByteArray data = socket->readAll();
                socket->deleteLater();
                if (data.size() > hand_over_limit) return;
                for (const QString& file : QString::fromUtf8(data).split(u'\n', Qt::SkipEmptyParts))
                    if (on_file) on_file(file);
            });
            connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                if (socket->bytesAvailable() > hand_over_limit) socket->abort();
            });
        }
    });
}

bool SingleInstance::hand_over(const QStringList& files) const {
    if (files.isEmpty()) return true;
    QLocalSocket socket;
    socket.connectToServer(socket_path());
    if (!socket.waitForConnected(hand_over_wait_ms)) return false;
    socket.write(files.join(u'\n').toUtf8());
    const bool written = socket.waitForBytesWritten(hand_over_wait_ms) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(hand_over_wait_ms);
    return written;
}

}  // namespace tarvex
