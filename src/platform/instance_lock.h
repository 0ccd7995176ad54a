#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>

// An exclusive lock on a file, held while the object lives. The kernel gives
// it back when the process ends, however it ends, so a crash leaves no lock
// behind that a later start would have to judge stale. The file is removed
// when the lock is given back.
namespace platform {

class InstanceLock {
public:
    enum class Outcome { taken, held_elsewhere, failed };

    // Takes the lock on `path` (created when missing) without waiting.
    static std::unique_ptr<InstanceLock> take(const QString& path, Outcome* outcome);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    InstanceLock(QByteArray path, int fd) : path_(std::move(path)), fd_(fd) {}
    QByteArray path_;
    int fd_;
};

}  // namespace platform
