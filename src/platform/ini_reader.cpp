#include "platform/ini_reader.h"

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/diagnostics.h"
#include "platform/folder_watch.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace platform {
namespace {

// Within this time after a file's last change a second change could leave
// size and times as they were (coarse file-system clocks), so such a file's
// bytes are checked again on each call until it has aged.
constexpr qint64 racy_window_ns = 2'000'000'000;

using Section = QHash<QString, QString>;  // case-folded key -> value
using Profile = QHash<QString, Section>;  // case-folded section name -> keys

struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    qint64 mtime_ns = 0;
    qint64 ctime_ns = 0;  // also moves when a file is edited and its time set back
    bool operator==(const Identity&) const = default;
};

struct CacheEntry {
    QString folder;
    Identity identity;
    qint64 verified_ns = 0;  // when the bytes were last read
    size_t content_hash = 0;
    std::shared_ptr<const Profile> profile;  // null when the file was refused
    bool checked = false;              // identity and profile belong to the file as it is
    bool trusted = false;              // checked while its folder was watched
    quint64 checked_generation = 0;    // the folder watch's generation at that check
    // The section last asked for, as spelled, and where it is in profile:
    // interface texts come one key after another from the same section.
    QString asked_section;
    const Section* section = nullptr;
};

qint64 ns_of(const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

qint64 now_ns() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return ns_of(t);
}

QString limited(const QString& value) {
    qsizetype n = std::min<qsizetype>(value.size(), profile_value_max);
    if (n < value.size() && n > 0 && value[n - 1].isHighSurrogate()) --n;  // never split a character
    return value.left(n);
}

QString clean_value(QStringView raw) {
    QStringView v = raw.trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) v = v.mid(1, v.size() - 2);
    return limited(v.toString());
}

std::shared_ptr<const Profile> parse_profile(const QByteArray& bytes) {
    auto profile = std::make_shared<Profile>();
    const QString text = decode_text_file(bytes);
    Section* current = nullptr;  // null: before the first section, or inside a repeated one
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toString().toCaseFolded();
            current = profile->contains(name) ? nullptr : &(*profile)[name];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!current || eq < 0) continue;
        const QString key = line.left(eq).trimmed().toString().toCaseFolded();
        if (!current->contains(key)) current->insert(key, clean_value(line.mid(eq + 1)));
    }
    return profile;
}

// Parsed files by path. While the file's folder is watched and nothing in it
// changed since the last check, a lookup needs no file-system call but the
// drain of the watch; otherwise the file's identity is checked with stat.
class ProfileCache {
public:
    // The value of key in section, or nothing when the file, section or key is missing.
    std::optional<QString> value(const QString& file, const QString& section, const QString& key) {
        std::lock_guard guard(mutex_);
        CacheEntry& entry = current(file);
        if (!entry.checked || !entry.profile) return std::nullopt;
        const Section* keys = section_of(entry, section);
        if (!keys) return std::nullopt;
        const auto v = keys->constFind(key.toCaseFolded());
        return v == keys->cend() ? std::nullopt : std::optional<QString>(*v);
    }

    QStringList section_names(const QString& file) {
        std::lock_guard guard(mutex_);
        CacheEntry& entry = current(file);
        if (!entry.checked || !entry.profile) return {};
        return entry.profile->keys();
    }

    QStringList section_keys(const QString& file, const QString& section) {
        std::lock_guard guard(mutex_);
        CacheEntry& entry = current(file);
        if (!entry.checked || !entry.profile) return {};
        const Section* keys = section_of(entry, section);
        return keys ? keys->keys() : QStringList();
    }

private:
    CacheEntry& current(const QString& file) {
        auto it = entries_.find(file);
        if (it == entries_.end()) {
            it = entries_.insert(file, CacheEntry{});
            it->folder = QFileInfo(file).absolutePath();
        }
        CacheEntry& entry = *it;
        // Drain first: a lost watch is forgotten there (the generation grows)
        // and added anew below, before the file is read, so no change slips by.
        const quint64 generation = watch_.generation();
        if (entry.trusted && entry.checked_generation == generation) return entry;
        const bool watched = watch_.watch(entry.folder);
        const auto before = entry.profile;
        entry.checked = check(file, entry);
        entry.trusted = watched && entry.checked;
        entry.checked_generation = generation;
        if (entry.profile != before) entry.section = nullptr;
        return entry;
    }

    static const Section* section_of(CacheEntry& entry, const QString& section) {
        if (entry.section && entry.asked_section == section) return entry.section;
        const auto s = entry.profile->constFind(section.toCaseFolded());
        if (s == entry.profile->cend()) return nullptr;
        entry.asked_section = section;
        entry.section = &*s;
        return entry.section;
    }

    // False when the file is missing or no regular file.
    static bool check(const QString& file, CacheEntry& entry) {
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        const Identity id{st.st_dev, st.st_ino, st.st_size, ns_of(st.st_mtim), ns_of(st.st_ctim)};
        const bool aged = entry.verified_ns - std::max(id.mtime_ns, id.ctime_ns) > racy_window_ns;
        if (!(entry.identity == id && aged)) refresh(file, id, entry);
        return true;
    }

    static void refresh(const QString& file, const Identity& id, CacheEntry& entry) {
        const qint64 started = now_ns();
        QString error;
        const std::optional<QByteArray> bytes = read_file_capped(file, profile_file_max_bytes, &error);
        const size_t hash = bytes ? qHash(*bytes) : 0;
        const bool same = entry.identity == id && entry.content_hash == hash && (entry.profile != nullptr) == bool(bytes);
        if (!same) {
            if (!bytes) report(Severity::error, QStringLiteral("Profile file not read: %1").arg(error));
            entry.profile = bytes ? parse_profile(*bytes) : nullptr;
        }
        entry.identity = id;
        entry.content_hash = hash;
        entry.verified_ns = started;
    }

    std::mutex mutex_;
    FolderWatch watch_;
    QHash<QString, CacheEntry> entries_;
};

ProfileCache& cache() {
    static ProfileCache c;
    return c;
}

}  // namespace

QString profile_string(const QString& file, const QString& section, const QString& key,
                       const QString& default_value) {
    if (std::optional<QString> found = cache().value(file, section, key)) return *std::move(found);
    return limited(default_value);
}

QStringList profile_section_names(const QString& file) { return cache().section_names(file); }

QStringList profile_section_keys(const QString& file, const QString& section) {
    return cache().section_keys(file, section);
}

}  // namespace platform
