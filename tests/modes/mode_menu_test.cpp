/*
 * Drives the cover type menu of the main window and checks what each choice does to the settings,
 * the check marks, the buttons and the pictures held. Two tables carry the larger tests: each row
 * of leaves is chosen from four start states, and each row of startups is stored and then read by
 * set_startup_mode. The settings, the cover state and the mode state are shared through free
 * functions, so one pass of a loop leaves its values to the next, and start() has to bring the
 * window to a known state first. Where log lines are counted, the log is emptied before the action
 * so that the lines found belong to it alone.
 */
#include "modes_fixture.h"

using namespace tarvex;
using namespace modes_testing;

namespace {

// What became of the pictures of the cover that the window held.
enum class Kept {
    full,   // the whole picture stays whole
    split,  // the whole picture is the left part; the right part waits for the next picture
    parts,  // both parts in place
    text,   // a text cover: the stock picture, nothing drawn yet
    drawn,  // the text cover as it was drawn
    clear,  // nothing
};

// The cover the window holds before the item is chosen.
enum class Start { whole, parts, text, other };

// The test compares with on alone, so off and unchanged both expect a button that is disabled and
// hidden; the table keeps them apart to tell how the button gets there.
enum class ReverseBox { off, on, unchanged };

// One menu item and the state expected after choosing it. In the rows below image_class is 0 for a
// whole cover, 1 for a two-part cover and 2 for a text cover.
struct Leaf {
    const char* item;
    const char* mode;
    const char* case_type;  // null: left as it was
    int paper_class;
    int image_class;
    // For -1 the expected value is the one read just before the item is chosen, so such a row
    // passes with either value as long as the choice does not touch it.
    int two_part;  // 0 false, 1 true, -1 unchanged
    ReverseBox reverse;
    // The order of the four entries must match Start and start_names, because a plain number from
    // 0 to 3 indexes all of them.
    Kept from[4];  // by Start
};

// Short names keep the four outcomes of a row side by side in the table.
constexpr Kept F = Kept::full, S = Kept::split, P = Kept::parts, T = Kept::text, D = Kept::drawn, C = Kept::clear;

// Read the last column across the start states. For mnu_mode_dvd_back, {S, P, C, C} means that a
// whole VHS picture becomes the left part, the two parts of a jewel case stay, and a text cover or
// a Mini-Disc Label leaves nothing. The disc, jewel and full cover case items clear the cover from
// every start, even a jewel case chosen from a jewel case.
const Leaf leaves[] = {
    {"mnu_mode_disc", "CD\\DVD Disc Label", nullptr, 0, 1, 1, ReverseBox::on, {C, C, C, C}},
    {"mnu_mode_jewel", "CD\\VCD Jewel Case", nullptr, 1, 1, 1, ReverseBox::on, {C, C, C, C}},
    {"mnu_mode_case_1", "DVD Full Cover", "1 or 2 Disc Case", 1, 0, 0, ReverseBox::off, {C, C, C, C}},
    {"mnu_mode_case_3", "DVD Full Cover", "3 Disc Case", 2, 0, 0, ReverseBox::off, {C, C, C, C}},
    {"mnu_mode_case_5", "DVD Full Cover", "4 or 5 Disc Case", 3, 0, 0, ReverseBox::off, {C, C, C, C}},
    {"mnu_mode_case_7", "DVD Full Cover", "6 or 7 Disc Case", 3, 0, 0, ReverseBox::off, {C, C, C, C}},
    {"mnu_mode_case_logic", "DVD Full Cover", "Case Logic Insert", 1, 0, 0, ReverseBox::off, {C, C, C, C}},
    {"mnu_mode_dvd_no_fold", "DVD No Fold In-Lay", nullptr, 0, 0, -1, ReverseBox::off, {C, C, C, C}},
    {"mnu_mode_dvd_single_fold", "DVD Single Fold In-Lay", nullptr, 1, 0, -1, ReverseBox::off, {C, C, C, C}},
    {"mnu_mode_dvd_back", "DVD Split Cover (Spline w/ Back)", nullptr, 1, 1, 1, ReverseBox::on, {S, P, C, C}},
    {"mnu_mode_dvd_front", "DVD Split Cover (Spline w/ Front)", nullptr, 1, 1, 1, ReverseBox::on, {S, P, C, C}},
    {"mnu_dvd_text", "DVD Text Cover", nullptr, 1, 2, -1, ReverseBox::off, {T, T, D, T}},
    {"mnu_mode_mini_case", "Mini-Disc Case", nullptr, 0, 0, 0, ReverseBox::unchanged, {F, C, C, C}},
    {"mnu_mode_vhs_full", "VHS Full Cover", nullptr, 1, 0, 0, ReverseBox::off, {F, C, C, C}},
    {"mnu_mode_zip_case", "ZIP Disc Case", nullptr, 0, 0, 0, ReverseBox::unchanged, {F, C, C, C}},
};

// Indexed like Start; used only to name the failing combination in the trace.
const char* const start_names[] = {"whole picture (VHS)", "two parts (jewel case)", "text cover", "Mini-Disc Label"};

class ModeMenu : public ModesTest {
protected:
    // Puts the window into a start state by the menus, then marks the
    // settings and menus the choice may or may not change.
    QString start(Start from) {
        switch (from) {
        case Start::whole:
            // The cover type is chosen before the picture is opened, because the type decides
            // which slot the picture goes into. Red marks the whole picture here.
            window->mnu_mode_vhs_full->trigger();
            open_new(QStringLiteral("whole.jpg"), red);
            break;
        case Start::parts:
            // An empty two-part cover takes the right part first.
            window->mnu_mode_jewel->trigger();
            // Blue ends up on the right and red on the left, so the later colour checks can tell
            // which part went where.
            open_new(QStringLiteral("right.jpg"), blue);
            open_new(QStringLiteral("left.jpg"), red);
            break;
        case Start::text:
            window->mnu_dvd_text->trigger();
            // The caption makes the drawing differ from a fresh text cover. Without it, a drawing
            // that was kept and one that was started anew would look the same to the test.
            window->txt_caption->setText(QStringLiteral("MY TITLE"));
            window->cmd_font->click();
            break;
        case Start::other:
            // Held since the window was loaded: applying the settings empties it.
            program_settings().Mode = QStringLiteral("Mini-Disc Label");
            // No menu item stands for Mini-Disc Label, as its row in startups shows, so this state
            // is reached by writing Mode and applying it.
            apply_settings();
            apply_settings();
            break;
        }
        ProgramSettings& s = program_settings();
        // From here on the values are markers. A row with a null case_type must leave this one
        // alone, while the full cover items replace it with their own.
        s.Case_Type = QStringLiteral("3 Disc Case");
        s.Save_Printer = true;
        s.download_module_on = true;
        window->mnu_down_jtype[1]->setChecked(true);
        // No row expects 9, so a choice that fails to set the paper class cannot pass by luck.
        cover_state().mode_paper_class = 9;
        // Reaching the start state writes log lines of its own, and the test expects exactly one
        // T1003 line from the choice itself.
        reset_log();
        // The caller needs the cover type in use before the choice, because some settings survive
        // only when the same type is chosen again.
        return s.Mode;
    }
};

TEST_F(ModeMenu, EveryLeafFromEveryPictureClass) {
    // The stock picture has to be taken before the loop, since the text start state draws a
    // caption over it.
    window->mnu_dvd_text->trigger();
    const QImage fresh_text_cover = cover_state().pictures.picX;
    ASSERT_FALSE(fresh_text_cover.isNull());
    for (const Leaf& leaf : leaves) {
        for (int from = 0; from < 4; ++from) {
            SCOPED_TRACE(std::string(leaf.item) + " from " + start_names[from]);
            const QString start_mode = start(Start(from));
            // Both values are read between start() and the trigger, because start() changes them
            // too.
            const bool two_part_before = mode_state().two_part_mode;
            const QImage drawing_before = cover_state().pictures.picX;

            // Items are looked up by object name, so renaming an action in the window means
            // changing its row in the table. The ASSERT stops before a null action is triggered.
            QAction* item = window->findChild<QAction*>(QLatin1String(leaf.item));
            ASSERT_NE(item, nullptr);
            item->trigger();

            const ProgramSettings& s = program_settings();
            const CoverState& c = cover_state();
            const QString case_type = leaf.case_type ? QLatin1String(leaf.case_type) : QStringLiteral("3 Disc Case");
            EXPECT_EQ(s.Mode, QLatin1String(leaf.mode));
            EXPECT_EQ(s.Case_Type, case_type);
            // The comparison is with a list of one, so it also proves that the item checked before
            // has lost its mark.
            EXPECT_EQ(checked_mode_items(), QStringList{QLatin1String(leaf.item)});
            EXPECT_EQ(c.mode_paper_class, leaf.paper_class);
            EXPECT_EQ(int(c.image_class), leaf.image_class);
            EXPECT_EQ(mode_state().applied_mode, QLatin1String(leaf.mode));
            // start() set this to true. It survives only if the chosen type was already in use,
            // for example mnu_mode_vhs_full from the whole VHS picture; any other change of type
            // turns it off.
            EXPECT_EQ(s.Save_Printer, start_mode == QLatin1String(leaf.mode));
            if (leaf.two_part >= 0)
                EXPECT_EQ(mode_state().two_part_mode, leaf.two_part == 1);
            else
                EXPECT_EQ(mode_state().two_part_mode, two_part_before);
            // The switch leaves the button of the Mini-Disc and ZIP cases as it was;
            // their layouts, which follow, hide it.
            const bool reverse = leaf.reverse == ReverseBox::on;
            EXPECT_EQ(window->cmd_reverse->isEnabled(), reverse);
            EXPECT_EQ(shown(window->cmd_reverse), reverse);
            // The caption box and the font button belong to text covers alone, so they must be
            // hidden again after leaving one.
            const bool text_entry = leaf.image_class == 2;
            EXPECT_EQ(shown(window->txt_caption), text_entry);
            EXPECT_EQ(shown(window->cmd_font), text_entry);

            // Group A changes of cover type switch the download module off; the
            // layouts of the rest serve no download module and switch it off too,
            // with the section's check mark.
            const bool group_a = QByteArray(leaf.item) == "mnu_mode_disc" || QByteArray(leaf.item) == "mnu_mode_jewel" ||
                                 QByteArray(leaf.item).startsWith("mnu_mode_case_");
            // From the jewel case start, mnu_mode_jewel keeps the module on, while mnu_mode_disc
            // turns it off. From the VHS start, mnu_mode_vhs_full turns it off although the type
            // stays the same, because it is not in group A.
            const bool module_off = !group_a || start_mode != QLatin1String(leaf.mode);
            EXPECT_EQ(s.download_module_on, !module_off);
            EXPECT_EQ(window->mnu_down_jtype[1]->isChecked(), !module_off);

            // The case type is logged even for covers that have none of their own, so a VHS cover
            // gives T1003:  "VHS Full Cover" "3 Disc Case". Choosing the type already in use logs
            // the line as well.
            QString line = QStringLiteral("T1003:  \"%1\"").arg(QLatin1String(leaf.mode));
            line += QStringLiteral(" \"%1\"").arg(case_type);
            EXPECT_EQ(log_lines_with(QStringLiteral("T1003")), QStringList{line});

            const Kept kept = leaf.from[from];
            const QString left = colour_of(c.pictures.img_left);
            const QString right = colour_of(c.pictures.img_right);
            const QString full = colour_of(c.pictures.img_full);
            switch (kept) {
            case Kept::full:
                EXPECT_EQ(full, "red");
                EXPECT_TRUE(shown(window->pic_full));
                EXPECT_FALSE(shown(window->pic_left) || shown(window->pic_right) || shown(window->picX));
                // The number of the part the next opened picture goes into: 1 is the left part, 2
                // the right.
                EXPECT_EQ(c.next_part, 1);
                break;
            case Kept::split:
                // The red picture has moved out of the whole slot into the left one; it must not
                // be held in both.
                EXPECT_EQ(QStringList({full, left, right}), QStringList({"none", "red", "none"}));
                EXPECT_TRUE(shown(window->pic_left));
                EXPECT_FALSE(shown(window->pic_right) || shown(window->pic_full));
                EXPECT_EQ(c.next_part, 2);
                break;
            case Kept::parts:
                EXPECT_EQ(QStringList({full, left, right}), QStringList({"none", "red", "blue"}));
                EXPECT_TRUE(shown(window->pic_left) && shown(window->pic_right));
                EXPECT_EQ(c.next_part, 1);
                break;
            case Kept::text:
            // Both outcomes show only the drawing box and differ just in the picture it must hold.
            case Kept::drawn:
                EXPECT_EQ(QStringList({full, left, right}), QStringList({"none", "none", "none"}));
                EXPECT_TRUE(shown(window->picX));
                EXPECT_FALSE(shown(window->pic_full) || shown(window->pic_left) || shown(window->pic_right));
                ASSERT_FALSE(c.pictures.picX.isNull());
                // A drawn cover must equal the picture read before the choice, with its caption;
                // any other start must give the stock picture without one.
                EXPECT_EQ(c.pictures.picX, kept == Kept::drawn ? drawing_before : fresh_text_cover);
                break;
            case Kept::clear:
                EXPECT_EQ(QStringList({full, left, right}), QStringList({"none", "none", "none"}));
                EXPECT_FALSE(shown(window->pic_full) || shown(window->pic_left) || shown(window->pic_right));
                EXPECT_TRUE(c.picture_path_1.isEmpty() && c.picture_path_2.isEmpty());
                break;
            }
            // The whole picture and the left part both keep their path in picture_path_1, so one
            // check serves all three outcomes.
            if (kept == Kept::full || kept == Kept::split || kept == Kept::parts) {
                EXPECT_FALSE(c.picture_path_1.isEmpty());
            }
        }
    }
}

// Choosing the item of the cover type in use again: a group A item still
// empties the cover but keeps the download module; a group B item keeps the picture.
TEST_F(ModeMenu, TheSameItemAgain) {
    window->mnu_mode_jewel->trigger();
    open_new(QStringLiteral("a.jpg"), red);
    // The first choice of the jewel case was a change of type and turned the module off, so it is
    // turned on again here, just before the second choice.
    program_settings().download_module_on = true;
    window->mnu_down_jtype[2]->setChecked(true);
    window->mnu_mode_jewel->trigger();
    EXPECT_TRUE(cover_state().pictures.img_left.isNull());
    EXPECT_TRUE(program_settings().download_module_on);
    EXPECT_TRUE(window->mnu_down_jtype[2]->isChecked());
    EXPECT_EQ(checked_mode_items(), QStringList{"mnu_mode_jewel"});

    // The counterpart from group B: the second trigger must leave the whole picture in place.
    window->mnu_mode_vhs_full->trigger();
    open_new(QStringLiteral("b.jpg"), red);
    window->mnu_mode_vhs_full->trigger();
    EXPECT_EQ(colour_of(cover_state().pictures.img_full), "red");
    EXPECT_EQ(checked_mode_items(), QStringList{"mnu_mode_vhs_full"});
}

// Cover Templates lists the cover types in this order; DVD Full Cover and DVD Split
// Cover open sub-menus and are never checked themselves.
TEST_F(ModeMenu, AtStartExactlyTheSavedItemIsChecked) {
    // The fixture's settings hold a DVD full cover in a 1 or 2 disc case, which has paper class 1
    // in the leaves table too.
    EXPECT_EQ(checked_mode_items(), QStringList{"mnu_mode_case_1"});
    EXPECT_EQ(cover_state().mode_paper_class, 1);
    QStringList order;
    // An entry that opens a sub-menu is listed by the name of its menu, a plain item by the name
    // of its action.
    for (QAction* a : window->mnu_templates->actions())
        order << (a->menu() ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(order, QStringList({"mnu_mode_disc", "mnu_mode_jewel", "mnu_mode_dvd_full", "mnu_mode_dvd_no_fold",
                                  "mnu_mode_dvd_single_fold", "mnu_mode_dvd_split", "mnu_dvd_text",
                                  "mnu_mode_mini_case", "mnu_mode_vhs_full", "mnu_mode_zip_case"}));
}

// A pair of stored settings and what set_startup_mode must make of it.
struct Startup {
    const char* mode;
    const char* case_type;
    const char* checked;  // "" none
    const char* case_after;
    int paper_class;  // the class starts at 0
};

// The rows fall into three groups. A DVD full cover keeps a case type it knows and falls back to 1
// or 2 discs for an empty one or one in other letter case, such as "3 disc case". The other cover
// types of the menu empty the case type. A mode without an item checks nothing and leaves case
// type and paper class as they were.
const Startup startups[] = {
    {"DVD Full Cover", "1 or 2 Disc Case", "mnu_mode_case_1", "1 or 2 Disc Case", 1},
    {"DVD Full Cover", "3 Disc Case", "mnu_mode_case_3", "3 Disc Case", 2},
    {"DVD Full Cover", "4 or 5 Disc Case", "mnu_mode_case_5", "4 or 5 Disc Case", 3},
    {"DVD Full Cover", "6 or 7 Disc Case", "mnu_mode_case_7", "6 or 7 Disc Case", 3},
    {"DVD Full Cover", "Case Logic Insert", "mnu_mode_case_logic", "Case Logic Insert", 1},
    {"DVD Full Cover", "", "mnu_mode_case_1", "1 or 2 Disc Case", 1},
    {"DVD Full Cover", "3 disc case", "mnu_mode_case_1", "1 or 2 Disc Case", 1},
    {"CD\\DVD Disc Label", "3 Disc Case", "mnu_mode_disc", "", 0},
    {"CD\\VCD Jewel Case", "3 Disc Case", "mnu_mode_jewel", "", 1},
    {"DVD No Fold In-Lay", "3 Disc Case", "mnu_mode_dvd_no_fold", "", 0},
    {"DVD Single Fold In-Lay", "3 Disc Case", "mnu_mode_dvd_single_fold", "", 1},
    {"DVD Split Cover (Spline w/ Back)", "3 Disc Case", "mnu_mode_dvd_back", "", 1},
    {"DVD Split Cover (Spline w/ Front)", "", "mnu_mode_dvd_front", "", 1},
    {"Mini-Disc Case", "3 Disc Case", "mnu_mode_mini_case", "", 0},
    {"DVD Text Cover", "3 Disc Case", "mnu_dvd_text", "", 1},
    {"VHS Full Cover", "3 Disc Case", "mnu_mode_vhs_full", "", 1},
    {"ZIP Disc Case", "3 Disc Case", "mnu_mode_zip_case", "", 0},
    {"Mini-Disc Label", "3 Disc Case", "", "3 Disc Case", 0},
    {"VHS full cover", "3 Disc Case", "", "3 Disc Case", 0},
    {"", "", "", "", 0},
};

TEST_F(ModeMenu, StartupShowsEveryStoredMode) {
    for (const Startup& row : startups) {
        SCOPED_TRACE(std::string(row.mode) + " / " + row.case_type);
        ProgramSettings& s = program_settings();
        s.Mode = QString::fromUtf8(row.mode);
        s.Case_Type = QString::fromUtf8(row.case_type);
        // Put back for each row, because a mode without an item leaves the class alone and would
        // otherwise show the value of an earlier row.
        cover_state().mode_paper_class = 0;
        reset_log();
        set_startup_mode();
        // An empty name has to become an empty list; a list holding one empty string would not
        // compare equal to it.
        const QStringList checked = *row.checked ? QStringList{QLatin1String(row.checked)} : QStringList{};
        EXPECT_EQ(checked_mode_items(), checked);
        EXPECT_EQ(s.Case_Type, QString::fromUtf8(row.case_after));
        EXPECT_EQ(cover_state().mode_paper_class, row.paper_class);
        // The start-up step leaves even an unknown mode as stored; replacing it is the work of
        // apply_settings, which the next test covers.
        EXPECT_EQ(s.Mode, QString::fromUtf8(row.mode));
        EXPECT_EQ(log_lines_with(QStringLiteral("T1004")).size(), 1);
    }
}

// A Mode that is none of the cover types becomes a DVD full cover in a 1 or 2
// disc case when the settings are first applied; nothing is logged as a change
// before the start-up is complete.
TEST_F(ModeMenu, AnUnknownStoredModeBecomesTheDefaultCover) {
    for (const char* stored : {"Foo", ""}) {
        SCOPED_TRACE(stored);
        // The fixture's window may count as started already, so the flag is cleared to make
        // apply_settings run as it does during start-up.
        main_state().startup_complete = false;
        ProgramSettings& s = program_settings();
        s.Mode = QLatin1String(stored);
        s.Case_Type = QStringLiteral("3 Disc Case");
        cover_state().mode_paper_class = 0;
        reset_log();
        set_startup_mode();
        EXPECT_TRUE(checked_mode_items().isEmpty());
        // With the applied mode equal to the stored one, the only change of type left to see is
        // the one apply_settings makes itself.
        mode_state().applied_mode = s.Mode;
        apply_settings();
        EXPECT_EQ(s.Mode, "DVD Full Cover");
        EXPECT_EQ(s.Case_Type, "1 or 2 Disc Case");
        EXPECT_EQ(checked_mode_items(), QStringList{"mnu_mode_case_1"});
        EXPECT_EQ(cover_state().mode_paper_class, 1);
        EXPECT_EQ(mode_state().applied_mode, "DVD Full Cover");
        EXPECT_FALSE(window->cmd_reverse->isEnabled());
        EXPECT_EQ(log_lines_with(QStringLiteral("T1005")).size(), 2);  // the inner run arranged the pictures too
        EXPECT_TRUE(log_lines_with(QStringLiteral("T1003")).isEmpty());
    }
}

// Runs the New command once on a whole picture and once on a text cover: the first leaves nothing,
// the second goes back to the stock picture with an empty caption but stays on show.
TEST_F(ModeMenu, NewProjectEmptiesTheCoverAndStartsAFreshTextCover) {
    window->mnu_mode_vhs_full->trigger();
    open_new(QStringLiteral("a.jpg"), red);
    window->mnu_new->trigger();
    EXPECT_TRUE(cover_state().pictures.img_full.isNull());
    EXPECT_TRUE(cover_state().picture_path_1.isEmpty());
    EXPECT_FALSE(shown(window->pic_full));

    window->mnu_dvd_text->trigger();
    const QImage stock = cover_state().pictures.picX;
    window->txt_caption->setText(QStringLiteral("HELLO"));
    window->cmd_font->click();
    // If the caption had changed nothing, the comparison with the stock picture after New would
    // prove nothing, so the test stops here in that case.
    ASSERT_NE(cover_state().pictures.picX, stock);
    window->mnu_new->trigger();
    EXPECT_EQ(cover_state().pictures.picX, stock);
    EXPECT_TRUE(window->txt_caption->text().isEmpty());
    EXPECT_TRUE(shown(window->picX));
}

}  // namespace
