#include "print/mod_templates.h"

#include "common/mod_fileio.h"
#include "common/mod_reg.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/ini_reader.h"
#include "platform/names.h"
#include "platform/numeric.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

// Templates.dat: the profile-format file that holds every template.
namespace tarvex {

namespace {

const char* const crlf = "\r\n";

void show_message(const QString& text) { platform::dialogs().message_box(text); }

void show_read_fault(const QString& detail) {
    const QString text = get_text(QStringLiteral("1111"));
    show_message(text.isEmpty() ? detail : text);
}

// A file that could not be read completely: the details go to the log, the
// user sees the interface text for it (the details when the language has
// none). At start-up the templates are read before the interface language is
// chosen; the user then hears of it once it is.
void report_read_fault(const QString& detail) {
    add_log(detail, log_minimal);
    if (!language_state().current_language.isEmpty()) show_read_fault(detail);
    else if (template_state().pending_fault.isEmpty()) template_state().pending_fault = detail;
}

// A commit rewrites the whole file from the tables: whatever they could not
// take in would be gone. The file as it was is kept beside it first.
void keep_unread_file_aside(const QString& path) {
    add_log(platform::keep_unread_file_aside(path, QStringLiteral("Templates.dat")), log_minimal);
}

// Record keys in column order, as the reader asks for them.
const char* const record_keys[13] = {"Template_Name", "TopX1", "TopY1",   "Height1", "Width1",
                                     "TopX2",         "TopY2", "Height2", "Width2",  "Circle1",
                                     "Circle2",       "Paper_Size", "Certified"};

// Families in the order the writer lays their sections out.
const template_type write_order[template_type_count] = {
    template_type::Disc,  template_type::DVD, template_type::Jewel,         template_type::Inlay,
    template_type::VHS,   template_type::MiniDisc_Jewel, template_type::ZipDisc};

struct written_key {
    const char* key;
    template_column column;
};

// The lines a family writes, in order. Width keys go out with a small "w"; the
// reader compares keys without regard to case and finds them again.
std::vector<written_key> written_keys(template_type type) {
    switch (type) {
    case template_type::Disc:
        return {{"Template_Name", col_Template_Name}, {"TopX1", col_TopX1},   {"TopY1", col_TopY1},
                {"TopX2", col_TopX2},                 {"TopY2", col_TopY2},   {"Circle1", col_Circle1},
                {"Circle2", col_Circle2},             {"Paper_Size", col_Paper_Size},
                {"Certified", col_Certified}};
    case template_type::Jewel:
        return {{"Template_Name", col_Template_Name}, {"TopX1", col_TopX1},     {"TopY1", col_TopY1},
                {"Height1", col_Height1},             {"width1", col_Width1},   {"TopX2", col_TopX2},
                {"TopY2", col_TopY2},                 {"Height2", col_Height2}, {"width2", col_Width2},
                {"Paper_Size", col_Paper_Size},       {"Certified", col_Certified}};
    default:
        return {{"Template_Name", col_Template_Name}, {"TopX1", col_TopX1},       {"TopY1", col_TopY1},
                {"Height1", col_Height1},             {"width1", col_Width1},     {"Paper_Size", col_Paper_Size},
                {"Certified", col_Certified}};
    }
}

// A value must stay on its own line: a line break inside one would start a new
// key or section when the file is read back.
QString one_line(const QString& value) {
    if (!value.contains(u'\r') && !value.contains(u'\n')) return value;
    QString out = value;
    out.replace(u'\r', u' ').replace(u'\n', u' ');
    return out;
}

// The reader trims a value and drops one pair of surrounding double quotes, so
// a value that would lose blanks or quotes that way goes out inside a pair of
// quotes of its own.
QString as_profile_value(const QString& value) {
    const bool edge_blank = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    const bool in_quotes = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    return edge_blank || in_quotes ? u'"' + value + u'"' : value;
}

// The text the reader gets back for a value: one line, valid UTF-16 (the file
// is UTF-8), and no longer than the reader keeps.
QString readable_back(const QString& value) {
    QString text = QString::fromUtf8(one_line(value).toUtf8());
    qsizetype n = std::min<qsizetype>(text.size(), platform::profile_value_max);
    if (n < text.size() && n > 0 && text[n - 1].isHighSurrogate()) --n;  // never split a character
    text.truncate(n);
    return text;
}

// Every value the writer writes, as the reader will give it back: the tables
// then hold exactly what the file holds, as with the numbers' "0.00" form.
void fit_template_texts() {
    for (template_type type : write_order) {
        template_table_t& table = template_table(type);
        const int count = std::min<int>(template_count(type), template_max_rows);
        const auto keys = written_keys(type);
        for (int row = 1; row <= count; ++row)
            for (const written_key& k : keys) {
                QString& value = table[size_t(row)][size_t(k.column)];
                value = readable_back(value);
            }
    }
}

// Reads the template sections into the (already blanked) tables. Count, the
// number of sections to look at, is fixed before the first one is read.
// Returns how many sections went into a table.
int read_template_sections(const QString& path, int16_t total, bool* family_full) {
    int taken = 0;
    for (int k = 1; k <= total; ++k) {
        const QString section = QString::number(k);
        const auto type = family_by_type_value(platform::profile_string(path, section, QStringLiteral("Type")));
        if (!type) continue;  // no Type, or one that names no family
        int16_t& count = template_count(*type);
        if (count >= template_max_rows) {
            // Only this family's further sections are skipped; the others still load.
            if (!*family_full)
                report_read_fault(QStringLiteral("Templates.dat holds more than %1 templates of type %2; from section "
                                                 "%3 on, the others of that type were skipped")
                                      .arg(template_max_rows)
                                      .arg(QLatin1String(family_info(*type).type_value), section));
            *family_full = true;
            continue;
        }
        template_row& row = template_table(*type)[size_t(++count)];
        for (int col = col_Template_Name; col <= col_Certified; ++col) {
            const QString fallback = col == col_Certified ? QStringLiteral("False") : QString();
            row[size_t(col)] = platform::profile_string(path, section, QLatin1String(record_keys[col]), fallback);
        }
        row[col_section] = section;
        ++taken;
    }
    return taken;
}

}  // namespace

QString templates_dat_path() {
    return platform::paths::shared_dir() + u'/' + QLatin1String(platform::names::templates_file);
}

void format_template_numbers() {
    for (template_type type : write_order) {
        template_table_t& table = template_table(type);
        const int count = std::min<int>(template_count(type), template_max_rows);
        for (int row = 1; row <= count; ++row)
            for (int col = col_TopX1; col <= col_Circle2; ++col) {
                QString& value = table[size_t(row)][size_t(col)];
                const QString typed = value;
                value = format_template_number(typed);
                // The "0.00" form of a huge number (1e251 and up) is longer than the
                // reader keeps; the shortest exact form reads back as the same number.
                if (value.size() > platform::profile_value_max) {
                    if (const auto number = template_inches(typed))
                        value = QLocale::c().toString(*number, 'g', QLocale::FloatingPointShortest);
                }
            }
    }
}

QString templates_dat_text() {
    QString body;
    int section = 0;
    for (template_type type : write_order) {
        const template_table_t& table = template_table(type);
        const int count = std::min<int>(template_count(type), template_max_rows);
        const auto keys = written_keys(type);
        for (int row = 1; row <= count; ++row) {
            ++section;
            body += u'[' + QString::number(section) + u']' + crlf;
            body += QStringLiteral("Type=") + QLatin1String(family_info(type).type_value) + crlf;
            for (const written_key& k : keys)
                body += QLatin1String(k.key) + u'=' + as_profile_value(one_line(table[size_t(row)][size_t(k.column)])) + crlf;
            body += crlf;
        }
    }
    QString head = QStringLiteral("[TEMPLATE_INFO]\r\nVersion=5.0.0\r\n\r\n[TEMPLATE_COUNT]\r\nCount=");
    head += QString::number(section) + crlf + crlf;
    return head + body;
}

// The templates component as an installer records it; written on every read.
void register_templates_component(const QString& version) {
    const QString key = QLatin1String(platform::names::shared_key) + QStringLiteral("\\templates");
    const auto hklm = common::HKEY_LOCAL_MACHINE;
    common::reg_create_key(hklm, key);
    common::reg_save_setting(hklm, key, QStringLiteral("installed"), QStringLiteral("1"), common::REG_SZ);
    common::reg_save_setting(hklm, key, QStringLiteral("install_dir"), platform::paths::program_dir(), common::REG_SZ);
    common::reg_save_setting(hklm, key, QStringLiteral("version"), version, common::REG_SZ);
}

bool load_templates_dat() {
    TemplateState& state = template_state();
    clear_template_tables();
    state.template_count.fill(0);
    state.template_total = 0;

    const QString path = common::resolve_path_case(templates_dat_path());
    // An unreadable file is as good as a missing one, and the user should hear of it.
    const bool present = common::file_exists(path) && QFileInfo(path).isReadable();
    if (!present) {
        add_log(QStringLiteral("Templates.dat not found: ") + path, log_minimal);
        show_message(QStringLiteral("Templates missing"));
    }
    const QString count_text =
        platform::profile_string(path, QStringLiteral("TEMPLATE_COUNT"), QStringLiteral("Count"), QStringLiteral("0"));
    const auto parsed = platform::parse_number(count_text);
    const auto total = parsed ? platform::to_int16(*parsed) : std::nullopt;
    if (!total) {
        report_read_fault(QStringLiteral("Templates.dat: Count \"%1\" is not a whole number from -32768 to 32767; "
                                         "no templates were read")
                              .arg(count_text));
        if (present) keep_unread_file_aside(path);
        return false;
    }
    state.template_total = *total;
    state.templates_version =
        platform::profile_string(path, QStringLiteral("TEMPLATE_INFO"), QStringLiteral("Version"), QStringLiteral("1.0.5"));
    register_templates_component(state.templates_version);

    bool family_full = false;
    const int taken = read_template_sections(path, state.template_total, &family_full);
    // Count says how many sections are read; one numbered past it is a
    // template the tables never took in, which a commit would drop.
    const int16_t after = int16_t(std::max<int>(state.template_total, 0) + 1);
    const bool beyond_count =
        after > 0 && !platform::profile_string(path, QString::number(after), QStringLiteral("Type")).isEmpty();
    if (beyond_count)
        report_read_fault(QStringLiteral("Templates.dat holds sections past its Count of %1; only the first %1 "
                                         "were read")
                              .arg(state.template_total));
    if (present && (taken != state.template_total || beyond_count)) keep_unread_file_aside(path);
    return present && !family_full && !beyond_count;
}

void show_pending_template_fault() {
    const QString detail = std::exchange(template_state().pending_fault, QString());
    if (!detail.isEmpty()) show_read_fault(detail);
}

bool save_templates_dat() {
    format_template_numbers();
    fit_template_texts();
    const QString path = common::resolve_path_case(templates_dat_path());
    QString error;
    if (platform::write_file_atomic(path, templates_dat_text().toUtf8(), &error)) return true;
    const QString text = QStringLiteral("The templates could not be saved to %1 (%2). The file was left as it was; "
                                        "your changes are kept until the program ends.")
                             .arg(path, error);
    add_log(text, log_minimal);
    show_message(text);
    return false;
}

}  // namespace tarvex
