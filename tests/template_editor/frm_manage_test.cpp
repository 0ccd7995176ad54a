/*
 * Drives the editor window as a user would, by choosing in combo boxes, typing, clicking and
 * triggering menu items, and reads the outcome back from the controls. The fixture gives each test
 * a Templates.dat of five templates and discards the editor afterwards. Tests also look at state
 * held outside the window: values() for the measures, editor() for paper and units,
 * template_state() for the stored templates. Comparing a box with its stored value shows that the
 * two stay in step.
 */
#include "manage_fixture.h"

#include "platform/window_twips.h"

using namespace tarvex;
using namespace editor_testing;
using platform::Answer;

namespace {

TEST_F(ManageTest, OpensOnThePromptAndA4WithDeleteAndUpdateOff) {
    frm_manage& w = open();
    EXPECT_EQ(w.cmb_type->currentText(), "SELECT TEMPLATE TYPE");
    // Eight entries are the prompt and the seven template types.
    EXPECT_EQ(w.cmb_type->count(), 8);
    EXPECT_EQ(w.cmb_papersize->currentText(), "A4, 210 x 297 mm");
    EXPECT_EQ(w.cmb_papersize->count(), 6);
    for (QGroupBox* group : {w.fra_dvd, w.fra_cd, w.fra_vcd}) EXPECT_FALSE(group->isVisible());
    EXPECT_FALSE(w.cmd_delete->isEnabled());
    EXPECT_FALSE(w.cmd_update->isEnabled());
    EXPECT_TRUE(w.cmd_clear->isEnabled());
    EXPECT_FALSE(w.txt_title->isEnabled());
    EXPECT_TRUE(w.mnu_ismetric[0]->isChecked());
    EXPECT_FALSE(w.mnu_ismetric[1]->isChecked());
    EXPECT_DOUBLE_EQ(platform::twips_place(w.fra_center).height, 7825);
    EXPECT_DOUBLE_EQ(platform::twips_place(w.fra_paper).width, 8485);
    // The expected top is 7825 + 1180 - 1150 = 7855 twips, at 1440 twips to the inch.
    EXPECT_DOUBLE_EQ(platform::twips_place(w.cmd_update).top, 7825 + 1180 - 1150);
    EXPECT_EQ(w.windowTitle(), "Orlenda Products Template Designer");
    EXPECT_TRUE(dialogs.script.questions().empty());
}

TEST_F(ManageTest, ReadsTemplatesDatWhenNothingWasReadYet) {
    // Starts from an empty state; with templates already loaded, the counts below would say
    // nothing about what opening does.
    ASSERT_EQ(template_state().template_total, 0);
    open();
    EXPECT_EQ(template_count(template_type::VHS), 2);
    EXPECT_EQ(template_state().template_total, 5);
}

// Each type shows its own settings frame, caption and preview boxes; the
// window grows with the frame and snaps back to its size.
TEST_F(ManageTest, TypeChangeShowsTheFamilysFrame) {
    frm_manage& w = open();
    struct Case {
        const char* type;
        QGroupBox* frame;
        int caption;
    };
    const Case cases[] = {{"DVD", w.fra_dvd, 30200},    {"IN-Lay", w.fra_dvd, 30203}, {"ZipDisc", w.fra_dvd, 30204},
                          {"MiniDisc", w.fra_dvd, 30205}, {"VHS", w.fra_dvd, 30206},   {"DISC", w.fra_cd, 30201},
                          {"VCD CD JEWEL", w.fra_vcd, 30202}};
    // One window goes through all the cases, so a change of family, as from VHS to DISC, must also
    // hide the frame shown before.
    for (const Case& c : cases) {
        choose(w.cmb_type, c.type);
        for (QGroupBox* group : {w.fra_dvd, w.fra_cd, w.fra_vcd}) EXPECT_EQ(group->isVisible(), group == c.frame) << c.type;
        EXPECT_EQ(c.frame->title(), get_text(c.caption)) << c.type;
        EXPECT_GE(platform::twips_place(w.fra_center).height, 10000) << c.type;
        const QSize fixed = w.size();
        // Asks for a window 200 wider and 100 lower than it is; both changes must be undone, not
        // just the growth.
        w.resize(fixed.width() + 200, fixed.height() - 100);
        EXPECT_EQ(w.size(), fixed) << c.type;
    }
    choose(w.cmb_type, "SELECT TEMPLATE TYPE");
    EXPECT_DOUBLE_EQ(platform::twips_place(w.fra_center).height, 7825);
}

TEST_F(ManageTest, PaperChangeWidensTheWindowAndThePreview) {
    frm_manage& w = open();
    const int a4_width = w.width();
    choose(w.cmb_papersize, "8 1/2 x 14");
    EXPECT_DOUBLE_EQ(platform::twips_place(w.fra_paper).width, 9882);
    EXPECT_GT(w.width(), a4_width);
    // The paper height is held in inches, here the 14 of the chosen size.
    EXPECT_DOUBLE_EQ(editor().paper_height, 14);
}

TEST_F(ManageTest, CaptionsComeFromTheInterfaceLanguage) {
    for (const char* language : {"English", "Deutsch"}) {
        language_state().current_language = QString::fromLatin1(language);
        frm_manage& w = open();
        EXPECT_EQ(w.windowTitle(), get_text(30000)) << language;
        EXPECT_EQ(w.mnu_file->title(), get_text(30001));
        EXPECT_EQ(w.mnu_scale->title(), get_text(30002));
        EXPECT_EQ(w.mnu_savedisc->text(), get_text(30014));
        EXPECT_EQ(w.mnu_ismetric[1]->text(), get_text(30021));
        EXPECT_EQ(w.lbl_space->text(), get_text(30306));
        EXPECT_EQ(w.opt_2b->text(), get_text(30311));
        EXPECT_EQ(w.cmd_update->text(), get_text(30108));
        // This caption is compared with one literal in both languages, not with a text from the
        // language table.
        EXPECT_EQ(w.SkinLabel1->text(), "Inner Diameter:");
        EXPECT_FALSE(get_text(30000).isEmpty());
        // Without discarding the editor, the next round would not start from a window built in the
        // next language.
        discard_template_editor();
    }
    EXPECT_NE(get_text(30000), "Orlenda Products Template Designer");  // the German one was read last
}

// Switching to millimetres and back rewrites the boxes, never the values.
TEST_F(ManageTest, MetricAndBackKeepsTheValues) {
    load_templates_dat();
    frm_manage& w = open();
    show_template_list(w);
    choose(template_list_window()->cmb_type, "DVD");
    template_list_window()->lst_templates->setCurrentRow(0);
    template_list_window()->cmd_task_Click(1);
    ASSERT_EQ(w.txt_dwidth->text(), "10.00");
    const EditorGeometry before = values();
    w.mnu_ismetric[1]->trigger();
    // 10.00 inches times 25.4 is 254 millimetres.
    EXPECT_EQ(w.txt_dwidth->text(), "254");
    EXPECT_TRUE(w.mnu_ismetric[1]->isChecked());
    EXPECT_FALSE(w.mnu_ismetric[0]->isChecked());
    w.mnu_ismetric[0]->trigger();
    EXPECT_EQ(w.txt_dwidth->text(), "10.00");
    // The stored measures must equal those from before the switch, not ones worked back from the
    // millimetre text.
    EXPECT_EQ(values(), before);
}

TEST_F(ManageTest, EveryOpeningStartsInInches) {
    frm_manage& first = open();
    first.mnu_ismetric[1]->trigger();
    ASSERT_TRUE(editor().metric_units);
    first.close();
    // Lets the closed window go first, so the second opening does not meet the first window again.
    let_unloaded_windows_go();
    frm_manage& second = open();
    EXPECT_FALSE(editor().metric_units);
    EXPECT_TRUE(second.mnu_ismetric[0]->isChecked());
}

// A front insert is square: its width follows its height and is locked.
TEST_F(ManageTest, FrontInsertTakesItsHeightFromItsWidth) {
    frm_manage& w = open();
    choose(w.cmb_type, "VCD CD JEWEL");
    type_into(w.txt_vcd1w, "4.7");
    type_into(w.txt_vcd1h, "5.9");
    w.opt_1f->click();
    // Choosing front copies the width 4.7 over the typed height 5.9. After that the height is the
    // box to type in, and 4.75 entered there reaches both the width box and the stored Width1.
    EXPECT_EQ(w.txt_vcd1h->text(), "4.7");
    EXPECT_FALSE(w.txt_vcd1w->isEnabled());
    type_into(w.txt_vcd1h, "4.75");
    EXPECT_EQ(w.txt_vcd1w->text(), "4.75");
    EXPECT_EQ(values().Width1.text(), "4.75");
    // Back unlocks the width; a width of its own then keeps the panel a back insert.
    w.opt_1b->click();
    ASSERT_TRUE(w.txt_vcd1w->isEnabled());
    EXPECT_TRUE(w.opt_1b->isChecked());
    type_into(w.txt_vcd1w, "5.9");
    EXPECT_TRUE(w.opt_1b->isChecked());
    EXPECT_EQ(preview_panel(preview_box::pic_1).picture, 2);
    // The new width of 5.9 must not carry over to the height, which keeps the 4.75 typed while the
    // panel was square.
    EXPECT_EQ(values().Height1.text(), "4.75");
}

TEST_F(ManageTest, ClearKeepsTheHoleAndTurnsDeleteAndUpdateOff) {
    frm_manage& w = open();
    choose(w.cmb_type, "DISC");
    type_into(w.txt_cddiameter, "4.6");
    type_into(w.txt_innerdiameter, "1.5");
    type_into(w.txt_cd1x, "0.5");
    // Turns both commands on by hand, since no template was loaded; otherwise Clear would have
    // nothing to turn off.
    w.enable_template_commands(true);
    w.cmd_clear->click();
    EXPECT_EQ(w.cmb_type->currentText(), "SELECT TEMPLATE TYPE");
    EXPECT_EQ(w.txt_cd1x->text(), "");
    EXPECT_EQ(w.txt_cddiameter->text(), "");
    EXPECT_EQ(w.txt_innerdiameter->text(), "1.5");
    // The hole must survive in the stored value as well as in its box, while the outer circle is
    // emptied in both.
    EXPECT_EQ(values().Circle2.text(), "1.5");
    EXPECT_TRUE(values().Circle1.empty());
    EXPECT_FALSE(w.cmd_delete->isEnabled());
    EXPECT_FALSE(w.cmd_update->isEnabled());
    // Clearing empties the form alone and must not mark the stored templates as changed.
    EXPECT_FALSE(templates_changed());
}

}  // namespace
