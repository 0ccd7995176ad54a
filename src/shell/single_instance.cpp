#include "shell/single_instance.h"

#include "platform/diagnostics.h"
#include "platform/instance_lock.h"
#include "platform/local_messages.h"
#include "platform/paths.h"

#include <QDir>
#include <QGuiApplication>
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
    auto server = std::make_unique<platform::LocalMessageServer>(hand_over_limit);
    QString error;
    if (!server->listen(socket_path(), &error)) {
        platform::report(platform::Severity::warning,
                         QStringLiteral("Files of a second start cannot be received: %1").arg(error));
        return;
    }
    server->on_message = [this](const QByteArray& message) {
        // Each name ends in a NUL, the one character no file name holds; a copy
        // from before that put one name on each line.
        const char16_t end = message.contains('\0') ? u'\0' : u'\n';
        for (const QString& file : QString::fromUtf8(message).split(end, Qt::SkipEmptyParts))
            if (on_file) on_file(file);
    };
    server_ = std::move(server);
}

bool SingleInstance::hand_over(const QStringList& files) const {
    if (files.isEmpty()) return true;
    QByteArray message;
    for (const QString& file : files) message += file.toUtf8() + '\0';
    return platform::send_local_message(socket_path(), message, hand_over_wait_ms);
}

}  // namespace tarvex
