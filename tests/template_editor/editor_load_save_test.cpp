/*
 * Checks how the editor's template is written to the in-memory tables and how a stored one is
 * brought back. A save takes the title, type, paper and values from the editor state, validates
 * them, converts the positions and overwrites or appends a row in the family's table. A load goes
 * the other way: it switches type and paper, converts the columns and settles the check boxes,
 * boxes and preview. The tests fill tables directly, call the command and then compare rows,
 * result codes and the messages recorded by scripted dialogs. Table rows are numbered from 1, and
 * the family's count decides which of them exist.
 */
#include "editor_fixture.h"
#include "foundation/mod_languages.h"
#include "support/print_world.h"
#include "support/test_env.h"
#include "template_editor/template_commands.h"

using namespace tarvex;
using namespace editor_testing;
using B = editor_box;

namespace {

// Builds a stored one-panel template. The arguments are in column order, with height before width,
// and the positions are distances from the sheet's centre, not from its edges.
template_record box_row(const QString& name, const char* x, const char* y, const char* h, const char* w,
                        const QString& paper = letter, const char* certified = "True") {
    template_record r;
    r.Template_Name = name;
    r.TopX1 = x, r.TopY1 = y, r.Height1 = h, r.Width1 = w;
    r.Paper_Size = paper;
    r.Certified = certified;
    return r;
}

using print_testing::set_family;

class EditorSave : public EditorTest {
protected:
    // A DVD cover 0.5 in from the left and 0.25 from the top of a letter sheet.
    void SetUp() override {
        // The base set-up comes first, so that logging is configured before the editor does any
        // work.
        EditorTest::SetUp();
        open_on(letter, "DVD");
        // On letter these positions are stored as TopX1 = 5.5 - 0.5 = 5 and TopY1 = 4.25 - 0.25 =
        // 4, the figures the save tests look for.
        values() = EditorGeometry{v("0.5"), v("0.25"), v("7.25"), v("10"), {}, {}, {}, {}, {}, {}};
        editor().title = "Mine";
    }
};

// The row found by name gets the editor's positions, sizes and paper, but keeps its place, its
// Certified value and its section cell. The old row differs from the editor in paper and
// Certified, so both what is replaced and what is kept can be seen.
TEST_F(EditorSave, AnExistingNameIsOverwrittenInPlace) {
    set_family(template_type::DVD, {box_row("Other", "1", "1", "1", "1"), box_row("Mine", "2", "2", "2", "2", a4, "False"),
                                    box_row("Last", "3", "3", "3", "3")});
    // The editor's values do not include a section, so this marker shows whether the save rewrites
    // more of the row than it should.
    template_table(template_type::DVD)[2][col_section] = "7";
    EXPECT_EQ(save_template_record(), template_save_result::saved);
    EXPECT_EQ(template_count(template_type::DVD), 3);
    const template_record row = template_row_record(template_type::DVD, 2);
    EXPECT_EQ(row.Template_Name, "Mine");
    EXPECT_EQ(row.TopX1, "5");
    EXPECT_EQ(row.TopY1, "4");
    EXPECT_EQ(row.Height1, "7.25");
    EXPECT_EQ(row.Width1, "10");
    EXPECT_EQ(row.Paper_Size, letter);
    EXPECT_EQ(row.Certified, "False") << "an existing row keeps its Certified";
    EXPECT_EQ(template_table(template_type::DVD)[2][col_section], "7");
    EXPECT_EQ(template_row_record(template_type::DVD, 1).TopX1, "1");
    EXPECT_TRUE(messages().isEmpty());
}

// The name is searched for in the chosen type's table only. The VHS template also called "Mine"
// must neither stop the append nor be overwritten.
TEST_F(EditorSave, ANewNameIsAppendedCertified) {
    std::vector<template_record> five;
    for (int i = 1; i <= 5; ++i) five.push_back(box_row(QString("T%1").arg(i), "1", "1", "1", "1"));
    set_family(template_type::DVD, five);
    set_family(template_type::VHS, {box_row("Mine", "1", "1", "1", "1")});
    EXPECT_EQ(save_template_record(), template_save_result::saved);
    EXPECT_EQ(template_count(template_type::DVD), 6);
    const template_record row = template_row_record(template_type::DVD, 6);
    EXPECT_EQ(row.Template_Name, "Mine");
    EXPECT_EQ(row.Certified, "True");
    EXPECT_EQ(row.TopX1, "5");
    EXPECT_EQ(template_count(template_type::VHS), 1);
    EXPECT_EQ(template_row_record(template_type::VHS, 1).TopX1, "1");
}

TEST_F(EditorSave, AStaleRowPastTheCountIsNotTakenForTheName) {
    // Row 1 still holds a deleted template of the same name; the count is 0.
    set_template_row(template_type::DVD, 1, box_row("Mine", "9", "9", "9", "9", a4, "False"));
    // The section cell is filled as well, since an append has to clear the whole old row.
    // Otherwise the new template would inherit the section, and the "False" in Certified, of the
    // deleted one.
    template_table(template_type::DVD)[1][col_section] = "3";
    EXPECT_EQ(save_template_record(), template_save_result::saved);
    EXPECT_EQ(template_count(template_type::DVD), 1);
    const template_record row = template_row_record(template_type::DVD, 1);
    EXPECT_EQ(row.TopX1, "5");
    EXPECT_EQ(row.Certified, "True");
    EXPECT_TRUE(template_table(template_type::DVD)[1][col_section].isEmpty());
    // Once the count has grown to 1 the same row is a real one, and the lookup finds it.
    EXPECT_EQ(find_template(template_type::DVD, "Mine"), 1);
}

// An append needs a free row, so with 100 rows in use a new name is refused before anything is
// written. Overwriting needs no extra row and still works.
TEST_F(EditorSave, AFullTableRefusesANewNameAndChangesNothing) {
    std::vector<template_record> full;
    for (int i = 1; i <= template_max_rows; ++i) full.push_back(box_row(QString("T%1").arg(i), "1", "1", "1", "1"));
    set_family(template_type::DVD, full);
    // A copy of the state taken before the save, so that the whole table can be compared and not
    // just its count.
    const TemplateState before = template_state();
    // The refusal opens a message box, and its answer has to be queued before the save runs.
    dialogs.script.answer_message(platform::Answer::ok);
    EXPECT_EQ(save_template_record(), template_save_result::table_full);
    EXPECT_EQ(template_count(template_type::DVD), template_max_rows);
    EXPECT_EQ(template_state().template_table, before.template_table);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Not Saved:  ")) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains("100"));

    // A name already in the full table is still overwritten.
    editor().title = "T100";
    EXPECT_EQ(save_template_record(), template_save_result::saved);
    EXPECT_EQ(template_row_record(template_type::DVD, 100).TopX1, "5");
}

// A title that is empty or only blanks counts as missing, and one with a line break or tab is
// rejected with a different message. With no template type chosen the save stops without any
// message.
TEST_F(EditorSave, ATitleMustNameTheTemplate) {
    struct Case {
        QString title;
        template_save_result result;
        bool told_title_missing;
    } cases[] = {
        {"", template_save_result::no_title, true},
        {"   ", template_save_result::no_title, true},
        {"Two\r\nLines", template_save_result::bad_title, false},
        {"Tab\there", template_save_result::bad_title, false},
        {"not-a-type", template_save_result::not_a_type, false},
    };
    for (const Case& c : cases) {
        dialogs.script.clear();
        template_state() = {};
        // The last case fails because of the prompt in type_text, not because of its title.
        editor().type_text = c.result == template_save_result::not_a_type ? template_type_prompt : "DVD";
        editor().title = c.title;
        if (c.result != template_save_result::not_a_type) dialogs.script.answer_message(platform::Answer::ok);
        EXPECT_EQ(save_template_record(), c.result) << c.title.toStdString();
        // Every family is checked, so a refused template that landed in the wrong table would be
        // noticed too.
        for (int family = 0; family < template_type_count; ++family)
            EXPECT_EQ(template_count(template_type(family)), 0) << c.title.toStdString();
        EXPECT_EQ(messages().contains(title_missing_message), c.told_title_missing) << c.title.toStdString();
        EXPECT_EQ(messages().size(), c.result == template_save_result::not_a_type ? 0 : 1);
    }
}

class EditorLoad : public EditorTest {};

// Loading has to adopt the template's paper before converting, because the positions depend on the
// sheet's size. On letter the first disc gets 5.5 - 5 = 0.5 and 4.25 - 2.3 = 1.95, and the second
// 5.5 + 0.5 = 6. With the A4 sheet chosen beforehand the first would come out as 0.845.
TEST_F(EditorLoad, ATemplateComesInWithItsPaperAndValues) {
    set_family(template_type::Disc, {});
    template_record disc;
    disc.Template_Name = "Labels";
    disc.TopX1 = "2.3", disc.TopY1 = "5", disc.TopX2 = "2.3", disc.TopY2 = "0.5";
    disc.Circle1 = "4.6", disc.Circle2 = "1.5";
    disc.Paper_Size = letter;
    set_family(template_type::Disc, {disc});
    open_on(a4, template_type_prompt);
    editor().title = "Labels";
    load_template_to_editor("DISC", "Labels");
    EXPECT_EQ(editor().type_text, "DISC");
    EXPECT_EQ(editor().paper_text, letter);
    EXPECT_EQ(editor().paper_width, 8.5);
    EXPECT_EQ(values().TopX1.text(), "0.5");
    EXPECT_EQ(values().TopY1.text(), "1.95");
    EXPECT_EQ(values().TopX2.text(), "6");
    EXPECT_EQ(text(B::txt_cd2x), "6.00");
    EXPECT_EQ(text(B::txt_cddiameter), "4.6");
    EXPECT_TRUE(editor().editor_ready);
    EXPECT_TRUE(preview_panel(preview_box::pic_2).visible);
}

TEST_F(EditorLoad, SavedAndLoadedBackGivesTheSameValues) {
    open_on(letter, "DVD");
    // The cover is deliberately off centre: 2 x 0.5 + 9.5 = 10.5, not 11. A centred one would have
    // its left edge recomputed on loading and written as "0.50", which is not the text that was
    // saved.
    const EditorGeometry placed{v("0.5"), v("0.25"), v("7.25"), v("9.5"), {}, {}, {}, {}, {}, {}};
    values() = placed;
    editor().title = "Round";
    ASSERT_EQ(save_template_record(), template_save_result::saved);
    reset_template_editor();
    // The editor is reopened on another paper, so the values match only if the stored paper is
    // restored as well.
    open_on(a4, template_type_prompt);
    load_template_to_editor("DVD", "Round");
    EXPECT_EQ(values(), placed);
}

// The first row gives a left edge of 5.5 - 4 = 1.5; the second would give 5.5 - 1 = 4.5.
TEST_F(EditorLoad, OfTwoRowsWithOneNameTheFirstIsShown) {
    set_family(template_type::VHS, {box_row("Twice", "4", "3", "7", "7"), box_row("Twice", "1", "1", "1", "1")});
    load_template_to_editor("VHS", "Twice");
    EXPECT_EQ(values().TopX1.text(), "1.5");
    EXPECT_EQ(values().Width1.text(), "7");
}

// A cover counts as centred when twice its left edge plus its width comes within about 0.01 in of
// the long side. With the left edge at 0.5, a width of 10.01 gives 11.01 and still counts, while
// 10.02 gives 11.02 and does not. A ticked check box locks the matching position box.
TEST_F(EditorLoad, ACentredBoxCoverTicksItsCheckBoxes) {
    struct Case {
        const char* width;
        bool centred_across;
    } cases[] = {{"10", true}, {"9.99", true}, {"10.01", true}, {"9.98", false}, {"10.02", false}};
    for (const Case& c : cases) {
        reset_template_editor();
        // Editor TopX1 0.5 and TopY1 1.3 on letter; 2 x 1.3 + 5.9 = 8.5 across the short side.
        set_family(template_type::DVD, {box_row("Box", "5", "2.95", "5.9", c.width)});
        // All four ticks are set beforehand, so a cover that is not centred passes only if loading
        // clears a leftover tick.
        editor().centre = {true, true, true, true};
        load_template_to_editor("DVD", "Box");
        EXPECT_EQ(centre_ticked(centre_check::chk_dlcenter), c.centred_across) << c.width;
        EXPECT_TRUE(centre_ticked(centre_check::chk_dtcenter)) << c.width;
        EXPECT_EQ(editor_box_state(B::txt_dleft).enabled, !c.centred_across) << c.width;
        EXPECT_FALSE(editor_box_state(B::txt_dtop).enabled);
        // Centring puts the cover exactly in the middle.
        const double width = editor_number(QString(c.width)).value();
        // The text tells whether centring ran. For a width of 10 it is written with two decimals
        // as "0.50", while a cover that is not centred keeps the converted "0.5".
        if (c.centred_across) EXPECT_EQ(values().TopX1.text(), format_fixed(5.5 - width / 2, 2));
        else EXPECT_EQ(values().TopX1.text(), "0.5");
    }
}

// Centring a disc locks the four position boxes and shows the spacing box. Loading a disc template
// has to undo all of that, or its positions could not be edited. This record has no second
// position, so the second disc must stay empty and its preview hidden.
TEST_F(EditorLoad, ADiscTemplateGivesTheCentredBoxesBack) {
    set_family(template_type::Disc, {});
    template_record disc;
    disc.Template_Name = "One";
    disc.TopX1 = "2.3", disc.TopY1 = "5", disc.Circle1 = "4.6", disc.Paper_Size = letter;
    set_family(template_type::Disc, {disc});
    open_on(letter, "DISC");
    set_centre_check(centre_check::chk_cdlcenter, true);
    set_centre_check(centre_check::chk_cdtcenter, true);
    // These two checks make sure that centring really changed the boxes, since the expectations
    // after the load would otherwise prove nothing.
    ASSERT_FALSE(editor_box_state(B::txt_cd1x).enabled);
    ASSERT_TRUE(editor_box_state(B::txt_atob).visible);
    load_template_to_editor("DISC", "One");
    EXPECT_FALSE(centre_ticked(centre_check::chk_cdlcenter));
    EXPECT_FALSE(centre_ticked(centre_check::chk_cdtcenter));
    for (editor_box b : {B::txt_cd1x, B::txt_cd2x, B::txt_cd1y, B::txt_cd2y}) EXPECT_TRUE(editor_box_state(b).enabled);
    EXPECT_FALSE(editor_box_state(B::txt_atob).visible);
    EXPECT_TRUE(values().TopX2.empty()) << "a single label stays single";
    EXPECT_FALSE(preview_panel(preview_box::pic_2).visible);
}

// "Letter" is not a paper name the editor knows; its letter sheet is called "8 1/2 x 11". The A4
// sheet therefore stays, the positions are converted with it, so TopX1 = 5.845 - 5 = 0.845, and a
// single log line quotes the unknown name.
TEST_F(EditorLoad, AnUnknownPaperKeepsTheEditorsAndSaysSo) {
    set_family(template_type::DVD, {box_row("Odd", "5", "4", "7", "9", "Letter")});
    open_on(a4, "DVD");
    load_template_to_editor("DVD", "Odd");
    EXPECT_EQ(editor().paper_text, a4);
    EXPECT_EQ(values().TopX1.text(), "0.845");
    ASSERT_EQ(log_lines().size(), 1);
    EXPECT_TRUE(log_lines()[0].contains("\"Letter\"")) << log_lines()[0].toStdString();
}

// The type is switched before the name is looked up, so it changes even when no row is found. The
// old values stay and are shown in the boxes of the new type, which is why "1" appears as "1.00".
TEST_F(EditorLoad, ANameNotInTheTableChangesOnlyTheType) {
    set_family(template_type::DVD, {box_row("There", "5", "4", "7", "10")});
    open_on(letter, "VHS");
    values() = EditorGeometry{v("1"), v("2"), v("3"), v("4"), {}, {}, {}, {}, {}, {}};
    load_template_to_editor("DVD", "Missing");
    EXPECT_EQ(editor().type_text, "DVD");
    EXPECT_EQ(values().TopX1.text(), "1");
    EXPECT_EQ(text(B::txt_dleft), "1.00");
}

}  // namespace

