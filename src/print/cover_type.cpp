#include "print/cover_type.h"

#include "foundation/mod_languages.h"

namespace tarvex {

namespace {

using PO = platform::PageOrientation;
using PC = picture_class;
using PP = printed_pictures;
using CR = cut_rule;
using TT = template_type;

// One row per cover type, in enum order.
const std::array<cover_type_info, cover_type_count> rows{{
    // type, Mode, layout, family, orientation, pictures, prints, paper class, case types, paper from template,
    // cuts, DVD box, fold half spine, listed family, name text, Multi-Print
    {cover_type::dvd_full, "DVD Full Cover", print_layout_dvd_full, TT::DVD, PO::landscape, PC::whole, PP::full, 1,
     true, true, CR::box, true, 0.25, TT::DVD, 203, true},
    {cover_type::dvd_split_front, "DVD Split Cover (Spline w/ Front)", print_layout_dvd_split_front, TT::DVD,
     PO::landscape, PC::two_parts, PP::parts, 1, false, false, CR::box, true, 0.25, TT::DVD, 212, false},
    {cover_type::dvd_split_back, "DVD Split Cover (Spline w/ Back)", print_layout_dvd_split_back, TT::DVD,
     PO::landscape, PC::two_parts, PP::parts, 1, false, false, CR::box, true, 0.25, TT::DVD, 211, false},
    {cover_type::dvd_text, "DVD Text Cover", print_layout_dvd_text, std::nullopt, PO::landscape, PC::text_cover,
     PP::drawing, 1, false, false, CR::box, false, -1, TT::DVD, 213, false},
    {cover_type::dvd_no_fold_inlay, "DVD No Fold In-Lay", print_layout_dvd_nofold_inlay, TT::Inlay, PO::landscape,
     PC::whole, PP::full, 0, false, false, CR::box, false, -1, TT::Inlay, 208, false},
    {cover_type::dvd_single_fold_inlay, "DVD Single Fold In-Lay", print_layout_dvd_singlefold_inlay, TT::Inlay,
     PO::landscape, PC::whole, PP::full, 1, false, false, CR::box, false, 0, TT::Inlay, 209, false},
    {cover_type::disc_label, "CD\\DVD Disc Label", print_layout_disc_label, TT::Disc, PO::portrait, PC::two_parts,
     PP::parts, 0, false, true, CR::none, false, -1, TT::Disc, 201, true},
    {cover_type::jewel_case, "CD\\VCD Jewel Case", print_layout_jewel_case, TT::Jewel, PO::portrait, PC::two_parts,
     PP::parts, 1, false, true, CR::jewel_panels, false, -1, TT::Jewel, 202, true},
    {cover_type::minidisc_case, "Mini-Disc Case", print_layout_minidisc_case, TT::MiniDisc_Jewel, PO::landscape,
     PC::whole, PP::full, 0, false, false, CR::box, false, -1, TT::MiniDisc_Jewel, 214, false},
    {cover_type::vhs_full, "VHS Full Cover", print_layout_vhs_full, TT::VHS, PO::landscape, PC::whole, PP::full, 1,
     false, false, CR::box, false, 0.5625, TT::VHS, 215, false},
    {cover_type::zip_case, "ZIP Disc Case", print_layout_zip_case, TT::ZipDisc, PO::landscape, PC::whole, PP::full,
     0, false, false, CR::box, false, 0.125, TT::ZipDisc, 216, false},
    {cover_type::minidisc_label, "Mini-Disc Label", nullptr, std::nullopt, PO::landscape, PC::other, PP::any, 0,
     false, false, CR::box, false, -1, std::nullopt, 0, false},
}};

const std::array<case_type_info, 5> cases{{
    {"1 or 2 Disc Case", 1},
    {"3 Disc Case", 2},
    {"4 or 5 Disc Case", 3},
    {"6 or 7 Disc Case", 3},
    {case_logic_insert, 1},
}};

}  // namespace

const std::array<cover_type_info, cover_type_count>& cover_type_table() { return rows; }

const cover_type_info& cover_type_row(cover_type type) { return rows[size_t(type)]; }

const cover_type_info* find_cover_type(QStringView mode) {
    for (const cover_type_info& row : rows)
        if (mode == QLatin1String(row.mode)) return &row;
    return nullptr;
}

QString mode_text(cover_type type) { return QLatin1String(cover_type_row(type).mode); }

const std::array<case_type_info, 5>& case_type_table() { return cases; }

bool is_case_logic(QStringView case_type) { return case_type == QLatin1String(case_logic_insert); }

bool preview_refused(QStringView mode, QStringView case_type) {
    const cover_type_info* type = find_cover_type(mode);
    return type && type->has_case_types && is_case_logic(case_type);
}

int16_t mode_paper_class_of(QStringView mode, QStringView case_type) {
    const cover_type_info* row = find_cover_type(mode);
    if (!row) return 0;
    if (row->has_case_types)
        for (const case_type_info& c : cases)
            if (case_type == QLatin1String(c.name)) return c.paper_class;
    return row->paper_class;
}

std::optional<template_type> listed_template_family(QStringView mode) {
    const cover_type_info* row = find_cover_type(mode);
    return row ? row->listed_family : std::nullopt;
}

bool has_multi_print(QStringView mode) {
    const cover_type_info* row = find_cover_type(mode);
    return row && row->multi_print;
}

QString cover_type_name(QStringView mode) {
    const cover_type_info* row = find_cover_type(mode);
    const QString name = row && row->name_text ? get_text(row->name_text) : QString();
    return name.isEmpty() ? mode.toString() : name;
}

picture_class image_class_of(QStringView mode) {
    const cover_type_info* row = find_cover_type(mode);
    return row ? row->pictures : picture_class::other;
}

}  // namespace tarvex
