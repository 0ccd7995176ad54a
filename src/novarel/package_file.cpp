#include "novarel/package_file.h"

#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace novarel {
namespace {

constexpr qint64 copy_chunk = 1024 * 1024;

bool copy_all(QFile& in, platform::AtomicFileWriter& out, QString* error) {
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(copy_chunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = QStringLiteral("%1: %2").arg(in.fileName(), in.errorString());
            return false;
        }
        if (!out.write(chunk, error)) return false;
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
    // A link is no file of ours and is replaced; anything else that is no
    // file (a folder, a pipe) stays, and the package is not installed.
    const QFileInfo old(target);
    if (!old.isSymLink() && old.exists() && !old.isFile()) {
        if (error) *error = QStringLiteral("%1 is not a file").arg(target);
        return false;
    }
    // A replaced file keeps its mode; a new one (or one in a link's place) gets
    // the package's own. Data is never run.
    platform::WriteOptions options;
    options.mode = program ? 0755 : 0644;
    options.drop_mode = program ? 0 : 0111;
    platform::AtomicFileWriter out(target, options);
    if (!out.open(&why) || !copy_all(in, out, &why) || !out.commit(&why)) {
        if (error) *error = why;
        return false;
    }
    in.close();
    QFile::remove(source);
    return true;
}

}  // namespace novarel
