/*
 * Checks the sizes, places and menu states, in twips, that choosing a cover mode gives the main
 * window. A table holds the expected figures, one mode and case type to a row, and expect_member
 * compares a finished layout with a row. It also needs the layout as it was before, since a mode
 * may leave values alone. Apart from the last test, which triggers a menu entry of the fixture's
 * window, the tests work on plain MainWindowLayout values; several apply two layouts in a row,
 * because what the first leaves can show through the second.
 */
#include "modes/mode_controls.h"
#include "modes/window_layout.h"
#include "modes_fixture.h"

#include <gtest/gtest.h>
#include <optional>

using namespace tarvex;
using namespace modes_testing;

namespace {

// expect_member reads full_w and left_w as switches: a zero skips that comparison. left_w stands
// for both halves, so a row that sets right_w without left_w would have its right half go
// unchecked.
struct Pictures {
    double full_w, full_h;    // 0: not set by the layout
    double left_w, left_h;
    double right_w, right_h;
};

// The Multi-Print entry: offered, or not (and also unchecked).
enum class Entry { available, unavailable, unavailable_unchecked };

// Rows fill this by position, so a field added or moved here must be added or moved in each row
// too. An unset optional is still checked: the control must keep the value it had before the
// layout ran.
struct Member {
    const char* mode;
    const char* case_type;
    std::optional<double> height;  // unset: the height the previous layout left
    // module_width applies while Multi-Print or the download module is on. In rows that clear the
    // flags the two widths are equal, as no module is left to make room for.
    double width, module_width;
    // Whether the layout switches off all three module flags: Multi-Print, the download module and
    // multi-upload.
    bool clears_flags;
    Pictures pictures;
    std::optional<double> pic_right_left;
    std::optional<double> covers_height;
    // Where the button goes, which is separate from whether it shows: the full cover rows place it
    // at 6120 and still expect it hidden. A row with reverse set to true must give a value here,
    // because expect_member dereferences it.
    std::optional<double> reverse_left;
    double print_left;
    std::optional<double> download_left;
    double probbar_left;  // design 5160 where the layout leaves it
    Entry multiprint;
    // Which controls show. reverse also decides whether its button is enabled, and text_entry
    // covers the font button, the caption box and the caption's label together.
    bool reverse, download, text_entry;
};

constexpr auto unset = std::nullopt;

// "no such case" carries the same figures as "1 or 2 Disc Case": a case type the layout does not
// know gets the standard full cover. Those two rows and "Case Logic Insert" are the ones that
// leave the height unset.
const Member members[] = {
    {"DVD Split Cover (Spline w/ Back)", "", 7530, 8910, 8910, true, {0, 0, 4500, 5803, 4100, 5803}, 4501, unset,
     6120, 7440, 8880, 5160, Entry::unavailable_unchecked, true, true, false},
    {"DVD Split Cover (Spline w/ Front)", "", 7530, 8910, 8910, true, {0, 0, 4100, 5803, 4500, 5803}, 4079, unset,
     6120, 7440, 8880, 5160, Entry::unavailable_unchecked, true, true, false},
    {"DVD Full Cover", "1 or 2 Disc Case", unset, 8910, 13200, false, {8595, 5803, 0, 0, 0, 0}, unset, 5415, 6120,
     7440, 8880, 5160, Entry::available, false, true, false},
    {"DVD Full Cover", "no such case", unset, 8910, 13200, false, {8595, 5803, 0, 0, 0, 0}, unset, 5415, 6120, 7440,
     8880, 5160, Entry::available, false, true, false},
    {"DVD Full Cover", "Case Logic Insert", unset, 8910, 13200, false, {8595, 5512, 0, 0, 0, 0}, unset, 5144, 6120,
     7440, 8880, 5160, Entry::available, false, true, false},
    {"DVD Full Cover", "3 Disc Case", 7294, 8910, 13200, false, {8595, 5533, 0, 0, 0, 0}, unset, 5145, 6120, 7440,
     8880, 5160, Entry::available, false, true, false},
    {"DVD Full Cover", "4 or 5 Disc Case", 7011, 8910, 13200, false, {8595, 5284, 0, 0, 0, 0}, unset, 4896, 6120,
     7440, 8880, 5160, Entry::available, false, true, false},
    {"DVD Full Cover", "6 or 7 Disc Case", 6728, 8910, 13200, false, {8595, 5000, 0, 0, 0, 0}, unset, 4613, 6120,
     7440, 8880, 5160, Entry::available, false, true, false},
    {"VHS Full Cover", "", 8197, 8910, 8910, true, {8595, 6471, 0, 0, 0, 0}, unset, 5415, 6120, 7440, 8880, 5160,
     Entry::unavailable, false, true, false},
    {"ZIP Disc Case", "", 5855, 8910, 8910, true, {8595, 4128, 0, 0, 0, 0}, unset, 5415, 6120, 7440, 8880, 5160,
     Entry::unavailable, false, true, false},
    {"Mini-Disc Case", "", 6677, 8910, 8910, true, {8595, 4950, 0, 0, 0, 0}, unset, 5415, 6120, 7440, 8880, 5160,
     Entry::unavailable, false, true, false},
    {"CD\\DVD Disc Label", "", 6100, 8600, 12442, false, {0, 0, 4000, 4000, 4000, 4000}, 4151, unset, 5572, 6892,
     9600, 3292, Entry::available, true, true, false},
    {"CD\\VCD Jewel Case", "", 6100, 9800, 13707, false, {0, 0, 4000, 4000, 5205, 4000}, 4201, unset, 6830, 8150,
     9600, 4550, Entry::available, true, true, false},
    {"DVD Text Cover", "", 7950, 8910, 8910, true, {0, 0, 0, 0, 0, 0}, unset, unset, 6120, 7440, 8880, 5160,
     Entry::unavailable_unchecked, false, false, true},
    {"DVD No Fold In-Lay", "", 7530, 8532, 8532, true, {8200, 5803, 0, 0, 0, 0}, unset, unset, unset, 7060, unset,
     5160, Entry::unavailable, false, false, false},
    {"DVD Single Fold In-Lay", "", 7530, 8532, 8532, true, {8200, 5803, 0, 0, 0, 0}, unset, unset, unset, 7060, unset,
     5160, Entry::unavailable, false, false, false},
};

// A layout that differs from every member where members set something, so
// that what a member leaves alone shows.
MainWindowLayout marked_layout() {
    // The marks only work while no row expects the same number. Check 9999, 1111 and 2222 against
    // the table when adding a row, or a value left alone could pass for one that was set.
    MainWindowLayout w = design_layout();
    w.set_window_height(9999);
    w.place(control::lst_covers).height = 1111;
    w.place(control::cmd_reverse).left = w.place(control::cmd_download).left = 2222;
    // Disabled but checked is a state no row ends in by setting both: an available entry has to be
    // enabled by the layout, and only an unavailable_unchecked one has to lose its mark.
    w.mnu_multiprint_enabled = false;
    w.mnu_multiprint_checked = true;
    return w;
}

// `before` must be the marked layout that `w` started from, since the fallbacks 1111 and 2222
// below are its marks. `module` says whether a module is still on after the layout ran, not
// whether one was on at the start.
void expect_member(const Member& m, const MainWindowLayout& before, const MainWindowLayout& w, bool module) {
    EXPECT_EQ(w.Height, m.height.value_or(before.Height));
    EXPECT_EQ(w.Width, module ? m.module_width : m.width);
    if (m.pictures.full_w > 0) {
        EXPECT_EQ(w.place(control::img_full).width, m.pictures.full_w);
        EXPECT_EQ(w.place(control::img_full).height, m.pictures.full_h);
    }
    if (m.pictures.left_w > 0) {
        EXPECT_EQ(w.place(control::img_left).width, m.pictures.left_w);
        EXPECT_EQ(w.place(control::img_left).height, m.pictures.left_h);
        EXPECT_EQ(w.place(control::img_right).width, m.pictures.right_w);
        EXPECT_EQ(w.place(control::img_right).height, m.pictures.right_h);
    }
    // marked_layout puts no mark on this box, so an unset value means it stays where the design
    // has it.
    EXPECT_EQ(w.place(control::pic_right).left, m.pic_right_left.value_or(before.place(control::pic_right).left));
    EXPECT_EQ(w.place(control::lst_covers).height, m.covers_height.value_or(1111));
    EXPECT_EQ(w.place(control::cmd_reverse).left, m.reverse_left.value_or(2222));
    EXPECT_EQ(w.place(control::cmd_print).left, m.print_left);
    EXPECT_EQ(w.place(control::cmd_download).left, m.download_left.value_or(2222));
    EXPECT_EQ(w.place(control::probbar_single).left, m.probbar_left);
    // The status line ends 300 short of the first visible button. The split cover shows Reverse at
    // 6120, giving 5820; the VHS cover hides it, so the line runs on towards Print at 7440, giving
    // 7140.
    EXPECT_EQ(w.place(control::lbl_status).width, (m.reverse ? *m.reverse_left : m.print_left) - 300);
    EXPECT_EQ(w.mnu_multiprint_enabled, m.multiprint == Entry::available);
    // The mark was set beforehand, so a layout that merely disables the entry must leave it
    // checked.
    EXPECT_EQ(w.mnu_multiprint_checked, m.multiprint != Entry::unavailable_unchecked);
    EXPECT_EQ(w[control::cmd_reverse].visible, m.reverse);
    EXPECT_EQ(w[control::cmd_reverse].enabled, m.reverse);
    EXPECT_EQ(w[control::cmd_download].visible, m.download);
    for (control c : {control::cmd_font, control::txt_caption, control::lbl_txtcaption})
        EXPECT_EQ(w[c].visible, m.text_entry) << control_name(c);
    // The status bar keeps to the bottom of the client area.
    EXPECT_EQ(w.place(control::stbar1).top, w.Height - 690 - 555);
    // Follows the width actually reached: the disc label's bar is 8480 wide at 8600, and 12322
    // when a module widens the window to 12442.
    EXPECT_EQ(w.place(control::stbar1).width, w.Width - 120);
}

using WindowLayout = ModesTest;

}  // namespace

