#include "common/mod_fileio.h"

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"

#include <QFile>
#include <QStringEncoder>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool stat_path(const QString& path, struct stat& st) { return ::stat(native(path).constData(), &st) == 0; }

bool is_regular(const QString& path) {
    struct stat st {};
    return stat_path(path, st) && S_ISREG(st.st_mode);
}

bool is_folder(const QString& path) {
    struct stat st {};
    return stat_path(path, st) && S_ISDIR(st.st_mode);
}

QString last_component(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

void warn(const QString& message) { platform::report(platform::Severity::warning, message); }

// Text files that are appended to (printed.txt) may hold lines from an older
// program in Windows-1252 followed by lines in UTF-8, so when the whole file is
// not one encoding, each line is decoded on its own: UTF-8 when its bytes are
// valid UTF-8, else Windows-1252. An LF byte never sits inside a UTF-8
// sequence, so splitting there is safe in both encodings.
QString decode_lines(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return platform::decode_text_file(bytes);
    const qsizetype from = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray body = bytes.mid(from);
    if (platform::is_valid_utf8(body)) return platform::decode_utf8(body);
    QString text;
    text.reserve(body.size());
    for (qsizetype start = 0; start < body.size();) {
        qsizetype end = body.indexOf('\n', start);
        end = end < 0 ? body.size() : end + 1;
        const QByteArray line = body.mid(start, end - start);
        text += platform::is_valid_utf8(line) ? platform::decode_utf8(line) : platform::decode_cp1252(line);
        start = end;
    }
    return text;
}

enum class TextEncoding { utf8, utf16le, utf16be, cp1252 };

// The encoding lines already in a file were written in, so an appended line
// joins them in the same one. A UTF-16 mark means UTF-16; text that is not
// valid UTF-8 came from a program writing Windows-1252. Anything else takes
// UTF-8, as a new file does: all ASCII reads the same either way, and a file
// holding NUL bytes is no Windows-1252 text one could match. Files above the
// read limit are judged by their whole lines within it.
TextEncoding encoding_of_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return TextEncoding::utf8;
    QByteArray head = file.read(text_file_limit);
    if (!file.atEnd()) head.truncate(head.lastIndexOf('\n') + 1);
    if (head.startsWith("\xFF\xFE")) return TextEncoding::utf16le;
    if (head.startsWith("\xFE\xFF")) return TextEncoding::utf16be;
    if (head.startsWith("\xEF\xBB\xBF") || head.contains('\0') || platform::is_valid_utf8(head)) return TextEncoding::utf8;
    return TextEncoding::cp1252;
}

// The text as bytes of `encoding`. Windows-1252 cannot hold every character:
// those it lacks are written as "?" (UTF-8 bytes there would read as
// gibberish), and the log says so.
QByteArray encoded_for(const QString& text, TextEncoding encoding, const QString& path) {
    switch (encoding) {
    case TextEncoding::utf8: return text.toUtf8();
    case TextEncoding::utf16le: return QStringEncoder(QStringConverter::Utf16LE)(text);
    case TextEncoding::utf16be: return QStringEncoder(QStringConverter::Utf16BE)(text);
    case TextEncoding::cp1252: break;
    }
    bool lossless = true;
    QByteArray bytes = platform::encode_cp1252(text, &lossless);
    if (!lossless)
        warn(QStringLiteral("\"%1\" is written in Windows-1252, which cannot hold every character of \"%2\"; "
                            "those are written as \"?\".")
                 .arg(path, text.trimmed()));
    return bytes;
}

// Copies a regular file to a target that must not exist yet, flushed to disk.
bool copy_no_clobber(const QString& from, const QString& to) {
    QFile in(from);
    QFile out(to);
    if (!is_regular(from) || !in.open(QIODevice::ReadOnly)) return false;  // a pipe would block
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    bool ok = out.setPermissions(in.permissions());
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    ok = ok && out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    if (!ok) out.remove();
    return ok;
}

