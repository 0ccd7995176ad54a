/*
 * Answers the preview's questions about one cover type: how the page lies, which paper and
 * template it shows, and how large its window is. Two family lookups steer most answers: one
 * yields a family just for portrait types, whose paper comes from the template; the other yields
 * one while a saved paper applies. Nothing is cached here, so each call reflects the current
 * settings.
 */
#include "print/mod_preview.h"
#include "foundation/mod_settings.h"
#include "print/cover_type.h"
#include "print/mod_printer_setup.h"
#include "print/mod_templates.h"
#include "print/paper_names.h"

namespace tarvex {

namespace {

// Portrait cover types show the paper of their chosen template.
std::optional<template_type> fixed_paper_family(const QString& mode) {
    // An unknown cover type gets no family, so it previews lying down.
    const cover_type_info* type = find_cover_type(mode);
    if (!type || type->orientation != platform::PageOrientation::portrait) return std::nullopt;
    return type->family;
}

}  // namespace

bool preview_is_portrait(const QString& mode) { return fixed_paper_family(mode).has_value(); }

std::optional<QSizeF> preview_page_size(int16_t paper_code, bool portrait) {
    struct Box {
        int16_t code;
        double width, height;  // portrait
    };
    static constexpr Box boxes[] = {
        {1, 4250, 5500}, {5, 4250, 7000}, {8, 4950, 7000}, {9, 4250, 6010}, {11, 2995, 4250}, {17, 4529, 7000},
    };
    // Landscape swaps the sides: code 9 gives 4250 by 6010 upright and 6010 by 4250 lying.
    for (const Box& b : boxes)
        if (b.code == paper_code) return portrait ? QSizeF(b.width, b.height) : QSizeF(b.height, b.width);
    return std::nullopt;
}

PreviewWindowGeometry preview_window_geometry(const QSizeF& page) {
    // A 4250 by 5500 page gives a window of 4730 by 7020 with the close button at 3240, 6120.
    PreviewWindowGeometry g;
    g.width = page.width() + 480;
    g.height = page.height() + 1520;
    g.close_left = g.width - 1490;
    g.close_top = g.height - 900;
    return g;
}

QString preview_template_paper(const QString& mode) {
    const auto family = fixed_paper_family(mode);
    if (!family) return {};
    const QString wanted = remembered_template_setting(*family);
    const int count = template_count(*family);
    // Rows count from 1. The search stops at the last row without comparing it, so with three rows
    // and no match row 3 is used.
    int row = 1;
    while (row < count && template_row_record(*family, row).Template_Name != wanted) ++row;
    return template_row_record(*family, row).Paper_Size;
}

QString preview_inlay_template(const QString& mode) {
    if (family_of_cover_type(mode) != template_type::Inlay || !find_template(template_type::Inlay, mode)) return {};
    return mode;
}

QString preview_template_caption(const QString& mode) {
    // An in-lay template named after the cover type wins over the remembered one.
    if (QString inlay = preview_inlay_template(mode); !inlay.isEmpty()) return inlay;
    if (const auto family = fixed_paper_family(mode)) return remembered_template_setting(*family);
    const auto family = family_of_cover_type(mode);
    const QString name = family ? remembered_template_setting(*family) : QString();
    return name.isEmpty() ? QStringLiteral("Generic") : name;
}

namespace {

// The family whose saved paper the next print takes (see apply_saved_paper).
std::optional<template_type> saved_paper_family(const QString& mode) {
    const auto family = family_of_cover_type(mode);
    if (!family || !program_settings().Save_Printer) return std::nullopt;
    // Both names must be set already.
    if (remembered_template_setting(*family).isEmpty() || remembered_paper_setting(*family).isEmpty())
        return std::nullopt;
    return family;
}

}  // namespace

QString preview_start_paper(const QString& mode) {
    if (const auto family = saved_paper_family(mode)) return remembered_paper_setting(*family);
    return paper_name_for_code(program_settings().paper_code);
}

void use_preview_paper(const QString& mode, const QString& paper) {
    // The same test as in preview_start_paper, so the choice is written where the next start reads
    // it.
    if (const auto family = saved_paper_family(mode)) remembered_paper_setting(*family) = paper;
    program_settings().paper_code = paper_code_for_name(paper);
}

}  // namespace tarvex