TEST_F(WindowLayout, EveryMemberWithAndWithoutAModule) {
    for (const Member& m : members) {
        for (const ModuleFlags start : {ModuleFlags{}, ModuleFlags{true, false, false}, ModuleFlags{false, true, false},
                                        ModuleFlags{true, true, false}, ModuleFlags{true, false, true}}) {
            // Multi-upload is not counted: it widens nothing by itself and appears in the starts
            // only together with another flag.
            const bool module = start.multi_print_on || start.download_module_on;
            SCOPED_TRACE(std::string(m.mode) + " / " + m.case_type + (module ? " with a module" : ""));
            const MainWindowLayout before = marked_layout();
            MainWindowLayout w = before;
            // The layout changes its flags in place, so `start` stays untouched for the
            // comparisons below.
            ModuleFlags f = start;
            const bool turned_off = set_mode_layout(w, f, QString::fromLatin1(m.mode), QString::fromLatin1(m.case_type));
            // A layout that clears the flags must come out at its plain width even when a module
            // was on at the start.
            expect_member(m, before, w, module && !m.clears_flags);
            EXPECT_EQ(f.multi_print_on, start.multi_print_on && !m.clears_flags);
            EXPECT_EQ(f.download_module_on, start.download_module_on && !m.clears_flags);
            EXPECT_EQ(f.multi_upload_on, start.multi_upload_on && !m.clears_flags);
            // The result reports the download module alone: clearing Multi-Print while the
            // download module was already off must return false.
            EXPECT_EQ(turned_off, start.download_module_on && m.clears_flags);
        }
    }
}

