/*
 * Tests the dialog that lists stored templates by type and loads the chosen one into the editor,
 * and briefly the prompt that asks for a template name. The fixture reads Templates.dat before
 * each test, so the list has rows as soon as it opens. Loading and cancelling both close the
 * dialog, after which template_list_window() gives null; a reference to the dialog must not be
 * used from then on.
 */
#include "manage_fixture.h"

using namespace tarvex;
using namespace editor_testing;

namespace {

QStringList listed(const frm_templates& list) {
    QStringList names;
    for (int i = 0; i < list.lst_templates->count(); ++i) names << list.lst_templates->item(i)->text();
    return names;
}

class TemplateList : public ManageTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it writes the Templates.dat that is read next.
        ManageTest::SetUp();
        load_templates_dat();
    }
};

// The list opens on the editor's type, or on DVD while the editor shows the prompt.
TEST_F(TemplateList, OpensOnTheEditorsType) {
    struct Case {
        const char* editor_type;
        const char* list_type;
        QStringList names;
    };
    const Case cases[] = {{"SELECT TEMPLATE TYPE", "DVD", {"Shop DVD"}},
                          {"VCD CD JEWEL", "VCD CD JEWEL", {"Jewel Pair"}},
                          {"VHS", "VHS", {"Tape", "Tape"}},  // every row, names repeated
                          {"ZipDisc", "ZipDisc", {}}};
    frm_manage& w = open();
    for (const Case& c : cases) {
        choose(w.cmb_type, c.editor_type);
        w.mnu_edit->trigger();
        frm_templates* list = template_list_window();
        // The cases go on to use this pointer, so a list that failed to open has to end the test
        // here.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), get_text(30400));
        EXPECT_EQ(list->cmb_type->count(), 8);
        EXPECT_EQ(list->cmb_type->currentText(), c.list_type);
        EXPECT_EQ(listed(*list), c.names) << c.editor_type;
        // The list picks its type when it opens, so it is unloaded for the next case to open it
        // afresh.
        force_unload_template_list();
    }
}

TEST_F(TemplateList, FilterListsTheChosenType) {
    frm_manage& w = open();
    frm_templates& list = show_template_list(w);
    const std::pair<const char*, QStringList> cases[] = {
        {"DISC", {"Two Discs"}}, {"VHS", {"Tape", "Tape"}}, {"SELECT TEMPLATE TYPE", {}}, {"DVD", {"Shop DVD"}}};
    // Choosing the prompt between VHS and DVD checks that the old rows are cleared and not just
    // added to.
    for (const auto& [type, names] : cases) {
        choose(list.cmb_type, type);
        EXPECT_EQ(listed(list), names) << type;
    }
}

// Cancel loads nothing, yet Update and Delete come on.
TEST_F(TemplateList, CancelClosesWithoutLoading) {
    frm_manage& w = open();
    choose(w.cmb_type, "DISC");
    w.mnu_edit->trigger();
    frm_templates* list = template_list_window();
    // A row is selected before cancelling, so that the empty title below shows the selection was
    // ignored.
    list->lst_templates->setCurrentRow(0);
    list->cmd_task[0]->click();
    EXPECT_EQ(template_list_window(), nullptr);
    EXPECT_EQ(w.txt_title->text(), "");
    EXPECT_EQ(w.txt_cddiameter->text(), "");
    EXPECT_TRUE(w.cmd_update->isEnabled());
    EXPECT_TRUE(w.cmd_delete->isEnabled());
}

TEST_F(TemplateList, DoubleClickLoadsAsLoadDoes) {
    frm_manage& w = open();
    frm_templates& list = show_template_list(w);
    choose(list.cmb_type, "DISC");
    QListWidgetItem* item = list.lst_templates->item(0);
    // The signal is emitted by hand and no mouse click happens, so the row has to be made current
    // separately.
    list.lst_templates->setCurrentItem(item);
    emit list.lst_templates->itemDoubleClicked(item);
    EXPECT_EQ(template_list_window(), nullptr);
    EXPECT_EQ(w.txt_title->text(), "Two Discs");
    EXPECT_EQ(w.cmb_type->currentText(), "DISC");
    // Paper size comes with the template: the editor itself opens on A4.
    EXPECT_EQ(w.cmb_papersize->currentText(), "8 1/2 x 11");
    EXPECT_EQ(w.txt_cddiameter->text(), "4.63");
    EXPECT_TRUE(w.fra_cd->isVisible());
    EXPECT_TRUE(w.cmd_delete->isEnabled());
}

// Nothing is kept between openings: the name prompt starts empty.
TEST_F(TemplateList, NamePromptStartsEmptyEachTime) {
    frm_manage& w = open();
    w.mnu_saveas->trigger();
    name_prompt_window()->txt_name->setText("half typed");
    force_unload_name_prompt();
    // Lets the unloaded prompt go before the menu item is used again, so the second prompt is a
    // new window.
    let_unloaded_windows_go();
    w.mnu_saveas->trigger();
    EXPECT_EQ(name_prompt_window()->txt_name->text(), "");
    EXPECT_EQ(name_prompt_window()->windowTitle(), get_text(30404));
    EXPECT_EQ(name_prompt_window()->cmd_save->text(), get_text(30406));
}

}  // namespace
