#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Covers-needed list files (.qcn): one line per wanted title, "ID,title,found"
// joined by "," without quoting, every line ended by CR LF. Older files hold
// "ID,title" lines; both forms are read.
namespace tarvex {

// One wanted title: the entry's ID number, the title and its found flag
// ("True" once its cover arrived; anything else counts as not found).
struct NeededRow {
    QString id;
    QString title;
    QString found;

    bool is_found() const { return found == QLatin1String("True"); }
    bool operator==(const NeededRow&) const = default;
};

// Largest list read, and most rows taken from one.
inline constexpr qint64 needed_file_limit = 4 * 1024 * 1024;
inline constexpr int needed_rows_limit = 20000;

// The file's text: always the three-field form, so found flags survive.
QString needed_list_text(const std::vector<NeededRow>& rows);

struct NeededFile {
    std::vector<NeededRow> rows;
    int skipped_lines = 0;  // lines without a ","
    bool cut = false;       // rows past needed_rows_limit were left out
};

// Reads list text. Lines end in CR LF, LF or CR. The ID is the first field;
// with three fields or more and a last field of "True", "False" or nothing,
// that field is the flag; the title is what lies between, commas and all.
NeededFile parse_needed_list(const QString& text);

// Reads a list file (UTF-8, Windows-1252 or UTF-16 with its mark; CR LF or
// LF); nothing, and the reason in `error`, when it is missing, unreadable, too
// large, or no covers-needed list at all: binary data (control characters
// no text holds, NUL above all), or text of which no line is an entry. An
// empty file is an empty list.
std::optional<NeededFile> read_needed_list(const QString& path, QString* error);

// Replaces the file with the rows; the old file stays whole when this fails.
bool write_needed_list(const QString& path, const std::vector<NeededRow>& rows);

}  // namespace tarvex
