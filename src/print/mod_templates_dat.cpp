#include "print/mod_templates.h"

#include "common/mod_fileio.h"
#include "common/mod_reg.h"
#include "common/templates_dat_file.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/ini_reader.h"
#include "platform/names.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

// Templates.dat: the profile-format file that holds every template.
namespace tarvex {

namespace {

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

// Families in the order the writer lays their sections out.
const std::array<template_type, template_type_count> write_order = [] {
    std::array<template_type, template_type_count> order{};
    for (size_t i = 0; i < order.size(); ++i) order[i] = template_type(common::template_write_order[i]);
    return order;
}();

// The text the reader gets back for a value: one line, valid UTF-16 (the file
// is UTF-8), and no longer than the reader keeps.
QString readable_back(const QString& value) {
    QString text = QString::fromUtf8(common::template_value_one_line(value).toUtf8());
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
        const auto keys = common::template_written_keys(int(type));
        for (int row = 1; row <= count; ++row)
            for (const common::TemplateWrittenKey& k : keys) {
                QString& value = table[size_t(row)][size_t(k.column)];
                value = readable_back(value);
            }
    }
}

// Puts the sections read into the (already blanked) tables. The reader has
// already skipped a full family's further sections; the others still load.
void take_template_sections(const common::TemplatesDat& dat, bool* family_full) {
    for (const common::TemplatesDatSection& s : dat.sections) {
        const template_type type = template_families()[size_t(s.family)].type;
        template_row& row = template_table(type)[size_t(++template_count(type))];
        std::copy(s.values.begin(), s.values.end(), row.begin());
        row[col_section] = QString::number(s.section);
    }
    *family_full = dat.full_family >= 0;
    if (*family_full)
        report_read_fault(QStringLiteral("Templates.dat holds more than %1 templates of type %2; from section "
                                         "%3 on, the others of that type were skipped")
                              .arg(template_max_rows)
                              .arg(QLatin1String(common::template_type_values[size_t(dat.full_family)]))
                              .arg(dat.first_past_full));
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
    std::vector<common::TemplatesDatSection> templates;
    for (template_type type : write_order) {
        const template_table_t& table = template_table(type);
        const int count = std::min<int>(template_count(type), template_max_rows);
        for (int row = 1; row <= count; ++row) {
            common::TemplatesDatSection t{0, int(type), {}};
            std::copy_n(table[size_t(row)].begin(), t.values.size(), t.values.begin());
            templates.push_back(std::move(t));
        }
    }
    return common::templates_dat_text(templates);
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
    const common::TemplatesDat dat = common::read_templates_dat(path);
    if (!dat.count) {
        report_read_fault(QStringLiteral("Templates.dat: Count \"%1\" is not a whole number from -32768 to 32767; "
                                         "no templates were read")
                              .arg(dat.count_text));
        if (present) keep_unread_file_aside(path);
        return false;
    }
    state.template_total = *dat.count;
    state.templates_version =
        platform::profile_string(path, QStringLiteral("TEMPLATE_INFO"), QStringLiteral("Version"), QStringLiteral("1.0.5"));
    register_templates_component(state.templates_version);

    bool family_full = false;
    take_template_sections(dat, &family_full);
    const int taken = int(dat.sections.size());
    // Count says how many sections are read; one numbered past it is a
    // template the tables never took in, which a commit would drop.
    const bool beyond_count = dat.beyond_count;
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
