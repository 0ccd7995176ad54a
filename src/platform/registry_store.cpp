#include "platform/registry_store.h"

#include "platform/atomic_file.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "platform/registry_hive_file.h"
#include "platform/registry_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::registry {
namespace {

constexpr qint64 max_hive_bytes = 16 * 1024 * 1024;
constexpr auto lock_patience = std::chrono::seconds(10);

// An flock on "<hive file>.lock". The hive file itself is replaced by rename on
// every write, so it cannot carry the lock.
class HiveLock {
public:
    HiveLock(const QString& hive_path, bool exclusive) {
        fd_ = ::open(QFile::encodeName(hive_path + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + lock_patience;
        auto pause = std::chrono::microseconds(200);
        while (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::microseconds(20000));
        }
        locked_ = true;
    }
    ~HiveLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

struct LoadedHive {
    std::shared_ptr<ParsedHive> parsed = std::make_shared<ParsedHive>();
    QByteArray bytes;
    bool readable = true;
};

// The tree of the hive file as a query last read it, by the file's bytes: a
// query on an unchanged file reuses it instead of parsing the file again.
// Changes always parse afresh, since they alter the tree.
struct QueryCache {
    std::mutex mutex;
    QHash<int, LoadedHive> hives;
};

QueryCache& query_cache() {
    static QueryCache cache;
    return cache;
}

// A broken hive is read on every call until it is rewritten; say so once per content.
void report_problems_once(Hive hive, const QString& path, const QByteArray& bytes, const QStringList& problems) {
    static QHash<int, size_t> reported;
    const size_t h = qHash(bytes);
    if (problems.isEmpty() || reported.value(int(hive), 0) == h) return;
    reported.insert(int(hive), h);
    const qsizetype shown = std::min<qsizetype>(problems.size(), 5);
    report(Severity::warning,
           QStringLiteral("Registry file \"%1\": %2 unreadable line(s) skipped (%3%4)")
               .arg(path)
               .arg(problems.size())
               .arg(problems.mid(0, shown).join(QLatin1String("; ")),
                    problems.size() > shown ? QStringLiteral("; ...") : QString()));
}

LoadedHive load_hive(Hive hive, bool for_query) {
    LoadedHive loaded;
    const QString path = hive_file(hive);
    if (!QFileInfo::exists(path)) return loaded;
    QString error;
    std::optional<QByteArray> bytes = read_file_capped(path, max_hive_bytes, &error);
    if (!bytes) {
        report(Severity::error, QStringLiteral("Registry file unreadable, left as it is: %1").arg(error));
        loaded.readable = false;
        return loaded;
    }
    if (for_query) {
        QueryCache& cache = query_cache();
        std::lock_guard guard(cache.mutex);
        const auto cached = cache.hives.constFind(int(hive));
        if (cached != cache.hives.cend() && cached->bytes == *bytes) return *cached;
    }
    loaded.bytes = std::move(*bytes);
    *loaded.parsed = parse_hive(loaded.bytes);
    report_problems_once(hive, path, loaded.bytes, loaded.parsed->problems);
    if (for_query) {
        QueryCache& cache = query_cache();
        std::lock_guard guard(cache.mutex);
        cache.hives.insert(int(hive), loaded);
    }
    return loaded;
}

// Before a hive with unreadable lines is rewritten, its old text goes to
// "<hive file>.bad" (or .bad.2, .bad.3 ...) so nothing that could not be parsed is lost.
bool keep_copy_aside(const QString& path, const QByteArray& bytes) {
    for (int n = 1; n <= 100; ++n) {
        const QString aside = path + ".bad" + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        if (QFileInfo::exists(aside)) continue;
        QString error;
        if (!write_file_atomic(aside, bytes, &error)) break;
        report(Severity::warning, QStringLiteral("Registry file \"%1\" had unreadable lines; its old text is kept in \"%2\"")
                                      .arg(path, aside));
        return true;
    }
    report(Severity::error, QStringLiteral("Registry file \"%1\" has unreadable lines and no copy could be kept; "
                                           "not changed").arg(path));
    return false;
}

using Operation = std::function<long(Key& root, bool& changed)>;

long read_only(Hive hive, const Operation& op) {
    bool changed = false;
    if (!QFileInfo::exists(hive_file(hive))) {
        Key empty;
        return op(empty, changed);
    }
    // Writers replace the file by rename, so a reader that cannot get the lock
    // (a read-only folder) still sees a whole file.
    HiveLock lock(hive_file(hive), false);
    LoadedHive loaded = load_hive(hive, true);
    if (!loaded.readable) return io_failed;
    return op(loaded.parsed->root, changed);
}

long read_modify_write(Hive hive, const Operation& op) {
    const QString path = hive_file(hive);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        report(Severity::error, QStringLiteral("Cannot create the registry folder for \"%1\"").arg(path));
        return io_failed;
    }
    HiveLock lock(path, true);
    if (!lock.locked()) {
        report(Severity::error, QStringLiteral("Cannot lock the registry file \"%1\"").arg(path));
        return io_failed;
    }
    LoadedHive loaded = load_hive(hive, false);
    if (!loaded.readable) return io_failed;
    bool changed = false;
    const long status = op(loaded.parsed->root, changed);
    if (!changed) return status;
    if (!loaded.parsed->problems.isEmpty() && !keep_copy_aside(path, loaded.bytes)) return io_failed;
    QString error;
    if (!write_file_atomic(path, serialize_hive(loaded.parsed->root, hive_name(hive)), &error)) {
        report(Severity::error, error);
        return io_failed;
    }
    return status;
}

bool same_data(const Data& a, const Data& b) {
    if (a.type != b.type) return false;
    return a.type == ValueType::dword ? a.number == b.number : a.text == b.text;
}

// Splits the path and removes its last key (the whole tree below it goes too).
long remove_key(Hive hive, const QString& path, bool only_without_subkeys) {
    const auto names = split_key_path(path);
    if (!names) return bad_pathname;
    if (names->isEmpty()) return invalid_parameter;
    return read_modify_write(hive, [&](Key& root, bool& changed) -> long {
        Key* key = find_key(root, *names);
        if (!key) return not_found;
        if (only_without_subkeys && !key->subkeys.empty()) return access_denied;
        Key* parent = find_key(root, names->mid(0, names->size() - 1));
        changed = parent->remove_subkey(names->last());
        return ok;
    });
}

}  // namespace

const char* hive_name(Hive hive) {
    switch (hive) {
    case Hive::classes_root: return "HKEY_CLASSES_ROOT";
    case Hive::current_user: return "HKEY_CURRENT_USER";
    case Hive::local_machine: return "HKEY_LOCAL_MACHINE";
    }
    return "HKEY_UNKNOWN";
}

QString hive_file(Hive hive) {
    return paths::registry_dir() + QLatin1Char('/') + QLatin1String(hive_name(hive)) + QLatin1String(".hive");
}

long create_key(Hive hive, const QString& path) {
    const auto names = split_key_path(path);
    if (!names) return bad_pathname;
    return read_modify_write(hive, [&](Key& root, bool& changed) -> long {
        changed = find_key(root, *names) == nullptr;
        find_or_create_key(root, *names);
        return ok;
    });
}

long delete_key(Hive hive, const QString& path) { return remove_key(hive, path, true); }

long delete_tree(Hive hive, const QString& path) { return remove_key(hive, path, false); }

long set_value(Hive hive, const QString& path, const QString& name, const Data& data, bool create_missing_key) {
    const auto names = split_key_path(path);
    if (!names) return bad_pathname;
    return read_modify_write(hive, [&](Key& root, bool& changed) -> long {
        Key* key = find_key(root, *names);
        if (!key && !create_missing_key) return not_found;
        if (!key) key = &find_or_create_key(root, *names);
        if (Value* v = key->find_value(name)) {
            changed = !same_data(v->data, data);
            v->data = data;
        } else {
            key->add_value(Value{name, data});
            changed = true;
        }
        return ok;
    });
}

long query_value(Hive hive, const QString& path, const QString& name, Data* out) {
    const auto names = split_key_path(path);
    if (!names) return bad_pathname;
    return read_only(hive, [&](Key& root, bool&) -> long {
        Key* key = find_key(root, *names);
        Value* v = key ? key->find_value(name) : nullptr;
        if (!v) return not_found;
        if (out) *out = v->data;
        return ok;
    });
}

long enum_subkeys(Hive hive, const QString& path, QStringList* out) {
    const auto names = split_key_path(path);
    if (!names) return bad_pathname;
    return read_only(hive, [&](Key& root, bool&) -> long {
        Key* key = find_key(root, *names);
        if (!key) return not_found;
        QStringList list;
        for (const auto& sub : key->subkeys) list << sub->name;
        std::sort(list.begin(), list.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        if (out) *out = list;
        return ok;
    });
}

bool key_exists(Hive hive, const QString& path) { return enum_subkeys(hive, path, nullptr) == ok; }

}  // namespace platform::registry
