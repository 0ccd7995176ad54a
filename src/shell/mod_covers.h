#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The vendor's cover list (cover_list.dat in the program folder): one section
// of it cut out and parsed into the cover tables, and the letter view of the
// tables that the main window's list shows. The file is read as Windows-1252,
// the code page the service writes it in: one byte one character, whatever
// the bytes (also where they would pass for UTF-8), so every title reads back
// to the very bytes the list held and names the cover the service listed.
namespace tarvex {

inline constexpr int cover_table_rows = 20000;
// Largest cover_list.dat read.
inline constexpr qint64 cover_list_limit_bytes = 16 * 1024 * 1024;

struct CoverRow {
    QString title;
    QString size;  // kilobytes as text

    bool operator==(const CoverRow&) const = default;
};

// One cover table: rows 1 to count() are rows[0] to rows[count() - 1].
struct CoverTable {
    QList<CoverRow> rows;
    int count() const { return static_cast<int>(rows.size()); }
};

enum class CoverTableKind { current, fresh };

// What lst_covers shows: rows of one table, in table order, and lbl_count's
// text. The rows are the list's own, as shown, until the next fill.
struct CoverView {
    QList<CoverRow> items;  // shared with the table when it lists all of it
    QString count_text;
};

struct CoverListState {
    CoverTable current;  // the section "[K]" of the current key
    CoverTable fresh;    // its new covers, "[NEWK]"
    CoverView view;
    QString letter;  // the letter box's text, kept by the window
};

CoverListState& cover_list_state();
const CoverTable& cover_table(CoverTableKind kind);

// The view changed (one signal per fill); status texts for the status line.
class CoverListEvents : public QObject {
    Q_OBJECT
signals:
    void view_changed();
    void status(const QString& text);
};
CoverListEvents& cover_list_events();

QString cover_list_path();
QString new_covers_path();

// --- The file format (pure) ---------------------------------------------------

// The title of a picture path: "./" and the picture suffixes removed, "_" as blanks.
QByteArray cover_title_bytes(QByteArrayView path);
// The size column in kilobytes: "12k" -> "12", "1.5M" -> "1536"; anything else as written.
QByteArray cover_size_bytes(QByteArrayView field);
// The section of `key` from its opening tag (included) to its closing tag
// (excluded), tags found without regard to case; nothing when either is missing.
std::optional<QByteArrayView> cut_cover_section(QByteArrayView text, const QString& key, bool fresh);
// What a cover list holds of the sections of `keys`: none at all, one opened
// and not closed after (the list was cut off inside it), or whole sections only.
enum class ListSections { none, cut_off, whole };
ListSections list_sections(QByteArrayView text, const QStringList& keys);
// True when `text` holds the section of one of `keys` at least, and every
// section of theirs it opens (new covers too) is closed after: a list cut off
// inside a section is not whole.
bool holds_whole_sections(QByteArrayView text, const QStringList& keys);
// Rows of a cut-out section, at most cover_table_rows; `keep` may refuse a title.
QList<CoverRow> parse_cover_rows(const QString& key, QByteArrayView block,
                                       const std::function<bool(const QString&)>& keep = {});

// --- The tables and the view ------------------------------------------------

// Parses a cut-out section into the table `which` names ("Current", filtered
// by the cover languages when Filter_Languages is set, or "New"); any other
// `which` stores nothing.
void parse_cover_list(const QString& key, QByteArrayView block, const QString& which);
// Empties the table `which` names and loads it from cover_list.dat.
void load_cover_section(const QString& key, const QString& which);
// Empties the list and both tables, reloads the current covers of `key` and
// shows them; false when nothing could be shown (no file, no section, a key
// of new covers).
bool filter_cover_list(const QString& key);
// Shows the tables by Cover_Segment (a letter view by the letter box's text).
void fill_cover_list(const QString& key);
// The rows a letter view lists.
std::vector<int> cover_view_rows(const CoverTable& table, const QString& segment, const QString& letter);
QString cover_count_text(int listed, int total, const QString& key);

}  // namespace tarvex