// rename() that fails instead of replacing an existing target.
bool rename_no_replace(const QString& source, const QString& target) {
    const QByteArray from = native(source);
    const QByteArray to = native(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // The file system cannot refuse a replacement itself: a hard link can.
        if (::link(from.constData(), to.constData()) != 0) return false;
        return ::unlink(from.constData()) == 0;
    }
    if (errno == EXDEV) return copy_no_clobber(source, target) && ::unlink(from.constData()) == 0;
    return false;
}

}  // namespace

QString get_special_folder(int32_t folder_id) {
    switch (folder_id) {
    case special_folder_common_files: return platform::paths::common_files_dir();
    case special_folder_appdata: return platform::paths::data_dir();
    default: return {};
    }
}

QString resolve_path_case(const QString& path) {
    struct stat st {};
    if (::lstat(native(path).constData(), &st) == 0) return path;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name == u"." || name == u"..") return path;
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    DIR* dir = ::opendir(native(folder).constData());
    if (!dir) return path;
    QString best;
    while (const dirent* entry = ::readdir(dir)) {
        const QString candidate = QFile::decodeName(entry->d_name);
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (best.isEmpty() || candidate < best) best = candidate;
    }
    ::closedir(dir);
    return best.isEmpty() ? path : path.left(slash + 1) + best;
}

bool file_exists(const QString& path) {
    if (path.isEmpty()) return false;
    const QString found = resolve_path_case(path);
    return !last_component(found).startsWith(u'.') && is_regular(found);
}

bool move_file(const QString& source, const QString& target) {
    if (source.isEmpty() || target.isEmpty()) return false;
    const QString from = resolve_path_case(source);
    const QString existing = resolve_path_case(target);
    if (existing != target) {
        // Only another spelling of the source itself may stand in the way (a
        // change of case); any other file of that name is kept.
        struct stat a {}, b {};
        if (!stat_path(from, a) || !stat_path(existing, b) || a.st_dev != b.st_dev || a.st_ino != b.st_ino)
            return false;
    }
    return rename_no_replace(from, target);
}

QString parent_folder(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

QString make_path(const QString& path) {
    const QString parent = parent_folder(path);
    if (parent.isEmpty() || is_folder(parent)) return path;
    if (make_path(parent) == u"False") return QStringLiteral("False");
    if (::mkdir(native(parent).constData(), 0777) != 0 && !(errno == EEXIST && is_folder(parent))) {
        warn(QStringLiteral("Cannot create the folder \"%1\": %2").arg(parent, QString::fromLocal8Bit(std::strerror(errno))));
        return QStringLiteral("False");
    }
    return path;
}

bool write_text_file(const QString& path, const QString& text) {
    if (path.isEmpty()) return false;
    QString error;
    if (platform::write_file_atomic(resolve_path_case(path), text.toUtf8(), &error)) return true;
    warn(error);
    return false;
}

bool delete_file(const QString& path) {
    if (path.isEmpty()) return false;
    const QString found = resolve_path_case(path);
    struct stat st {};
    // A file without write permission counts as read-only and stays.
    if (!stat_path(found, st) || !S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) return false;
    return ::unlink(native(found).constData()) == 0;
}

QString read_text_file(const QString& path) {
    if (path.isEmpty()) return {};
    const QString found = resolve_path_case(path);
    if (!is_regular(found)) return {};
    QString error;
    const auto bytes = platform::read_file_capped(found, text_file_limit, &error);
    if (!bytes) {
        warn(error);
        return {};
    }
    return decode_lines(*bytes);
}

bool append_text_file(const QString& text, const QString& path) {
    if (path.isEmpty()) return false;
    const QString found = resolve_path_case(path);
    struct stat st {};
    const bool has_content = stat_path(found, st) && st.st_size > 0;
    const QString added = has_content ? QStringLiteral("\r\n") + text : text;
    // Lines in a second encoding would read as gibberish beside the first.
    const QByteArray bytes = encoded_for(added, has_content ? encoding_of_file(found) : TextEncoding::utf8, found);
    QString error;
    if (platform::append_file(found, bytes, &error)) return true;
    warn(error);
    return false;
}

}  // namespace common