// Multi-Print is offered where the cover type has it, and those are the types
// whose window widens for a module's list: the in-lays offered it with no room
// for the list, which then lay beyond the window's edge. The disc label and
// the jewel case offer it whatever type came before.
TEST_F(WindowLayout, MultiPrintIsOfferedWhereTheWindowHasRoomForItsList) {
    for (const Member& m : members) {
        SCOPED_TRACE(m.mode);
        // Ties the menu rule to the table's widths: 13200 against 8910 for the full cover means
        // offered, 8532 against 8532 for an in-lay means not.
        EXPECT_EQ(has_multi_print(QString::fromLatin1(m.mode)), m.module_width > m.width);
        // The first two leave the entry disabled and the last leaves it enabled, so a layout that
        // forgot to set it would fail after one of them.
        for (const char* before : {"VHS Full Cover", "DVD Text Cover", "DVD Full Cover"}) {
            MainWindowLayout w = design_layout();
            ModuleFlags f;
            set_mode_layout(w, f, QString::fromLatin1(before), u"");
            set_mode_layout(w, f, QString::fromLatin1(m.mode), QString::fromLatin1(m.case_type));
            EXPECT_EQ(w.mnu_multiprint_enabled, has_multi_print(QString::fromLatin1(m.mode))) << before;
        }
    }
}

