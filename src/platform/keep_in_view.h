#pragma once
#include <QString>

class QFileSystemModel;
class QTreeView;

namespace platform {

// Keeps `path`, the folder tree's current folder, in view while the
// tree loads. Bringing a folder into view opens its parents, and opening a
// folder reads it: that waits until the tree is shown. The folders around the
// current one are read in the background, and every folder that arrives or is
// sorted in above it moves it: it is brought back into view until the user
// scrolls, clicks or types in the tree or another folder becomes the current one.
void keep_in_view_while_loading(QTreeView& view, QFileSystemModel& folders, const QString& path);

}  // namespace platform
