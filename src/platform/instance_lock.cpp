#include "platform/instance_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The lock was taken on the file the path names now: the last holder may
// have removed it between our open and our lock.
bool still_named(int fd, const QByteArray& path) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::take(const QString& path, Outcome* outcome) {
    const QByteArray name = QFile::encodeName(path);
    *outcome = Outcome::failed;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return nullptr;
        int locked;
        do locked = ::flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            if (busy) *outcome = Outcome::held_elsewhere;
            return nullptr;
        }
        if (still_named(fd, name)) {
            *outcome = Outcome::taken;
            return std::unique_ptr<InstanceLock>(new InstanceLock(name, fd));
        }
        ::close(fd);
    }
    return nullptr;
}

InstanceLock::~InstanceLock() {
    // Removed while still held: a start that opened the old file finds it
    // gone once it has the lock, and tries again with a new one.
    ::unlink(path_.constData());
    ::close(fd_);
}

}  // namespace platform
