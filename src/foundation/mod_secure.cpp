#include "foundation/mod_secure.h"

#include "common/mod_fileio.h"
#include "common/vendor_web.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/atomic_file.h"
#include "platform/diagnostics.h"
#include "platform/names.h"
#include "platform/paths.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tarvex {
namespace {

constexpr const char* builtin_ftp_host = "ftp.orlenda.example";
constexpr const char* builtin_ftp_port = "21";
constexpr const char* builtin_ftp_user = "upload@orlenda.example";
constexpr const char* builtin_ftp_password = "quillon47";

// The hourglass while the file is deciphered, when there is a screen to show it on.
class BusyCursor {
public:
    BusyCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (active_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (active_) QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_;
};

// The "[name]" of a header line, blanks (and a byte-order mark an editor
// left) around it dropped; empty for any other line.
QStringView header_of(QStringView line) {
    if (line.startsWith(u'\uFEFF')) line = line.mid(1);
    line = line.trimmed();
    return line.size() >= 2 && line.front() == u'[' && line.back() == u']' ? line : QStringView();
}

// The settings folder holds the account password: private to the user, also
// when it was there before the program made it (an older version, a copy, a
// folder the user made). A folder that cannot be made private is reported;
// the settings are still written, the file itself being private.
bool ensure_settings_folder(QString* failure) {
    const QString folder = settings_folder();
    if (!QFileInfo(folder).isDir() &&
        (!QDir().mkpath(platform::paths::data_dir()) ||
         (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && !QFileInfo(folder).isDir()))) {
        *failure = QStringLiteral("Cannot create the settings folder \"%1\"").arg(folder);
        return false;
    }
    if (::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
        platform::report(platform::Severity::warning,
                         QStringLiteral("The settings folder \"%1\" could not be made private to its user: %2")
                             .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}

// An older settings.dat in the program folder moves to the settings folder
// once; when it cannot be moved it is read where it is.
QString take_over_legacy_file(QString* failure) {
    const QString target = settings_file_path();
    const QString legacy = platform::paths::program_dir() + "/" + platform::names::settings_file;
    if (!common::file_exists(legacy)) return target;
    if (!common::move_file(legacy, target)) {
        *failure = QStringLiteral("Cannot move \"%1\" to \"%2\"; it is read where it is").arg(legacy, target);
        return legacy;
    }
    ::chmod(QFile::encodeName(target).constData(), 0600);
    platform::report(platform::Severity::info, QStringLiteral("Moved \"%1\" to \"%2\"").arg(legacy, target));
    return target;
}

// Largest damaged settings file that is still copied aside.
constexpr qint64 damaged_copy_limit = 64 * 1024 * 1024;

// A file that did not decipher whole is copied aside before the next save
// replaces it, so whatever it held can still be recovered by hand. The copy
// replaces an older one whole (a link in its place is replaced, not followed).
void keep_damaged_file(const QString& path, DecryptStatus status) {
    const QString aside = damaged_settings_file_path();
    QString error;
    const bool copied =
        platform::copy_file_aside(path, aside, damaged_copy_limit, &error, {.mode = 0600, .keep_old_mode = false});
    const QString kept = copied ? QStringLiteral("a copy is kept as \"%1\"").arg(aside)
                                : QStringLiteral("it could not be kept aside (%1)").arg(error);
    platform::report(platform::Severity::warning,
                     QStringLiteral("Settings file \"%1\" could not be read whole: %2. The settings it still held "
                                    "were used, the others set to their defaults; %3.")
                         .arg(path, describe(status), kept));
}

void decipher_into_settings_text(const QString& path) {
    SecureState& s = secure_state();
    s.last_load_status = DecryptStatus::ok;
    if (!QFileInfo::exists(path)) return;
    settings_cipher().DecryptFile(path, true, QString::fromLatin1(settings_key), &s.last_load_status);
    if (s.last_load_status != DecryptStatus::ok && QFileInfo(path).size() > 0)
        keep_damaged_file(path, s.last_load_status);
}

bool is_port(QStringView text) {
    bool ok = false;
    const uint port = text.toUInt(&ok);
    return ok && !text.isEmpty() && text.front().isDigit() && port >= 1 && port <= 65535;
}

bool is_host(QStringView text) {
    static const QRegularExpression form(QStringLiteral(R"(^([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])$)"));
    return form.match(text).hasMatch();
}

// An endpoint from the environment, when it has the right form; otherwise
// the built-in one, with a warning so a typo does not go unnoticed.
QString endpoint(const char* variable, bool (*valid)(QStringView), const char* builtin) {
    const QString value = qEnvironmentVariable(variable).trimmed();
    if (value.isEmpty()) return QString::fromLatin1(builtin);
    if (valid(value)) return value;
    platform::report(platform::Severity::warning,
                     QStringLiteral("Ignoring %1=\"%2\": not a valid value").arg(variable, value));
    return QString::fromLatin1(builtin);
}

}  // namespace

SecureState& secure_state() {
    static SecureState state;
    return state;
}

void reset_secure_state() { secure_state() = SecureState{}; }

clsBlowfish& settings_cipher() {
    SecureState& s = secure_state();
    if (!s.cipher) s.cipher = std::make_unique<clsBlowfish>(SboxLayout::interleaved);
    return *s.cipher;
}

QString settings_folder() { return platform::paths::data_dir() + "/Tarvex"; }
QString settings_file_path() { return settings_folder() + "/" + platform::names::settings_file; }
QString damaged_settings_file_path() { return settings_file_path() + ".bad"; }

namespace {

// Calls `take(key, value)` for each line of `section` in `text` until it
// returns true (found).
template <typename Take>
void scan_section(const QString& section, const QString& text, Take take) {
    const QString header = "[" + section + "]";
    const QStringView all(text);
    bool in_section = false;
    for (qsizetype start = 0;;) {
        // Lines end in LF, with or without CR before it: a file edited with
        // Unix tools reads the same as one the program wrote.
        const qsizetype end = all.indexOf(u'\n', start);
        if (end < 0) break;  // a last line without its line end does not count
        QStringView line = all.mid(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r')) line.chop(1);
        if (const QStringView bare = header_of(line); !bare.isEmpty()) {
            if (in_section) break;
            in_section = bare.compare(header, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!in_section) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && take(line.left(eq), line.mid(eq + 1))) return;
    }
}

}  // namespace

QString get_setting(const QString& section, const QString& key, const QString& default_value, const QString& text) {
    if (key.isEmpty()) return default_value;
    QString found = default_value;
    scan_section(section, text, [&](QStringView k, QStringView value) {
        if (k.compare(key, Qt::CaseInsensitive) != 0) return false;
        found = value.toString();
        return true;
    });
    return found;
}

std::vector<std::pair<QString, QString>> section_settings(const QString& section, const QString& text) {
    std::vector<std::pair<QString, QString>> entries;
    scan_section(section, text, [&](QStringView key, QStringView value) {
        entries.emplace_back(key.toString(), value.toString());
        return false;
    });
    return entries;
}

bool load_settings(QString* error) {
    QString failure;
    QString path = settings_file_path();
    if (!common::file_exists(path) && ensure_settings_folder(&failure)) path = take_over_legacy_file(&failure);
    {
        BusyCursor busy;
        decipher_into_settings_text(path);
        read_settings();
    }
    // What was reported while the file was read waited for Logging_Level.
    logging_level_known();
    if (failure.isEmpty()) return true;
    platform::report(platform::Severity::error, failure);
    if (error) *error = failure;
    return false;
}

bool write_settings_file() {
    QString failure;
    if (!ensure_settings_folder(&failure)) {
        platform::report(platform::Severity::error, QStringLiteral("Settings not saved: %1").arg(failure));
        return false;
    }
    BusyCursor busy;
    return settings_cipher().EncryptFile(settings_file_path(), true, QString::fromLatin1(settings_key));
}

void set_server_constants() {
    SecureState& s = secure_state();
    s.retrieve_url = common::vendor_web_base() + "/modules.php?name=Retrieve";
    s.ftp_host = endpoint("ORLENDA_FTP_HOST", is_host, builtin_ftp_host);
    s.ftp_port = endpoint("ORLENDA_FTP_PORT", is_port, builtin_ftp_port);
    s.ftp_user = QString::fromLatin1(builtin_ftp_user);
    s.ftp_password = QString::fromLatin1(builtin_ftp_password);
}

}  // namespace tarvex
