#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Fresh memory is mapped in page by page as a read fills it; asking for the
// pages of a large buffer in one go costs about half as much. Older kernels
// without the request fill it the usual way.
void map_in_for_writing(char* data, qsizetype size) {
#ifdef MADV_POPULATE_WRITE
    constexpr qsizetype worth_it = 1024 * 1024;
    if (size < worth_it) return;
    const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(data) + page - 1) / page * page;
    const quintptr end = (quintptr(data) + quintptr(size)) / page * page;
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

void set_error(QString* error, const QString& what, const QString& path) {
    if (error) *error = QStringLiteral("%1 \"%2\": %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
}

bool write_all(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

void sync_folder(const QByteArray& folder) {
    const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// The permissions the new file takes: an existing file's own, unless the
// caller wants new ones. A link is no file of ours: the mode of what it points
// at says nothing here.
mode_t mode_for(const QByteArray& target, const WriteOptions& options) {
    struct stat old {};
    const auto drop = static_cast<mode_t>(options.drop_mode);
    if (options.keep_old_mode && ::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777 & ~drop;
    return static_cast<mode_t>(options.mode) & ~drop;
}

// The template of the temporary file's path for `target`: in its folder, its
// name with ".tmp-XXXXXX" added. A name too long for that is cut short (never
// inside a UTF-8 character); the six letters keep it unique.
QByteArray temp_template(const QByteArray& target) {
    static constexpr char suffix[] = ".tmp-XXXXXX";
    constexpr qsizetype suffix_size = sizeof suffix - 1;
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    const qsizetype most = (limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX)) - suffix_size;
    QByteArray name = target.mid(slash + 1);
    if (name.size() > most) {
        qsizetype cut = std::max<qsizetype>(most, 1);
        while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) --cut;
        name.truncate(cut);
    }
    return target.left(slash + 1) + name + suffix;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(QString path, WriteOptions options)
    : path_(std::move(path)), options_(options) {}

AtomicFileWriter::~AtomicFileWriter() { cancel(); }

bool AtomicFileWriter::open(QString* error) {
    cancel();
    const QByteArray target = QFile::encodeName(path_);
    // A folder in the name's place could never be replaced: refused before anything is written.
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        set_error(error, QStringLiteral("Cannot write"), path_);
        return false;
    }
    temp_ = temp_template(target);
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        set_error(error, QStringLiteral("Cannot create a temporary file for"), path_);
        temp_.clear();
        return false;
    }
    if (::fchmod(fd_, mode_for(target, options_)) == 0) return true;
    set_error(error, QStringLiteral("Cannot write"), path_);
    cancel();
    return false;
}

bool AtomicFileWriter::write(const char* data, qint64 size, QString* error) {
    if (fd_ >= 0 && write_all(fd_, data, size)) return true;
    if (fd_ < 0) errno = EBADF;
    set_error(error, QStringLiteral("Cannot write"), path_);
    return false;
}

bool AtomicFileWriter::commit(QString* error) {
    if (fd_ < 0) {
        errno = EBADF;
        set_error(error, QStringLiteral("Cannot write"), path_);
        return false;
    }
    bool ok = !options_.flush_to_disk || ::fsync(fd_) == 0;
    const int write_errno = errno;
    ::close(fd_);
    fd_ = -1;
    // rename() puts the file in the name's place; a link there is replaced, not followed.
    if (!ok) errno = write_errno;
    else ok = ::rename(temp_.constData(), QFile::encodeName(path_).constData()) == 0;
    if (!ok) {
        set_error(error, QStringLiteral("Cannot write"), path_);
        cancel();
        return false;
    }
    temp_.clear();
    if (options_.flush_to_disk) sync_folder(QFile::encodeName(QFileInfo(path_).absolutePath()));
    return true;
}

void AtomicFileWriter::cancel() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.isEmpty()) ::unlink(temp_.constData());
    temp_.clear();
}

bool write_file_atomic(const QString& path, const std::vector<QByteArray>& pieces, QString* error,
                       WriteOptions options) {
    AtomicFileWriter file(path, options);
    if (!file.open(error)) return false;
    for (const QByteArray& piece : pieces)
        if (!file.write(piece, error)) return false;
    return file.commit(error);
}

bool write_file_atomic(const QString& path, const QByteArray& bytes, QString* error, WriteOptions options) {
    return write_file_atomic(path, std::vector<QByteArray>{bytes}, error, options);
}

bool append_file(const QString& path, const QByteArray& bytes, QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        set_error(error, QStringLiteral("Cannot open"), path);
        return false;
    }
    const bool ok = write_all(fd, bytes.constData(), bytes.size());
    if (!ok) set_error(error, QStringLiteral("Cannot append to"), path);
    ::close(fd);
    return ok;
}

std::optional<QByteArray> read_file_capped(const QString& path, qint64 max_bytes, QString* error) {
    const auto too_large = [&] {
        if (error) *error = QStringLiteral("\"%1\" is larger than %2 bytes").arg(path).arg(max_bytes);
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (size > max_bytes) return too_large();
    // The buffer grows with what the file holds, never to the cap at once: the
    // cap is a refusal limit, not a size hint. One byte more than the size
    // shows a file that grew while it was read; files without a size (proc
    // files, pipes) are read in chunks.
    constexpr qint64 chunk = 64 * 1024;
    QByteArray data;
    for (;;) {
        const qint64 room = max_bytes + 1 - data.size();
        if (room <= 0) return too_large();
        const qint64 expected = size + 1 - qint64(data.size());
        const qint64 want = std::min(room, size > 0 && expected > 0 ? expected : chunk);
        const qsizetype old_size = data.size();
        data.resize(old_size + qsizetype(want));
        map_in_for_writing(data.data() + old_size, qsizetype(want));
        const qint64 n = file.read(data.data() + old_size, want);
        if (n < 0) {
            if (error) *error = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
            return std::nullopt;
        }
        data.resize(old_size + qsizetype(n));
        if (n == 0) break;
    }
    if (data.size() > max_bytes) return too_large();
    return data;
}

bool copy_file_aside(const QString& path, const QString& aside, qint64 max_bytes, QString* error,
                     WriteOptions options) {
    const std::optional<QByteArray> bytes = read_file_capped(path, max_bytes, error);
    return bytes && write_file_atomic(aside, *bytes, error, options);
}

QString keep_unread_file_aside(const QString& path, const QString& name) {
    constexpr qint64 copy_limit = 64LL * 1024 * 1024;
    const QString aside = path + QStringLiteral(".bad");
    QString error;
    if (copy_file_aside(path, aside, copy_limit, &error))
        return name + QStringLiteral(" was not read whole; the file as it was is kept as ") + aside;
    return name + QStringLiteral(" was not read whole, and no copy of it could be kept: ") + error;
}

}  // namespace platform
