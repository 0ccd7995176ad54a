#include "manage_fixture.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace tarvex;
using namespace editor_testing;
using platform::Answer;

namespace {

class ManageCommands : public ManageTest {};

TEST_F(ManageCommands, DeleteAskedNoChangesNothing) {
    frm_manage& w = open_with("DISC", "Two Discs");
    dialogs.script.answer_message(Answer::no);
    w.cmd_delete->click();
    ASSERT_EQ(messages(), QStringList{"Are you sure you want to permenantly delete cover Two Discs?"});
    EXPECT_EQ(dialogs.script.questions()[0].buttons, platform::Buttons::yes_no);
    EXPECT_EQ(template_count(template_type::Disc), 1);
    EXPECT_EQ(w.cmb_type->currentText(), "DISC");
    EXPECT_TRUE(w.cmd_delete->isEnabled());
    EXPECT_FALSE(templates_changed());
}

TEST_F(ManageCommands, DeleteAnsweredYesRemovesTheTemplateAndClears) {
    frm_manage& w = open_with("VCD CD JEWEL", "Jewel Pair");
    dialogs.script.answer_message(Answer::yes);
    w.cmd_delete->click();
    EXPECT_EQ(template_count(template_type::Jewel), 0);
    EXPECT_EQ(w.cmb_type->currentText(), "SELECT TEMPLATE TYPE");
    EXPECT_EQ(w.txt_title->text(), "");
    EXPECT_FALSE(w.cmd_delete->isEnabled());
    EXPECT_TRUE(templates_changed());
    EXPECT_EQ(messages().size(), 1);
}

// The list's Cancel enables Delete with nothing loaded: the user hears that
// nothing was deleted instead of seeing the window clear as if it had been.
TEST_F(ManageCommands, DeleteOfANameNotInTheTableSaysSo) {
    load_templates_dat();
    frm_manage& w = open();
    choose(w.cmb_type, "DVD");
    w.mnu_edit->trigger();
    template_list_window()->cmd_task[0]->click();
    ASSERT_TRUE(w.cmd_delete->isEnabled());
    dialogs.script.answer_message(Answer::yes);
    dialogs.script.answer_message(Answer::ok);
    w.cmd_delete->click();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1], "There is no DVD template named \"\"; nothing was deleted.");
    EXPECT_EQ(template_count(template_type::DVD), 1);
    EXPECT_EQ(w.cmb_type->currentText(), "SELECT TEMPLATE TYPE");
}

// A save that stores nothing says so and leaves the flag and the buttons.
TEST_F(ManageCommands, SavesOnThePromptStoreNothingAndSaySo) {
    frm_manage& w = open();
    w.enable_template_commands(true);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Update", [&] { w.cmd_update->click(); }},
        {"Save Template", [&] {
             editor().title = "Named";
             w.mnu_save->trigger();
         }},
        {"name prompt", [&] {
             editor().title = "Old";
             w.mnu_saveas->trigger();
             name_prompt_window()->txt_name->setText("New");
             name_prompt_window()->cmd_save->click();
         }},
    };
    for (const Case& c : cases) {
        dialogs.script.clear();
        dialogs.script.answer_message(Answer::ok);
        c.act();
        EXPECT_EQ(messages(), QStringList{"Need to add template"}) << c.what;
        EXPECT_FALSE(templates_changed()) << c.what;
        EXPECT_TRUE(w.cmd_update->isEnabled()) << c.what;
        EXPECT_EQ(template_state().template_total, 5) << c.what;
    }
    EXPECT_EQ(w.txt_title->text(), "Old");  // the refused name did not replace it
    EXPECT_EQ(name_prompt_window(), nullptr);
}

TEST_F(ManageCommands, NamePromptWithoutANameStoresNothing) {
    frm_manage& w = open();
    choose(w.cmb_type, "VHS");
    w.mnu_saveas->trigger();
    dialogs.script.answer_message(Answer::ok);
    name_prompt_window()->cmd_save->click();
    EXPECT_EQ(messages(), QStringList{"Not Saved:  Title Not Specified"});
    EXPECT_EQ(template_count(template_type::VHS), 2);
    EXPECT_FALSE(templates_changed());
    EXPECT_EQ(name_prompt_window(), nullptr);
}

// The file keeps 254 characters of a name: a longer one would be stored cut,
// and saving under the name shown would then add a second template.
TEST_F(ManageCommands, ANameIsNoLongerThanTheFileKeepsSoSavingAgainReplacesIt) {
    frm_manage& w = open();
    choose(w.cmb_type, "VHS");
    // A size that prints, typed: only the name is at stake here.
    for (auto [box, text] : {std::pair{w.txt_dheight, "7.25"}, std::pair{w.txt_dwidth, "10"}}) {
        box->setText(text);
        emit box->textEdited(box->text());
    }
    w.mnu_saveas->trigger();
    name_prompt_window()->txt_name->setText(QString(300, QChar('n')));
    name_prompt_window()->cmd_save->click();
    EXPECT_EQ(template_count(template_type::VHS), 3) << messages().join('\n').toStdString();
    dialogs.script.answer_message(Answer::ok);
    w.mnu_savedisc->trigger();
    load_templates_dat();
    ASSERT_EQ(template_count(template_type::VHS), 3);
    EXPECT_EQ(row(template_type::VHS, 3).Template_Name, w.txt_title->text());
    w.enable_template_commands(true);
    w.mnu_save->trigger();
    EXPECT_EQ(template_count(template_type::VHS), 3);
}

