/*
 * Writes the templates file as text, reads it back into sections and checks what was read. The
 * writer and the key check share template_written_keys, so a key added there is both written and
 * demanded. read_templates_dat only tallies oddities; templates_dat_fault turns the tallies into
 * words, and templates_dat_keys_fault opens the file again to look for missing keys.
 */
#include "common/templates_dat_file.h"

#include "platform/ini_reader.h"
#include "platform/numeric.h"

#include <QStringList>
#include <algorithm>

namespace common {
namespace {

int family_of(const QString& type) {
    // The match is exact, case included, and the index found is the family number used throughout.
    for (std::size_t i = 0; i < template_type_values.size(); ++i)
        if (type == QLatin1String(template_type_values[i])) return int(i);
    return -1;
}

QString type_of(const QString& path, int section) {
    return platform::profile_string(path, QString::number(section), QStringLiteral("Type"));
}

const char* const crlf = "\r\n";

// The reader trims a value and drops one pair of surrounding double quotes, so
// a value that would lose blanks or quotes that way goes out inside a pair of
// quotes of its own.
QString as_profile_value(const QString& value) {
    const bool edge_blank = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    // The size test keeps a single quote character from counting as a pair. A value "X" with its
    // quotes goes out with two pairs, and the reader takes one off.
    const bool in_quotes = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    return edge_blank || in_quotes ? u'"' + value + u'"' : value;
}

}  // namespace

// Each number is the key's column in a section's values. Family 0 has no heights or widths, family
// 3 no circles, and the default leaves out columns 5 to 10.
std::vector<TemplateWrittenKey> template_written_keys(int family) {
    switch (family) {
    case 0:  // Disc
        return {{"Template_Name", 0}, {"TopX1", 1}, {"TopY1", 2}, {"TopX2", 5},        {"TopY2", 6},
                {"Circle1", 9},       {"Circle2", 10}, {"Paper_Size", 11}, {"Certified", 12}};
    case 3:  // Jewel
        return {{"Template_Name", 0}, {"TopX1", 1}, {"TopY1", 2},  {"Height1", 3},     {"width1", 4},   {"TopX2", 5},
                {"TopY2", 6},         {"Height2", 7}, {"width2", 8}, {"Paper_Size", 11}, {"Certified", 12}};
    default:
        return {{"Template_Name", 0}, {"TopX1", 1},       {"TopY1", 2},      {"Height1", 3},
                {"width1", 4},        {"Paper_Size", 11}, {"Certified", 12}};
    }
}

bool same_template_value(int column, const QString& a, const QString& b) {
    if (a == b) return true;
    constexpr int first_length = 1, last_length = 10;  // TopX1 .. Circle2
    // Names, paper size and the certified mark must match as text; only measurements may differ in
    // spelling.
    if (column < first_length || column > last_length) return false;
    const auto x = platform::parse_number(a), y = platform::parse_number(b);
    // If either side is no number, the values count as different.
    return x && y && *x == *y;
}

QString template_value_one_line(const QString& value) {
    if (!value.contains(u'\n')) return value;
    QString out = value;
    // CR LF goes first, otherwise its CR would stay behind. Each character becomes one blank, so
    // the length is kept.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("  ")).replace(u'\n', u' ');
    return out;
}

QString templates_dat_text(const std::vector<TemplatesDatSection>& templates, const QString& version) {
    QString body;
    int section = 0;
    // Sections are grouped by family, not kept in the order given. The numbering runs on across
    // families: two templates of the first and one of the next become 1, 2 and 3.
    for (int family : template_write_order) {
        const auto keys = template_written_keys(family);
        for (const TemplatesDatSection& t : templates) {
            if (t.family != family) continue;
            ++section;
            body += u'[' + QString::number(section) + u']' + crlf;
            body += QStringLiteral("Type=") + QLatin1String(template_type_values[std::size_t(family)]) + crlf;
            // Line breaks are replaced before quoting, so a value ending in a line break ends in a
            // blank by then and gets its quotes.
            for (const TemplateWrittenKey& k : keys)
                body += QLatin1String(k.key) + u'=' +
                        as_profile_value(template_value_one_line(t.values[std::size_t(k.column)])) + crlf;
            body += crlf;
        }
    }
    QString head = QStringLiteral("[TEMPLATE_INFO]\r\nVersion=") + as_profile_value(template_value_one_line(version)) +
                   QStringLiteral("\r\n\r\n[TEMPLATE_COUNT]\r\nCount=");
    // The head is built after the body because Count is the number of sections really written.
    head += QString::number(section) + crlf + crlf;
    return head + body;
}

TemplatesDat read_templates_dat(const QString& path) {
    TemplatesDat dat;
    dat.version = platform::profile_string(path, QStringLiteral("TEMPLATE_INFO"), QStringLiteral("Version"));
    dat.count_text =
        platform::profile_string(path, QStringLiteral("TEMPLATE_COUNT"), QStringLiteral("Count"), QStringLiteral("0"));
    const auto parsed = platform::parse_number(dat.count_text);
    dat.count = parsed ? platform::to_int16(*parsed) : std::nullopt;
    if (!dat.count) return dat;
    std::array<int, template_type_values.size()> per_family{};
    for (int k = 1; k <= *dat.count; ++k) {
        // A missing section has an empty type and lands here too: Count 10 with only 7 sections
        // gives 3 untyped.
        const int family = family_of(type_of(path, k));
        if (family < 0) {
            ++dat.untyped;
            continue;
        }
        if (per_family[std::size_t(family)] >= templates_per_family) {
            // Only the first overflow is recorded, but reading goes on, so later templates of
            // other families are still taken in.
            if (dat.full_family < 0) {
                dat.full_family = family;
                dat.first_past_full = k;
            }
            continue;
        }
        ++per_family[std::size_t(family)];
        TemplatesDatSection s{k, family, {}};
        for (std::size_t col = 0; col < template_record_keys.size(); ++col) {
            // Only the last column has a default, "False"; the others read as empty when missing.
            const QString fallback = col + 1 == template_record_keys.size() ? QStringLiteral("False") : QString();
            s.values[col] = platform::profile_string(path, QString::number(k),
                                                     QLatin1String(template_record_keys[col]), fallback);
        }
        dat.sections.push_back(std::move(s));
    }
    // A template numbered past Count is one the reader never takes in.
    const int after = std::max<int>(*dat.count, 0) + 1;
    // Only the section right after Count is tried, and any type text there is enough. A negative
    // Count tries section 1, and a Count of 32767 tries none.
    dat.beyond_count = after <= INT16_MAX && !type_of(path, after).isEmpty();
    return dat;
}

QString templates_dat_fault(const TemplatesDat& dat) {
    // This must stay first, as the checks below dereference the count.
    if (!dat.count) return QStringLiteral("its Count \"%1\" is not a whole number").arg(dat.count_text);
    if (*dat.count < 1) return QStringLiteral("it holds no templates");
    if (dat.untyped > 0)
        return QStringLiteral("%1 of its %2 templates are missing or have no known type (cut off?)")
            .arg(dat.untyped)
            .arg(*dat.count);
    if (dat.full_family >= 0)
        return QStringLiteral("it holds more than %1 templates of type %2")
            .arg(templates_per_family)
            .arg(QLatin1String(template_type_values[std::size_t(dat.full_family)]));
    if (dat.beyond_count) return QStringLiteral("it holds templates past its Count of %1").arg(*dat.count);
    return {};
}

QString templates_dat_keys_fault(const QString& path, const TemplatesDat& dat) {
    for (const TemplatesDatSection& t : dat.sections) {
        // Only sections that were taken in are checked, so untyped ones and those past a full
        // family are left to templates_dat_fault.
        const QStringList held = platform::profile_section_keys(path, QString::number(t.section));
        // A key only has to be present; its value may be empty. The name is case-folded before the
        // lookup, which relies on the held keys being folded as well.
        for (const TemplateWrittenKey& k : template_written_keys(t.family))
            if (!held.contains(QString::fromLatin1(k.key).toCaseFolded()))
                return QStringLiteral("its template %1 (\"%2\") lacks its %3 (cut off?)")
                    .arg(t.section)
                    .arg(t.values[0], QLatin1String(k.key));
    }
    return {};
}

}  // namespace common
