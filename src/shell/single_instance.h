#pragma once
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {
class InstanceLock;
class LocalMessageServer;
}  // namespace platform

namespace tarvex {

// One running Tarvex per user and display. The first instance holds a lock
// file in the user's runtime folder and listens on a local socket beside it;
// a later instance finds the lock held, hands its files to the running one
// through the socket and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance();
    ~SingleInstance() override;

    // True when this is the only instance; it then receives hand-overs.
    bool acquire();
    // Sends `files` to the running instance; false when none answered.
    bool hand_over(const QStringList& files) const;

    // Told of every file handed over by a later instance.
    std::function<void(const QString& file)> on_file;

    // The lock file and the socket of this user and display.
    static QString lock_path();
    static QString socket_path();

private:
    void accept_connections();

    std::unique_ptr<platform::InstanceLock> lock_;
    std::unique_ptr<platform::LocalMessageServer> server_;
};

}  // namespace tarvex
