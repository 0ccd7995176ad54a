/*
 * Splits and checks the names a cover upload uses, as plain functions that keep no state and
 * report an unusable name by false or an empty string.
 */
#include "online/upload_names.h"
#include "platform/safe_file_name.h"

#include <QRandomGenerator>

namespace tarvex {

namespace {

bool is_control(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

}  // namespace

UploadPathParts split_upload_path(const QString& path) {
    // Without a slash the index is -1, so the folder is empty and the whole path is the name.
    const qsizetype slash = path.lastIndexOf(u'/');
    return {path.left(slash + 1), path.mid(slash + 1)};
}

QString temporary_upload_name() {
    // Sixteen hex digits hold 64 bits; zeros pad shorter numbers.
    return QStringLiteral(".tarvex-upload-%1.part")
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

bool is_safe_remote_name(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || is_control(c)) return false;
    return true;
}

QString member_folder_name(const QString& user_name) {
    if (user_name.isEmpty()) return QStringLiteral("vex_anonymous");
    const QString safe = platform::safe_file_name(user_name);
    return safe.isEmpty() ? QString() : QStringLiteral("vex_") + safe;
}

QString printable_name(const QString& name) {
    QString shown = name;
    for (QChar& c : shown)
        if (is_control(c)) c = u'?';
    return shown;
}

}  // namespace tarvex
