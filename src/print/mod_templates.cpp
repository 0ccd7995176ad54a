#include "print/mod_templates.h"
#include "print/cover_type.h"

#include "common/templates_dat_file.h"
#include "platform/numeric.h"

#include <QLocale>
#include <cmath>

namespace tarvex {

namespace {

const std::array<template_family, template_type_count> families{{
    {template_type::Disc, common::template_type_values[0], "Disc_Paper", "DISC"},
    {template_type::DVD, common::template_type_values[1], "DVD_Paper", "DVD"},
    {template_type::Inlay, common::template_type_values[2], "Inlay_Paper", "IN-Lay"},
    {template_type::Jewel, common::template_type_values[3], "Jewel_Paper", "VCD CD JEWEL"},
    {template_type::MiniDisc_Jewel, common::template_type_values[4], "MiniDisc_Jewel_Paper", "MiniDisc"},
    {template_type::VHS, common::template_type_values[5], "VHS_Paper", "VHS"},
    {template_type::ZipDisc, common::template_type_values[6], "ZipDisc_Paper", "ZipDisc"},
}};

int index_of(template_type type) { return static_cast<int>(type); }

bool valid_row(int row) { return row >= 1 && row <= template_max_rows; }

}  // namespace

const std::array<template_family, template_type_count>& template_families() { return families; }

const template_family& family_info(template_type type) { return families[size_t(index_of(type))]; }

std::optional<template_type> family_by_keyword(QStringView keyword) {
    for (const auto& f : families)
        if (keyword == QLatin1String(f.keyword)) return f.type;
    return std::nullopt;
}

std::optional<template_type> family_by_type_value(QStringView type_value) {
    for (const auto& f : families)
        if (type_value == QLatin1String(f.type_value)) return f.type;
    return std::nullopt;
}

std::optional<template_type> family_of_cover_type(QStringView mode) {
    const cover_type_info* row = find_cover_type(mode);
    return row ? row->family : std::nullopt;
}

TemplateState& template_state() {
    static TemplateState state;
    return state;
}

template_table_t& template_table(template_type type) {
    TemplateState& state = template_state();
    state.tables_handed_out = true;
    return state.template_table[size_t(index_of(type))];
}

int16_t& template_count(template_type type) { return template_state().template_count[size_t(index_of(type))]; }

// Record fields in column order (columns 0 to 12).
constexpr QString template_record::*record_fields[col_Certified + 1] = {
    &template_record::Template_Name, &template_record::TopX1,   &template_record::TopY1,
    &template_record::Height1,       &template_record::Width1,  &template_record::TopX2,
    &template_record::TopY2,         &template_record::Height2, &template_record::Width2,
    &template_record::Circle1,       &template_record::Circle2, &template_record::Paper_Size,
    &template_record::Certified};

template_record template_row_record(template_type type, int row) {
    template_record rec;
    if (!valid_row(row)) return rec;
    const template_row& r = template_table(type)[size_t(row)];
    for (int col = col_Template_Name; col <= col_Certified; ++col) rec.*record_fields[col] = r[size_t(col)];
    return rec;
}

void set_template_row(template_type type, int row, const template_record& rec) {
    if (!valid_row(row)) return;
    template_row& r = template_table(type)[size_t(row)];
    for (int col = col_Template_Name; col <= col_Certified; ++col) r[size_t(col)] = rec.*record_fields[col];
}

std::optional<int> find_template(template_type type, const QString& name) {
    const int count = template_count(type);
    const template_table_t& table = template_table(type);
    for (int row = 1; row <= count && row <= template_max_rows; ++row)
        if (table[size_t(row)][col_Template_Name] == name) return row;
    return std::nullopt;
}

std::optional<double> template_inches(const QString& value) { return platform::parse_number(value); }

// Rounds on the decimal digits (half away from zero), so a value typed as
// 2.675 is written 2.68 even though the nearest double lies just below it.
QString format_template_number(const QString& value) {
    const auto number = template_inches(value);
    if (!number) return value;
    const double magnitude = std::fabs(*number);
    if (magnitude >= 1e12) return QLocale::c().toString(*number, 'f', 2);
    qint64 cents = 0;
    if (magnitude >= 1e-4) {
        const QString digits = QString::number(magnitude, 'g', 15);  // plain form in this range
        const qsizetype dot = digits.indexOf(u'.');
        const QString whole = dot < 0 ? digits : digits.left(dot);
        const QString fraction = (dot < 0 ? QString() : digits.mid(dot + 1)) + QStringLiteral("000");
        cents = whole.toLongLong() * 100 + fraction.left(2).toLongLong();
        if (fraction.at(2) >= u'5') ++cents;
    }
    const QString sign = (*number < 0 && cents != 0) ? QStringLiteral("-") : QString();
    return sign + QString::number(cents / 100) + u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar(u'0'));
}

bool delete_template(const QString& keyword, const QString& name) {
    const auto type = family_by_keyword(keyword);
    if (!type) return false;
    const auto found = find_template(*type, name);
    if (!found) return false;
    int16_t& count = template_count(*type);
    if (count < 1 || count > template_max_rows) return false;
    template_table_t& table = template_table(*type);
    template_row& last = table[size_t(count)];
    template_row& hit = table[size_t(*found)];
    for (int col = 0; col < template_columns; ++col) {
        hit[size_t(col)] = last[size_t(col)];
        last[size_t(col)] = QString();
    }
    --count;
    return true;
}

void clear_template_tables() {
    TemplateState& state = template_state();
    if (!state.tables_handed_out) return;
    for (template_table_t& table : state.template_table)
        for (int row = 1; row <= template_max_rows; ++row) table[size_t(row)].fill(QString());
}

}  // namespace tarvex
