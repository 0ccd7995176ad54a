#include "platform/folder_watch.h"

#include <QFile>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr uint32_t watched_events = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

FolderWatch::FolderWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderWatch::watch(const QString& folder) {
    if (fd_ < 0) return false;
    if (watches_.contains(folder)) return true;
    const int wd = ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), watched_events);
    if (wd < 0) return false;
    watches_.insert(folder, wd);
    return true;
}

void FolderWatch::forget(int wd) {
    for (auto it = watches_.begin(); it != watches_.end();) it = it.value() == wd ? watches_.erase(it) : ++it;
}

quint64 FolderWatch::generation() {
    if (fd_ < 0) return ++generation_;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) ++generation_;  // unknown trouble: trust nothing
        if (n <= 0) break;
        ++generation_;
        for (ssize_t pos = 0; pos < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + pos);
            // A folder removed or moved away loses its watch; the next watch() adds it anew by path.
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                if (!(event->mask & IN_IGNORED)) ::inotify_rm_watch(fd_, event->wd);
                forget(event->wd);
            }
            pos += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
    return generation_;
}

}  // namespace platform