namespace {

// A width, height or diameter the page cannot show is refused at the save, with
// a message naming the box, its value and what it must be, instead of being
// found out by a print that draws nothing.
TEST_F(EditorSave, SizesThatCannotPrintAreRefusedWithAMessage) {
    // The messages name the boxes in the program's language, so the language file has to be in
    // place and English chosen before the first save.
    testing_support::TestPlaces places;
    places.write("program/language.dat", testing_support::read_all(testing_support::source_dir() + "/data/language.dat"));
    language_state().current_language = "English";
    const EditorGeometry empty{};
    // A one-panel cover needs both sizes above 0, and 0.0001 is refused as well, since it amounts
    // to 0.00. A jewel case panel may be 0 by 0 if the other panel has a size, but not 0 in one
    // direction only. A disc needs a diameter above 0, while its inner diameter may be 0 but not
    // empty or negative. An empty value is quoted as "" in the message, without a unit.
    struct Case {
        const char* type;
        EditorGeometry values;
        const char* why;  // null: saved
    } cases[] = {
        {"DVD", {v("0.5"), v("0.25"), v("7.25"), v("10"), {}, {}, {}, {}, {}, {}}, nullptr},
        {"DVD", {v("0.5"), v("0.25"), v("7.25"), v("0"), {}, {}, {}, {}, {}, {}},
         "Cover Width is 0.00 in; it must be a number above 0."},
        {"VHS", {v("0.5"), v("0.25"), v("0"), v("10"), {}, {}, {}, {}, {}, {}},
         "Cover Height is 0.00 in; it must be a number above 0."},
        {"IN-Lay", {v("0.5"), v("0.25"), v("-1"), v("10"), {}, {}, {}, {}, {}, {}},
         "Cover Height is -1.00 in; it must be a number above 0."},
        {"ZipDisc", {v("0.5"), v("0.25"), v("7.25"), v("0.0001"), {}, {}, {}, {}, {}, {}},
         "Cover Width is 0.00 in; it must be a number above 0."},
        {"MiniDisc", empty, "Cover Height is \"\"; it must be a number above 0."},
        // A jewel case may leave one cover out (0 by 0), never both.
        {"VCD CD JEWEL", {v("1"), v("1"), v("4.72"), v("4.72"), v("6"), v("1"), v("0"), v("0"), {}, {}}, nullptr},
        {"VCD CD JEWEL", {v("1"), v("1"), v("0"), v("0"), v("5"), v("1"), v("4.65"), v("5.91"), {}, {}}, nullptr},
        {"VCD CD JEWEL", {v("1"), v("1"), v("0"), v("0"), v("6"), v("1"), v("0"), v("0"), {}, {}},
         "COVER A, Cover Width is 0.00 in; at least one cover must have a height and a width above 0."},
        {"VCD CD JEWEL", {v("1"), v("1"), v("4.72"), v("0"), v("6"), v("1"), v("4.65"), v("5.91"), {}, {}},
         "COVER A, Cover Width is 0.00 in; it must be a number above 0, or 0 together with COVER A, Cover Height "
         "to leave this cover out."},
        {"VCD CD JEWEL", {v("1"), v("1"), v("4.72"), v("4.72"), v("6"), v("1"), v("0"), v("-2"), {}, {}},
         "COVER B, Cover Width is -2.00 in; it must be a number above 0, or 0 together with COVER B, Cover Height "
         "to leave this cover out."},
        {"DISC", {v("1"), v("1"), {}, {}, v("6"), v("1"), {}, {}, v("4.6"), v("0")}, nullptr},
        {"DISC", {v("1"), v("1"), {}, {}, v("6"), v("1"), {}, {}, v("0"), v("1.5")},
         "CD Diameter is 0.00 in; it must be a number above 0."},
        {"DISC", {v("1"), v("1"), {}, {}, v("6"), v("1"), {}, {}, v("4.6"), {}},
         "Inner Diameter is \"\"; it must be a number of 0 or more."},
        {"DISC", {v("1"), v("1"), {}, {}, v("6"), v("1"), {}, {}, v("4.6"), v("-0.5")},
         "Inner Diameter is -0.50 in; it must be a number of 0 or more."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.values) + c.type);
        // The tables are emptied for each case, so the count afterwards is exactly 1 for a save
        // and 0 for a refusal.
        template_state() = {};
        dialogs.script.clear();
        open_on(letter, c.type);
        values() = c.values;
        editor().title = "Mine";
        // templates_changed returns a reference to a shared flag. It is lowered here so that a
        // refusal that wrongly raises it can be detected.
        templates_changed() = false;
        // An answer is queued only for a refusal. A successful save leaves just the updated notice
        // among the messages.
        if (c.why) dialogs.script.answer_message(platform::Answer::ok);
        const template_save_result result = update_editor_template();
        const auto family = family_by_keyword(QString::fromLatin1(c.type));
        ASSERT_TRUE(family);
        if (!c.why) {
            EXPECT_EQ(result, template_save_result::saved);
            EXPECT_EQ(template_count(*family), 1);
            EXPECT_EQ(messages(), QStringList{updated_message});
            continue;
        }
        EXPECT_EQ(result, template_save_result::bad_size);
        EXPECT_EQ(template_count(*family), 0);
        EXPECT_FALSE(templates_changed()) << "nothing to commit";
        // The complete list is compared, so a second message or a different box name fails the
        // case as well.
        EXPECT_EQ(messages(), QStringList{"Not saved: the cover cannot be printed with this value.\n" + QString(c.why)});
    }
}

// Overwriting a good template with a size of 0 keeps the good one.
TEST_F(EditorSave, ARefusedSizeLeavesTheStoredTemplateAsItWas) {
    set_family(template_type::DVD, {box_row("Mine", "2", "2", "7.25", "10")});
    // Only the width is bad; the other values would be accepted. The stored TopX1 must still be 2
    // and not the editor's 5, which shows that the row was not partly written before the refusal.
    values().Width1 = v("0");
    dialogs.script.answer_message(platform::Answer::ok);
    EXPECT_EQ(save_editor_template(), save_outcome::refused);
    EXPECT_EQ(template_count(template_type::DVD), 1);
    EXPECT_EQ(template_row_record(template_type::DVD, 1).Width1, "10");
    EXPECT_EQ(template_row_record(template_type::DVD, 1).TopX1, "2");
}

}  // namespace
