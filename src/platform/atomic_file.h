#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Whole-file I/O that never leaves a half-written file behind: a replacement is
// written to a temporary file in the same folder, flushed to disk and renamed
// over the old one.
namespace platform {

struct WriteOptions {
    int mode = 0644;            // permissions of a newly created file
    bool keep_old_mode = true;  // an existing file keeps its permissions
    int drop_mode = 0;          // bits the new file never has, kept or new (0111: no run bit)
    // Flushes the file to disk before the rename. A file that replaces nothing
    // (an output under a new name) may skip it: there is no old one to lose.
    bool flush_to_disk = true;
};

// A replacement written piece by piece: the pieces go to a temporary file
// beside `path` (its name and ".tmp-" and six letters, the name cut short
// where the whole would pass the folder's limit on a name's length), which
// takes the name's place only at commit(). Whatever
// stands there is replaced: a symbolic link is replaced by the file, never
// written through. Dropped or cancelled before commit, it leaves `path` as it
// was and no temporary file behind.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(QString path, WriteOptions options = {});
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file; false (with `error`) when it cannot be made
    // or a folder stands in the name's place.
    bool open(QString* error = nullptr);
    bool write(const char* data, qint64 size, QString* error = nullptr);
    bool write(const QByteArray& bytes, QString* error = nullptr) { return write(bytes.constData(), bytes.size(), error); }
    // Flushes and renames the file into place; on failure the old one is untouched.
    bool commit(QString* error = nullptr);
    // Removes the temporary file; `path` stays as it was.
    void cancel();

private:
    QString path_;
    WriteOptions options_;
    QByteArray temp_;
    int fd_ = -1;
};

// Replaces (or creates) `path` with `bytes`. On failure the old file is untouched
// and `error`, when given, says why.
bool write_file_atomic(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                       WriteOptions options = {});

// The same for a file made of `pieces` written one after the other, so large
// parts held elsewhere need not be copied into one buffer first.
bool write_file_atomic(const QString& path, const std::vector<QByteArray>& pieces, QString* error = nullptr,
                       WriteOptions options = {});

// Appends `bytes` at the end of the file without rewriting what is there.
bool append_file(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The whole file, or nothing when it is missing, unreadable or larger than `max_bytes`.
std::optional<QByteArray> read_file_capped(const QString& path, qint64 max_bytes,
                                           QString* error = nullptr);

// Copies a file that could not be read whole to `aside` (replacing an older
// copy) before the program writes over it, so what it held can still be
// recovered by hand.
bool copy_file_aside(const QString& path, const QString& aside, qint64 max_bytes, QString* error = nullptr,
                     WriteOptions options = {});

// A file the program could not read whole and will write back from what it
// read: copies it to "<path>.bad" (up to 64 MiB) and returns the log line that
// says where it is kept, or why it could not be. `name` names the file there.
QString keep_unread_file_aside(const QString& path, const QString& name);

}  // namespace platform