// The DVD full cover keeps the height the previous layout left, but never so
// little that the status bar hides the lower part of its cover.
TEST_F(WindowLayout, AFullCoverAfterAShorterLayoutStillShowsItsWholeCover) {
    for (const char* case_type : {"1 or 2 Disc Case", "Case Logic Insert"}) {
        SCOPED_TRACE(case_type);
        for (const char* before : {"CD\\DVD Disc Label", "VHS Full Cover"}) {
            MainWindowLayout w = design_layout();
            ModuleFlags f;
            set_mode_layout(w, f, QString::fromLatin1(before), u"");
            // Read before the second call, which may overwrite it.
            const double previous_height = w.Height;
            set_mode_layout(w, f, u"DVD Full Cover"_qs, QString::fromLatin1(case_type));
            const platform::TwipsRect cover = w.place(control::pic_full);
            // At the disc label's height of 6100 the bar would sit at 6100 - 690 - 555 = 4855,
            // above the foot of a cover 5803 high, so the window has to grow here.
            EXPECT_GE(w.place(control::stbar1).top, cover.top + w.place(control::img_full).height) << before;
            // After the disc label (6100) the height must change, so only the VHS cover's 8197 is
            // expected to be kept exactly.
            if (previous_height >= 7530) { EXPECT_EQ(w.Height, previous_height) << before; }
        }
    }
}

// Whatever layout came before, each picture box is as large as its picture, so
// the picture shows whole: after the disc label a split cover's parts were cut,
// and the VHS cover always lost its lower part; the status line was cut too.
TEST_F(WindowLayout, EachBoxShowsItsWholePictureWhateverCameBefore) {
    const std::pair<const char*, const char*> modes[] = {
        {"CD\\DVD Disc Label", ""},     {"CD\\VCD Jewel Case", ""},
        {"DVD Split Cover (Spline w/ Back)", ""}, {"DVD Split Cover (Spline w/ Front)", ""},
        {"VHS Full Cover", ""},         {"DVD Full Cover", "1 or 2 Disc Case"},
        {"DVD Full Cover", "Case Logic Insert"}, {"ZIP Disc Case", ""},
    };
    // All 64 ordered pairs run, each mode after itself included.
    for (const auto& [before, before_case] : modes) {
        for (const auto& [mode, case_type] : modes) {
            SCOPED_TRACE(std::string(before) + " then " + mode + " " + case_type);
            MainWindowLayout w = design_layout();
            ModuleFlags f;
            set_mode_layout(w, f, QString::fromLatin1(before), QString::fromLatin1(before_case));
            set_mode_layout(w, f, QString::fromLatin1(mode), QString::fromLatin1(case_type));
            // So does the status line: as wide as after a fresh start.
            MainWindowLayout fresh = design_layout();
            ModuleFlags fresh_flags;
            set_mode_layout(fresh, fresh_flags, QString::fromLatin1(mode), QString::fromLatin1(case_type));
            EXPECT_EQ(w.place(control::lbl_status).width, fresh.place(control::lbl_status).width);
            // All three boxes are compared even when the mode uses only some of them, so a box
            // left over from the earlier layout, or from the design, must match its picture too.
            for (const auto& [box, picture] : {std::pair{control::pic_full, control::img_full},
                                               std::pair{control::pic_left, control::img_left},
                                               std::pair{control::pic_right, control::img_right}}) {
                EXPECT_EQ(w.place(box).width, w.place(picture).width) << control_name(box);
                EXPECT_EQ(w.place(box).height, w.place(picture).height) << control_name(box);
            }
        }
    }
}

