#include "novarel/package_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace novarel {
namespace {

constexpr qint64 copy_chunk = 1024 * 1024;

QFileDevice::Permissions new_file_mode() {
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser |
           QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

bool copy_all(QFile& in, QSaveFile& out, QString* error) {
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(copy_chunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            *error = out.errorString();
            return false;
        }
    }
    return true;
}

}  // namespace

bool stays_inside(const QString& folder, const QString& path) {
    const QString f = QDir::cleanPath(folder);
    const QString p = QDir::cleanPath(path);
    return !f.isEmpty() && QDir::isAbsolutePath(f) && p.startsWith(f + u'/') &&
           !p.mid(f.size() + 1).contains(u'/') && p != f + QStringLiteral("/..");
}

bool install_package_file(const QString& source, const QString& target, QString* error) {
    QString why;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("%1: %2").arg(source, in.errorString());
        return false;
    }
    const QFileInfo old(target);
    if (old.exists() && !old.isFile()) {
        if (error) *error = QStringLiteral("%1 is not a file").arg(target);
        return false;
    }
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("%1: %2").arg(target, out.errorString());
        return false;
    }
    out.setPermissions(old.exists() ? old.permissions() : new_file_mode());
    if (!copy_all(in, out, &why) || !out.commit()) {
        out.cancelWriting();
        if (error) *error = QStringLiteral("%1: %2").arg(target, why.isEmpty() ? out.errorString() : why);
        return false;
    }
    in.close();
    QFile::remove(source);
    return true;
}

}  // namespace novarel
