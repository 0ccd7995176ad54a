/*
 * Passes one text note between programs through a fixed file in the shared updates folder; taking
 * the note also removes it.
 */
#include "common/own_update_note.h"

#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace common {
namespace {

constexpr qint64 note_max_bytes = 64 * 1024;

}  // namespace

QString own_update_note_path() {
    return platform::paths::shared_dir() + QStringLiteral("/updates/own_update_failed.txt");
}

bool leave_own_update_note(const QString& text) {
    const QString path = own_update_note_path();
    // The result is not checked, as a folder that could not be made shows as a failed write.
    QDir().mkpath(QFileInfo(path).path());
    return platform::write_file_atomic(path, text.toUtf8());
}

QString take_own_update_note() {
    const QString path = own_update_note_path();
    if (!QFileInfo(path).isFile()) return {};
    const auto bytes = platform::read_file_capped(path, note_max_bytes);
    // Removed even when the read gave nothing, so an unreadable note is not tried again.
    QFile::remove(path);
    return bytes ? QString::fromUtf8(*bytes).trimmed() : QString();
}

}  // namespace common
