/*
 * Holds the two constant tables behind the cover modes and the lookups on them. One tells how
 * pictures and the reverse button behave on a switch to a cover type and is indexed by the enum
 * value; the other lists the menu items and is searched by type and case. Settings texts become a
 * cover_type through find_cover_type before either is used.
 */
#include "modes/mode_table.h"
#include "shell/frm_main.h"

namespace tarvex {

namespace {

using CT = cover_type;
using CR = carry_rule;
using RB = reverse_button;

// One row per cover type, in enum order.
const std::array<mode_switch_info, cover_type_count> switch_rows{{
    {CT::dvd_full, CR::full_picture, false, RB::off, std::nullopt},
    {CT::dvd_split_front, CR::split_or_parts, true, RB::on, std::nullopt},
    {CT::dvd_split_back, CR::split_or_parts, true, RB::on, std::nullopt},
    {CT::dvd_text, CR::text_cover, std::nullopt, RB::off, std::nullopt},
    {CT::dvd_no_fold_inlay, CR::inlay, std::nullopt, RB::off, CT::dvd_single_fold_inlay},
    {CT::dvd_single_fold_inlay, CR::inlay, std::nullopt, RB::off, CT::dvd_no_fold_inlay},
    {CT::disc_label, CR::parts_if_loaded, true, RB::on, std::nullopt},
    {CT::jewel_case, CR::parts, true, RB::on, std::nullopt},
    {CT::minidisc_case, CR::full_picture, false, RB::unchanged, std::nullopt},
    {CT::vhs_full, CR::full_picture, false, RB::off, std::nullopt},
    {CT::zip_case, CR::full_picture, false, RB::unchanged, std::nullopt},
    {CT::minidisc_label, CR::split_or_parts, true, RB::on, std::nullopt},
}};

constexpr mode_group A = mode_group::A;
constexpr mode_group B = mode_group::B;

// case_index counts rows of case_type_table(), so a change of order there must be followed here.
// The full DVD cover is the one type with several items; minidisc_label has none, which is why its
// lookup gives null.
const std::array<mode_menu_item, mode_menu_item_count> items{{
    {&frm_main::mnu_mode_disc, "mnu_mode_disc", CT::disc_label, -1, A},
    {&frm_main::mnu_mode_jewel, "mnu_mode_jewel", CT::jewel_case, -1, A},
    {&frm_main::mnu_mode_case_1, "mnu_mode_case_1", CT::dvd_full, 0, A},
    {&frm_main::mnu_mode_case_3, "mnu_mode_case_3", CT::dvd_full, 1, A},
    {&frm_main::mnu_mode_case_5, "mnu_mode_case_5", CT::dvd_full, 2, A},
    {&frm_main::mnu_mode_case_7, "mnu_mode_case_7", CT::dvd_full, 3, A},
    {&frm_main::mnu_mode_case_logic, "mnu_mode_case_logic", CT::dvd_full, 4, A},
    {&frm_main::mnu_mode_dvd_no_fold, "mnu_mode_dvd_no_fold", CT::dvd_no_fold_inlay, -1, B},
    {&frm_main::mnu_mode_dvd_single_fold, "mnu_mode_dvd_single_fold", CT::dvd_single_fold_inlay, -1, B},
    {&frm_main::mnu_mode_dvd_back, "mnu_mode_dvd_back", CT::dvd_split_back, -1, B},
    {&frm_main::mnu_mode_dvd_front, "mnu_mode_dvd_front", CT::dvd_split_front, -1, B},
    {&frm_main::mnu_dvd_text, "mnu_dvd_text", CT::dvd_text, -1, B},
    {&frm_main::mnu_mode_mini_case, "mnu_mode_mini_case", CT::minidisc_case, -1, B},
    {&frm_main::mnu_mode_vhs_full, "mnu_mode_vhs_full", CT::vhs_full, -1, B},
    {&frm_main::mnu_mode_zip_case, "mnu_mode_zip_case", CT::zip_case, -1, B},
}};

}  // namespace

// The enum value is the index and the row's own type is not compared, so a row out of order would
// hand one cover type the rules of another.
const mode_switch_info& mode_switch_row(cover_type type) { return switch_rows[size_t(type)]; }

const std::array<mode_menu_item, mode_menu_item_count>& mode_menu_items() { return items; }

// For a type without case types the first row of that type wins and case_type is ignored. For a
// full DVD cover the case text must match too: the text of case row 2 passes over two items and
// returns mnu_mode_case_5. The pointer leads into the static table, so callers may keep it.
const mode_menu_item* find_mode_item(QStringView mode, QStringView case_type) {
    const cover_type_info* row = find_cover_type(mode);
    if (!row) return nullptr;
    for (const mode_menu_item& item : items) {
        if (item.type != row->type) continue;
        if (item.case_index < 0 || case_type == item_case_type(item)) return &item;
    }
    return nullptr;
}

// The test comes before the cast, since -1 as size_t would index far beyond the table.
QString item_case_type(const mode_menu_item& item) {
    return item.case_index < 0 ? QString() : QLatin1String(case_type_table()[size_t(item.case_index)].name);
}

// Works from the item alone, not from the settings, so a leftover Case_Type cannot affect the
// paper class of another cover type.
int16_t item_paper_class(const mode_menu_item& item) {
    return mode_paper_class_of(mode_text(item.type), item_case_type(item));
}

}  // namespace tarvex
