/*
 * Turns the association records into the files a Linux desktop reads. sync_desktop_associations is
 * the way in: read_desktop_associations sorts the associated extensions into lists of MIME types,
 * desktop_entry words one desktop file per purpose from them, and updated_mimeapps edits the
 * user's default applications. The print-list package follows, and the cache tools run last
 * because they read what was just written. The records are the only source, so a changed
 * association reaches the desktop at the next sync.
 */
#include "options/xdg_associations.h"

#include "common/mod_reg.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "options/mod_shell.h"
#include "platform/atomic_file.h"
#include "platform/ini_reader.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/qt_translations.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace tarvex {
namespace {

// The fallback is appended to the home folder as it stands, so it must start with "/".
QString xdg_home(const char* variable, const char* fallback) {
    const QString set = platform::paths::absolute_override(variable);
    return set.isEmpty() ? QDir::homePath() + QLatin1String(fallback) : set;
}

QString data_home() { return xdg_home("XDG_DATA_HOME", "/.local/share"); }
QString config_home() { return xdg_home("XDG_CONFIG_HOME", "/.config"); }

// A verb counts only when its command holds text. For the class "Tarvex.jpg" and the verb "Open"
// the key read is "Tarvex.jpg\shell\Open\command".
bool has_verb(const QString& cls, const char* verb) {
    const QString key = cls + QStringLiteral("\\shell\\") + QLatin1String(verb) + QStringLiteral("\\command");
    return !common::reg_text(common::reg_get_setting(common::HKEY_CLASSES_ROOT, key, QString())).isEmpty();
}

QString mime_of(const QString& extension) {
    // Answered without the MIME database: the package that defines this type is written only later
    // in the sync, so a first run would not find it there.
    if (extension == QLatin1String(".zpl")) return QLatin1String(print_list_mime_type);
    // Only the name is matched, so "x.jpg" need not exist. The default type is Qt's answer for an
    // extension it does not know.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + extension, QMimeDatabase::MatchExtension);
    if (type.isDefault()) {
        add_log(QStringLiteral("No MIME type for \"%1\"; the desktop is not told about it").arg(extension), 2);
        return {};
    }
    return type.name();
}

void add_once(QStringList& list, const QString& type) {
    if (!list.contains(type)) list << type;
}

// Several extensions can share one type, as .jpg and .jpeg share image/jpeg. The type is listed
// once, and a verb on either extension is enough to give it to the whole type. The other three
// lists hold only types that are also in `owned`.
void note(DesktopAssociations& out, const QString& extension) {
    if (!mod_shell::is_associated(extension)) return;
    const QString type = mime_of(extension);
    if (type.isEmpty()) return;
    const QString cls = mod_shell::class_of(extension);
    add_once(out.owned, type);
    if (has_verb(cls, "ZendraOpen")) add_once(out.view, type);
    if (has_verb(cls, "Tarvex")) add_once(out.print, type);
    if (has_verb(cls, "Open")) add_once(out.defaults, type);
}

bool names_ours(const QString& value) {
    for (const QString& entry : value.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.trimmed();
        if (name == QLatin1String(desktop_file) || name == QLatin1String(view_desktop_file) ||
            name == QLatin1String(print_desktop_file))
            return true;
    }
    return false;
}

// Makes the missing folders first. A failure is logged here, and the sync ignores the result, so
// one file that cannot be written does not hold up the others.
bool write_or_log(const QString& path, const QByteArray& bytes) {
    QString error;
    QDir().mkpath(QFileInfo(path).path());
    if (platform::write_file_atomic(path, bytes, &error)) return true;
    add_log(QStringLiteral("Could not write \"%1\": %2").arg(path, error), 0);
    return false;
}

// The type must stay equal to print_list_mime_type, and the pattern must fit the extension mime_of
// tests for; otherwise the desktop files name a type that no file has.
QByteArray print_list_package() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-tarvex-print-list\">\n"
        "    <comment>Vex Print List</comment>\n"
        "    <glob pattern=\"*.zpl\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

// A text from the language file as a desktop-entry string: one line, "\"
// escaped.
QString entry_string(QString text) {
    // Control characters become blanks before the trim, so a line break at either end disappears
    // and one in the middle cannot end the entry early: "a", a line break and "b" give "a b".
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text.trimmed().replace(u'\\', QStringLiteral("\\\\"));
}

// "Key=English" and a "Key[code]=" line for every other language of the
// language file that words the text its own way.
QString localized_lines(const char* key, const DesktopText& text) {
    const QString english = QLatin1String(text.english);
    QString lines = QLatin1String(key) + u'=' + english + u'\n';
    // Without a text number there is nothing to look up, and the plain English line stands for
    // every language.
    if (text.id == 0) return lines;
    // Read from the file itself: the installation set-up writes these files
    // at the first start, before the interface languages are loaded.
    const QString file = language_file();
    for (const QString& language : language_file_names()) {
        const QLocale locale = platform::locale_for_language_name(language);
        if (locale.language() == QLocale::C || locale.language() == QLocale::English) continue;
        const QString wording = entry_string(platform::profile_string(file, language, QString::number(text.id)));
        // Desktops fall back to the plain key, so a missing or identical wording needs no line of
        // its own.
        if (wording.isEmpty() || wording == english) continue;
        lines += QLatin1String(key) + u'[' + QLocale::languageToCode(locale.language()) + QStringLiteral("]=") +
                 wording + u'\n';
    }
    return lines;
}

// The caches only speed the desktop up; a missing tool is no failure.
void refresh_cache(const char* tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    if (program.isEmpty()) return;
    QProcess process;
    process.start(program, {folder});
    // Blocks the caller for up to 20 seconds per tool. A tool that fails to start also ends here,
    // as waitForFinished then returns false.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        add_log(QStringLiteral("%1 did not finish for \"%2\"").arg(QLatin1String(tool), folder), 2);
}

}  // namespace

