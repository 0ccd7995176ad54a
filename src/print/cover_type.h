#pragma once
#include "platform/print_surface.h"
#include "print/mod_print_layout.h"
#include "print/mod_templates.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// Every fact about a cover type in one table: the stored Mode text, how its
// pictures load, what it prints from, its layout, template family, page
// orientation, paper class and marks. Code asks the table; it never compares
// Mode texts of its own. The texts stay exactly as settings.dat stores them.
namespace tarvex {

enum class cover_type : int {
    dvd_full,
    dvd_split_front,
    dvd_split_back,
    dvd_text,
    dvd_no_fold_inlay,
    dvd_single_fold_inlay,
    disc_label,
    jewel_case,
    minidisc_case,
    vhs_full,
    zip_case,
    minidisc_label,  // only ever read from an old settings file: no menu, no layout
};
inline constexpr int cover_type_count = 12;

// How pictures load into the cover (the numbers are the stored picture class).
enum class picture_class : int16_t {
    whole = 0,       // one picture for the whole cover (img_full)
    two_parts = 1,   // left/front then right/back (img_left, img_right)
    text_cover = 2,  // the drawing of the caption box
    other = 3,       // takes no picture
};

// The pictures a cover prints from.
enum class printed_pictures { full, parts, drawing, any };

// Where the cut lines go.
enum class cut_rule {
    none,          // disc labels are round: no cut or fold lines at all
    box,           // along the placed cover's edges
    jewel_panels,  // around each of the two panels
};

struct cover_type_info {
    cover_type type;
    const char* mode;  // the Mode text
    layout_routine layout;  // null: the type cannot be printed
    std::optional<template_type> family;
    platform::PageOrientation orientation;
    picture_class pictures;
    printed_pictures prints;
    int16_t paper_class;        // smallest paper: 0 any, 1 letter, 2 A4, 3 legal; a DVD full cover's follows its case
    bool has_case_types;        // the DVD full cover comes in the case types of case_type_table()
    bool paper_from_template;   // the print window takes the paper of the chosen template
    cut_rule cuts;
    bool dvd_box;               // a DVD case insert: perforated DVD templates need no cut or fold lines
    double fold_half_spine;     // inches from the centre to each fold line; 0 one centre fold; < 0 none
    // The family whose templates the print window lists: the DVD text cover
    // offers the DVD list though no template is remembered for it.
    std::optional<template_type> listed_family;
    int16_t name_text;  // interface text of its name as its menu item shows it; 0: none
    // The main window has room beside the cover for the multi-print module's
    // list (and the download module's): elsewhere the list would lie beyond
    // the window's edge.
    bool multi_print;
};

const std::array<cover_type_info, cover_type_count>& cover_type_table();
const cover_type_info& cover_type_row(cover_type type);
// The row of a stored Mode text (compared exactly); null for an unknown text.
const cover_type_info* find_cover_type(QStringView mode);
QString mode_text(cover_type type);

// The case types of a DVD full cover and the paper class each needs.
struct case_type_info {
    const char* name;  // the Case_Type text
    int16_t paper_class;
};
const std::array<case_type_info, 5>& case_type_table();
inline constexpr const char* case_logic_insert = "Case Logic Insert";
bool is_case_logic(QStringView case_type);
// A Case Logic insert is printed in strips that the preview cannot show; the
// case type counts only for the DVD full cover it belongs to (one left over
// from an earlier DVD cover refuses nothing).
bool preview_refused(QStringView mode, QStringView case_type);

// The smallest paper class a cover type needs (0 for an unknown type; a DVD
// full cover in an unknown case needs letter).
int16_t mode_paper_class_of(QStringView mode, QStringView case_type);
// The template family the print window lists for a cover type; none for an unknown text.
std::optional<template_type> listed_template_family(QStringView mode);
// Whether a cover type has the multi-print module; false for an unknown text.
bool has_multi_print(QStringView mode);
// A cover type's name for the user: its menu item's text in the interface
// language (the stored Mode text when it has none).
QString cover_type_name(QStringView mode);
// The picture class of a cover type; `other` for an unknown text.
picture_class image_class_of(QStringView mode);

}  // namespace tarvex
