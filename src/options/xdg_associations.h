#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

// The desktop's side of the file associations: Tarvex's own desktop files,
// its default-application lines in mimeapps.list and a MIME type for print
// lists, all made from the association records, so the file managers open
// and print those files with Tarvex. Entries of other programs are never
// touched.
namespace tarvex {

inline constexpr const char* print_list_mime_type = "application/x-tarvex-print-list";
inline constexpr const char* desktop_file = "tarvex.desktop";
inline constexpr const char* view_desktop_file = "tarvex-view.desktop";
inline constexpr const char* print_desktop_file = "tarvex-print.desktop";

// MIME types by what the records give them.
struct DesktopAssociations {
    QStringList owned;     // associated with Tarvex
    QStringList view;      // with the "Open With Tarvex" verb
    QStringList print;     // with the print verb
    QStringList defaults;  // with the open verb: Tarvex is the default application
};

// The records as MIME types; extensions that name no known type are left out
// with a log line.
DesktopAssociations read_desktop_associations();

// A program path as an Exec argument: quoted when it holds a character the
// desktop entry rules reserve, with those escaped; "%" doubled.
QString exec_program(const QString& program);

// A text of a desktop file: its English wording and the number of the
// interface text that words it in the other languages (0: none does).
struct DesktopText {
    int id;
    const char* english;
};

// The text of one of our desktop files, named and commented in every language
// of the language file.
QByteArray desktop_entry(const DesktopText& name, const DesktopText& comment, const QString& exec_arguments,
                         const QStringList& mime_types, bool listed);

// mimeapps.list with our defaults set for `ours` and removed from every other
// type whose default is one of our desktop files; everything else as it was.
QByteArray updated_mimeapps(const QByteArray& old_text, const QStringList& ours);

// Writes every file for the records as they stand and refreshes the desktop's
// caches where the tools exist.
void sync_desktop_associations();

}  // namespace tarvex
