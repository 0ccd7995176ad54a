#pragma once
#include "print/cover_type.h"

#include <QString>
#include <array>
#include <optional>

class QAction;

// What the cover modes know of each cover type beside the print engine's
// table: the menu item that chooses it, whether choosing it starts from an
// empty cover, how the pictures of the cover type held before carry over to
// it, and what becomes of the reverse button.
namespace tarvex {

class frm_main;

// Group A (full DVD covers, disc label, jewel case) empties the cover when
// chosen and is what the download module serves; group B keeps what fits.
enum class mode_group { A, B };

// How the pictures the window holds come along to this cover type.
enum class carry_rule {
    full_picture,     // a whole picture stays whole; parts and text covers are emptied
    split_or_parts,   // a whole picture becomes the first part; parts stay in place
    parts,            // parts stay in place; anything else is emptied
    parts_if_loaded,  // as `parts`, but a part shows only when it holds a picture
    inlay,            // kept only from the other in-lay (or the same one again)
    text_cover,       // a fresh text cover on its stock picture, unless it is one already
};

// What the reverse button does afterwards. The button has no states of its
// own beyond being usable: it swaps the two parts of a two-part cover.
enum class reverse_button { off, on, unchanged };

struct mode_switch_info {
    cover_type type;
    carry_rule carry;
    std::optional<bool> two_part;  // two_part_mode afterwards; unset: unchanged
    reverse_button reverse;
    std::optional<cover_type> partner;  // the in-lay that hands its picture on
};

const mode_switch_info& mode_switch_row(cover_type type);

// A leaf item of the Cover Templates menu.
struct mode_menu_item {
    QAction* frm_main::*item;
    const char* name;
    cover_type type;
    int case_index;  // the case type it sets (a row of case_type_table()); -1 for other cover types
    mode_group group;
};

// The Case_Type an item sets; empty for the items of other cover types.
QString item_case_type(const mode_menu_item& item);

inline constexpr int mode_menu_item_count = 15;
// In the order of the menu.
const std::array<mode_menu_item, mode_menu_item_count>& mode_menu_items();

// The item that shows `mode` (with `case_type` for a DVD full cover); null for
// a text without one ("Mini-Disc Label", an unknown text, a DVD full cover in
// an unknown case).
const mode_menu_item* find_mode_item(QStringView mode, QStringView case_type);
// The paper class an item sets.
int16_t item_paper_class(const mode_menu_item& item);

}  // namespace tarvex
