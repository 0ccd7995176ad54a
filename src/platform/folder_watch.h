#pragma once
#include <QHash>
#include <QString>

// Notices changes to the entries of watched folders (inotify). Asking for the
// generation drains what the kernel queued, so a change made before the call
// returns is always counted: the kernel queues the event before the writer's
// call returns. An empty queue costs one non-blocking read.
namespace platform {

class FolderWatch {
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Starts watching the folder unless already watched; false when it cannot be.
    bool watch(const QString& folder);
    // Grows whenever anything changed in a watched folder, or a watch was lost,
    // since the previous call.
    quint64 generation();

private:
    void forget(int wd);

    int fd_ = -1;
    quint64 generation_ = 0;
    QHash<QString, int> watches_;  // folder -> watch descriptor
};

}  // namespace platform