DesktopAssociations read_desktop_associations() {
    DesktopAssociations out;
    for (const mod_shell::FileType& type : mod_shell::image_file_types())
        for (const QString& extension : mod_shell::extensions_of(QLatin1String(type.extensions))) note(out, extension);
    // Built from the format name, as the print-list type's extension is "." and that name in lower
    // case.
    note(out, u'.' + QString::fromLatin1(mod_shell::print_list_type().format).toLower());
    return out;
}

QString exec_program(const QString& program) {
    // Quoted only when it must be: some desktop tools take the first word of
    // Exec as it stands and look it up.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needs_quotes = false;
    for (QChar c : program) needs_quotes = needs_quotes || reserved.contains(c);
    QString text;
    for (QChar c : program) {
        // All four characters are also in `reserved`, so a path with an escape is always quoted
        // too.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') text += u'\\';
        text += c;
    }
    // A single "%" would start a field code such as %f. The backslashes must be doubled after the
    // loop has added its own: "/opt/a$b" becomes /opt/a\$b, then /opt/a\\$b, and is returned in
    // quotes.
    text.replace(u'%', QStringLiteral("%%"));
    // The whole value is a desktop-entry string, in which "\" itself is escaped.
    text.replace(u'\\', QStringLiteral("\\\\"));
    return needs_quotes ? u'"' + text + u'"' : text;
}

// `exec_arguments` follows the quoted program directly and is not escaped, so it must begin with a
// blank and may hold field codes, as " /p %f" does. An entry that is not `listed` stays out of the
// menus but can still be offered for its MIME types.
QByteArray desktop_entry(const DesktopText& name, const DesktopText& comment, const QString& exec_arguments,
                         const QStringList& mime_types, bool listed) {
    const QString program = platform::paths::program_dir() + u'/' + QLatin1String(platform::names::tarvex_exe);
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n") + localized_lines("Name", name) +
                   localized_lines("Comment", comment) + QStringLiteral("Exec=") + exec_program(program) + exec_arguments +
                   QStringLiteral("\nIcon=tarvex\nTerminal=false\nCategories=Graphics;Printing;\n");
    if (!listed) text += QStringLiteral("NoDisplay=true\n");
    if (!mime_types.isEmpty()) text += QStringLiteral("MimeType=") + mime_types.join(u';') + QStringLiteral(";\n");
    return text.toUtf8();
}

