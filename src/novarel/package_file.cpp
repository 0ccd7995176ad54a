#include "novarel/package_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace novarel {
namespace {

constexpr qint64 copy_chunk = 1024 * 1024;

QFileDevice::Permissions new_file_mode(bool program) {
    const QFileDevice::Permissions read_write = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!program) return read_write;
    return read_write | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
}

bool copy_all(QFile& in, QFile& out, QString* error) {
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

bool install_package_file(const QString& source, const QString& target, QString* error, bool program) {
    QString why;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("%1: %2").arg(source, in.errorString());
        return false;
    }
    // A link is no file of ours: its target's kind and mode say nothing here.
    const QFileInfo old(target);
    const bool replaces_file = !old.isSymLink() && old.exists();
    if (replaces_file && !old.isFile()) {
        if (error) *error = QStringLiteral("%1 is not a file").arg(target);
        return false;
    }
    QTemporaryFile out(old.absolutePath() + QStringLiteral("/.") + old.fileName() + QStringLiteral(".XXXXXX"));
    if (!out.open()) {
        if (error) *error = QStringLiteral("%1: %2").arg(target, out.errorString());
        return false;
    }
    out.setPermissions(replaces_file ? old.permissions() : new_file_mode(program));
    // rename() puts the file in the name's place; a link there is replaced, not followed.
    if (!copy_all(in, out, &why) || !out.flush() || ::fsync(out.handle()) != 0 ||
        std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        if (why.isEmpty()) why = out.error() != QFileDevice::NoError ? out.errorString()
                                                                    : QString::fromLocal8Bit(std::strerror(errno));
        if (error) *error = QStringLiteral("%1: %2").arg(target, why);
        return false;
    }
    out.setAutoRemove(false);
    in.close();
    QFile::remove(source);
    return true;
}

}  // namespace novarel
