#include "options/needed_list_file.h"

#include "common/mod_fileio.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"

#include <QRegularExpression>

namespace tarvex {
namespace {

bool is_flag(const QString& field) {
    return field.isEmpty() || field == QLatin1String("True") || field == QLatin1String("False");
}

std::optional<NeededRow> parse_line(const QString& line) {
    if (line.contains(QChar(0))) return std::nullopt;
    QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 2) return std::nullopt;
    NeededRow row;
    row.id = fields.takeFirst();
    if (fields.size() >= 2 && is_flag(fields.last())) row.found = fields.takeLast();
    row.title = fields.join(QLatin1Char(','));
    return row;
}

}  // namespace

QString needed_list_text(const std::vector<NeededRow>& rows) {
    QString text;
    for (const NeededRow& row : rows)
        text += row.id + QLatin1Char(',') + row.title + QLatin1Char(',') + row.found + QStringLiteral("\r\n");
    return text;
}

NeededFile parse_needed_list(const QString& text) {
    static const QRegularExpression line_end(QStringLiteral("\r\n|\n|\r"));
    NeededFile file;
    for (const QString& line : text.split(line_end)) {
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
    return parse_needed_list(platform::decode_text_file(*bytes));
}

bool write_needed_list(const QString& path, const std::vector<NeededRow>& rows) {
    return common::write_text_file(path, needed_list_text(rows));
}

}  // namespace tarvex
