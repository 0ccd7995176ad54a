#pragma once
#include <QString>

// Putting a downloaded package in place of an installed file.
namespace novarel {

// Copies `source` to `target` through a temporary file in the target's folder
// that is renamed over the target at the end, so the old file stays whole if
// anything fails (also across file systems). A replaced file keeps its
// permissions, so an executable stays executable; a new file gets 0644, or
// 0755 when it is a `program`. A file that is no program never keeps a run bit. A link in the target's place is replaced by
// the file, never written through: nothing lands outside the target's folder.
// `source` is removed after success. False, with the reason, on failure.
bool install_package_file(const QString& source, const QString& target, QString* error, bool program = false);

// True when `path` names something directly inside `folder` (no "..", no
// separator in the name).
bool stays_inside(const QString& folder, const QString& path);

}  // namespace novarel