TEST_F(ManageCommands, ClosingTheEditorClosesItsDialogs) {
    frm_manage& w = open();
    w.mnu_edit->trigger();
    w.mnu_saveas->trigger();
    ASSERT_NE(template_list_window(), nullptr);
    ASSERT_NE(name_prompt_window(), nullptr);
    w.close();
    EXPECT_EQ(template_list_window(), nullptr);
    EXPECT_EQ(name_prompt_window(), nullptr);
    EXPECT_EQ(unloads, 1);
}

// Leaving by Exit or by the close box asks the same question while there
// are changes; Yes commits first.
struct LeaveCase {
    const char* name;
    bool by_close_box;
    bool changed;
    std::optional<Answer> answer;  // none: no question expected
};

class LeavingEditor : public ManageCommands, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingEditor, AsksOnlyWhileThereAreChanges) {
    const LeaveCase& c = GetParam();
    frm_manage& w = open_with("VHS", "Tape");
    if (c.changed) {
        dialogs.script.answer_message(Answer::ok);
        w.cmd_update->click();
        dialogs.script.clear();
    }
    const QByteArray before = testing_support::read_all(dat_file());
    if (c.answer) dialogs.script.answer_message(*c.answer);
    if (c.answer == Answer::yes) dialogs.script.answer_message(Answer::ok);  // the reload message
    if (c.by_close_box) w.close();
    else w.mnu_exit->trigger();
    let_unloaded_windows_go();

    EXPECT_EQ(template_editor_window(), nullptr);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(dialogs.script.unscripted(), 0);
    EXPECT_EQ(dialogs.script.pending(), 0u);
    if (c.answer) {
        EXPECT_EQ(messages().value(0), "Do you want to Commit Template Changes to Disc?");
    }
    const bool committed = c.answer == Answer::yes;
    EXPECT_EQ(testing_support::read_all(dat_file()) != before, committed);
    EXPECT_EQ(templates_changed(), c.changed && !committed);
}

const LeaveCase leave_cases[] = {
    {"ExitUnchanged", false, false, std::nullopt},
    {"CloseBoxUnchanged", true, false, std::nullopt},
    {"ExitChangedYes", false, true, Answer::yes},
    {"ExitChangedNo", false, true, Answer::no},
    {"CloseBoxChangedYes", true, true, Answer::yes},
    {"CloseBoxChangedNo", true, true, Answer::no},
};

INSTANTIATE_TEST_SUITE_P(Ways, LeavingEditor, ::testing::ValuesIn(leave_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shared folder cannot take the new file: the user is told which file,
// the old file stays whole, and the edits stay in memory and marked.
TEST_F(ManageCommands, CommitIntoAReadOnlyFolderLosesNothing) {
    frm_manage& w = open_with("VHS", "Tape");
    choose(w.cmb_type, "DVD");
    w.mnu_saveas->trigger();
    name_prompt_window()->txt_name->setText("Kept in memory");
    name_prompt_window()->cmd_save->click();
    ASSERT_TRUE(templates_changed());
    const QByteArray before = testing_support::read_all(dat_file());

    const QString folder = places.shared_dir();
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Folder permissions do not stop root; a file-size limit below the new
    // file's size makes its write fail for anyone.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 256;
    if (::geteuid() == 0) setrlimit(RLIMIT_FSIZE, &small);
    dialogs.script.clear();
    dialogs.script.answer_message(Answer::ok);  // the failure
    w.mnu_savedisc->trigger();
    dialogs.script.answer_message(Answer::yes);  // Exit: commit?
    dialogs.script.answer_message(Answer::ok);   // the failure again
    w.mnu_exit->trigger();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_EQ(messages().size(), 3) << messages().join("\n").toStdString();
    EXPECT_TRUE(messages()[0].contains(dat_file()));
    EXPECT_EQ(messages()[1], "Do you want to Commit Template Changes to Disc?");
    EXPECT_TRUE(messages()[2].contains(dat_file()));
    EXPECT_FALSE(messages().join('\n').contains("Templates are being reloaded"));
    EXPECT_EQ(testing_support::read_all(dat_file()), before);
    EXPECT_TRUE(templates_changed());
    EXPECT_TRUE(find_template(template_type::DVD, "Kept in memory").has_value());
    EXPECT_EQ(template_count(template_type::VHS), 2);
    // Exit's commit failed too: the editor stays open with the edits.
    EXPECT_EQ(template_editor_window(), &w);
    EXPECT_EQ(unloads, 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Templates.dat"});
}

}  // namespace