// Calls two layout functions directly instead of going through a mode name. The text area ends at
// 495 + 5780 = 6275, clear of the status bar, which the table's height of 7950 puts at 6705.
TEST_F(WindowLayout, TextCoverAreaAndSplitBoxes) {
    MainWindowLayout w = design_layout();
    ModuleFlags f;
    window_layout_dvd_text(w, f);
    const platform::TwipsRect text = w.place(control::picX);
    EXPECT_EQ(std::vector<double>({text.left, text.top, text.width, text.height}),
              std::vector<double>({135, 495, 8565, 5780}));
    // The jewel case's part boxes take their pictures' sizes.
    window_layout_jewel_case(w, f);
    EXPECT_EQ(w.place(control::pic_right).width, 5205);
    EXPECT_EQ(w.place(control::pic_left).height, 4000);
}

// Names must match exactly: "dvd full cover" differs from a known mode only in its capitals and
// still finds no layout. Size and flags then stay as they were, and the miss is logged.
TEST_F(WindowLayout, ModesWithoutALayoutOnlyPlaceTheOutline) {
    for (const char* mode : {"Mini-Disc Label", "dvd full cover", ""}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(choose_window_layout(QString::fromLatin1(mode), u""), nullptr);
        MainWindowLayout w = marked_layout();
        const MainWindowLayout before = w;
        ModuleFlags f{true, true, false};
        // Emptied on each pass, so the count of one below belongs to this call alone.
        tarvex::reset_log();
        set_mode_layout(w, f, QString::fromLatin1(mode), u"");
        EXPECT_EQ(w.Height, before.Height);
        EXPECT_EQ(w.Width, before.Width);
        EXPECT_TRUE(f.download_module_on);
        EXPECT_EQ(log_lines_with(QStringLiteral("T1007")).size(), 1);
    }
}

// The window follows the layout, and a layout that turns the download module
// off takes the section's check mark with it.
TEST_F(WindowLayout, TheWindowFollowsAndTheSectionMarkGoes) {
    // Both the setting and the mark have to be on before the trigger, or finding them off
    // afterwards would prove nothing. The sizes expected below are those of the VHS row in the
    // table.
    program_settings().download_module_on = true;
    window->mnu_down_dtype[0]->setChecked(true);
    window->mnu_mode_vhs_full->trigger();
    EXPECT_FALSE(program_settings().download_module_on);
    EXPECT_FALSE(window->mnu_down_dtype[0]->isChecked());
    EXPECT_EQ(window->window_width_twips(), 8910);
    EXPECT_EQ(window->window_height_twips(), 8197);
    EXPECT_EQ(platform::twips_place(window->img_full).height, 6471);
    EXPECT_FALSE(window->mnu_multiprint->isEnabled());
    EXPECT_FALSE(shown(window->cmd_reverse));
}
