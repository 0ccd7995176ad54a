#include "options/needed_list_file.h"

#include "common/mod_fileio.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/text_lines.h"

#include <algorithm>

namespace tarvex {
namespace {

bool is_flag(const QString& field) {
    return field.isEmpty() || field == QLatin1String("True") || field == QLatin1String("False");
}

std::optional<NeededRow> parse_line(const QString& line) {
    QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 2) return std::nullopt;
    NeededRow row;
    row.id = fields.takeFirst();
    if (fields.size() >= 2 && is_flag(fields.last())) row.found = fields.takeLast();
    row.title = fields.join(QLatin1Char(','));
    return row;
}

// Controls a text editor writes: TAB, LF, VT, FF, CR, and the Ctrl-Z that
// old DOS tools put at the end of a file. Any other one (NUL above all) marks
// binary data, never a list of titles.
bool is_binary_control(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 && !(u >= 0x09 && u <= 0x0D) && u != 0x1A;
}

// Why `text` cannot be a covers-needed list, or "" when it can be one. The
// rule is kept loose so no list a person or a program wrote is refused: a
// picture or other binary file renamed, or text of which no line is an entry.
// An empty file, or one of blank lines, is an empty list.
QString not_a_list(const QString& text, const NeededFile& read) {
    if (std::any_of(text.cbegin(), text.cend(), is_binary_control)) return QStringLiteral("it holds binary data");
    if (read.rows.empty() && read.skipped_lines > 0)
        return QStringLiteral("none of its lines is an entry (an ID, a comma and a title)");
    return {};
}

}  // namespace

QString needed_list_text(const std::vector<NeededRow>& rows) {
    QString text;
    for (const NeededRow& row : rows)
        text += row.id + QLatin1Char(',') + row.title + QLatin1Char(',') + row.found + QStringLiteral("\r\n");
    return text;
}

NeededFile parse_needed_list(const QString& text) {
    NeededFile file;
    for (const QString& line : platform::split_lines(text)) {
        if (line.isEmpty()) continue;
        const std::optional<NeededRow> row = parse_line(line);
        if (!row) {
            ++file.skipped_lines;
            continue;
        }
        if (int(file.rows.size()) >= needed_rows_limit) {
            file.cut = true;
            break;
        }
        file.rows.push_back(*row);
    }
    return file;
}

std::optional<NeededFile> read_needed_list(const QString& path, QString* error) {
    const std::optional<QByteArray> bytes = platform::read_file_capped(path, needed_file_limit, error);
    if (!bytes) return std::nullopt;
    const QString text = platform::decode_text_file(*bytes);
    NeededFile read = parse_needed_list(text);
    if (const QString why = not_a_list(text, read); !why.isEmpty()) {
        if (error) *error = QStringLiteral("\"%1\" is not a covers-needed list: %2.").arg(path, why);
        return std::nullopt;
    }
    return read;
}

bool write_needed_list(const QString& path, const std::vector<NeededRow>& rows) {
    const QString text = needed_list_text(rows);
    // Readers take a mark at the very start of a file for a mark, not text: an
    // ID that begins with one needs a mark of its own before it.
    const QChar mark(0xFEFF);
    return common::write_text_file(path, text.startsWith(mark) ? mark + text : text);
}

}  // namespace tarvex