// Goes through the old text line by line and changes only the [Default Applications] section;
// lines of other sections are copied. `pending` holds the wanted types that have no line yet. With
// image/png wanted, "image/png=other.desktop" becomes "image/png=tarvex.desktop" in its old place.
QByteArray updated_mimeapps(const QByteArray& old_text, const QStringList& ours) {
    const QStringList lines = QString::fromUtf8(old_text).split(u'\n');
    QStringList out;
    QStringList pending = ours;
    bool in_defaults = false;
    bool seen_defaults = false;
    const auto flush = [&] {
        for (const QString& type : pending) out << type + u'=' + QLatin1String(desktop_file);
        pending.clear();
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            // The section ends at the next header, so types still pending must be written before
            // that header is copied, or they would land in the wrong section.
            if (in_defaults) flush();
            in_defaults = trimmed == QLatin1String("[Default Applications]");
            seen_defaults = seen_defaults || in_defaults;
        } else if (in_defaults && trimmed.contains(u'=')) {
            const QString key = trimmed.section(u'=', 0, 0).trimmed();
            // Replaced whatever program the line named; taking the type out of `pending` keeps
            // flush from adding it a second time.
            if (ours.contains(key)) {
                pending.removeAll(key);
                out << key + u'=' + QLatin1String(desktop_file);
                continue;
            }
            if (names_ours(trimmed.section(u'=', 1))) continue;  // ours, no longer wanted
        }
        // Text that ends in a line break splits into one empty last piece. It is dropped because
        // the return adds the line break again; otherwise the file would grow by a blank line at
        // every sync.
        if (i == lines.size() - 1 && line.isEmpty()) break;  // the file's final line end
        out << line;
    }
    // The section may be the last one in the file, with no header after it to trigger the flush.
    if (in_defaults) flush();
    // Covers a missing or empty file too: from empty text and image/png come the section header
    // and "image/png=tarvex.desktop". With nothing wanted, no empty section is added.
    if (!seen_defaults && !pending.isEmpty()) {
        out << QStringLiteral("[Default Applications]");
        flush();
    }
    return (out.join(u'\n') + u'\n').toUtf8();
}

void sync_desktop_associations() {
    // Read once, so all the files written below agree with each other.
    const DesktopAssociations a = read_desktop_associations();
    const QString applications = data_home() + QStringLiteral("/applications/");
    // The names are the file-association dialog's; their translations and the
    // comments are interface texts.
    write_or_log(applications + QLatin1String(desktop_file),
                 desktop_entry({0, "Tarvex"}, {2412, "Print covers for discs and cases"}, QStringLiteral(" %f"),
                               a.owned, true));
    // The view and print entries are not listed in menus; they exist to offer their verbs for the
    // types that have them.
    write_or_log(applications + QLatin1String(view_desktop_file),
                 desktop_entry({2410, "View with Tarvex"}, {2413, "Open a picture or print list in Tarvex"},
                               QStringLiteral(" %f"), a.view, false));
    write_or_log(applications + QLatin1String(print_desktop_file),
                 desktop_entry({2411, "Print with Tarvex"}, {2414, "Print a picture or print list with Tarvex"},
                               QStringLiteral(" /p %f"), a.print, false));

    const QString mimeapps = config_home() + QStringLiteral("/mimeapps.list");
    QFile old(mimeapps);
    const QByteArray old_text = old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
    write_or_log(mimeapps, updated_mimeapps(old_text, a.defaults));

    const QString package = data_home() + QStringLiteral("/mime/packages/tarvex-zpl.xml");
    // The package exists only while print lists are associated. Removing a file that is not there
    // just returns false, which is ignored.
    if (a.owned.contains(QLatin1String(print_list_mime_type))) write_or_log(package, print_list_package());
    else QFile::remove(package);
    refresh_cache("update-mime-database", data_home() + QStringLiteral("/mime"));
    refresh_cache("update-desktop-database", applications);
}

}  // namespace tarvex
