// The main window's cover list against the vendor stand-in: the list fetched
// from File > Get Updated Covers List, the failures that must leave the old
// list in place, the age check, the letter box, the search-results box and
// the download-section menus.
#include "common/event_wait.h"
#include "common/mod_reg.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs_scripted.h"
#include "platform/names.h"
#include "shell/cover_list_age.h"
#include "shell/cover_list_download.h"
#include "shell/download_sections.h"
#include "shell/frm_main.h"
#include "shell/frm_main_cover_list.h"
#include "shell/mod_main.h"
#include "shell/print_commands.h"
#include "support/screenshot.h"
#include "support/stub_fixture.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeView>
#include <gtest/gtest.h>
#include <tuple>

using namespace tarvex;
using testing_support::read_all;
using testing_support::run_until;

namespace {

// A complete section with its closing tag, so the list counts as whole. The failure tests write it
// to disk and afterwards compare the file with it byte for byte.
const QByteArray old_list = "[DVD-MOVIE]\n12k\t./Old_Friend_full.jpg\n[/DVD-MOVIE]\n";

// The cover modes' side of a section choice, as calls in order.
struct RecordingModeMenus final : SectionModeMenus {
    // Beyond noting the call, this really clears every section entry through the member pointers
    // in section_menus(). The check that the earlier entry loses its mark when another section is
    // picked rests on this. It dereferences window, so that must be set before any section is
    // triggered.
    void uncheck_all() override {
        calls << "uncheck_all";
        for (const DownloadSectionMenu& menu : section_menus())
            for (QAction* entry : window->*menu.entries) entry->setChecked(false);
    }
    void clear_mode_menus() override { calls << "clear_mode_menus"; }
    // Mode is read at the moment of the call, so the recorded text also shows that the new mode
    // was stored before the menus were told: "apply_mode_change(DVD Full Cover)".
    void apply_mode_change() override { calls << "apply_mode_change(" + program_settings().Mode + ")"; }
    QStringList calls;
    frm_main* window = nullptr;
};

// Builds a main window against the stub server for each test, with the list service, scripted
// dialogs and recording mode menus installed around it. A test puts a list in place by a transfer
// or by writing the file, acts through the window's own controls, and reads the result from the
// global settings, the log rows and the model behind lst_covers.
class CoverListWindow : public testing_support::StubTest {
protected:
    void SetUp() override {
        StubTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this test the
        // set-up would go on without a working stub.
        if (HasFatalFailure()) return;
        // get_text needs this file, and the tests build their expected status texts with get_text.
        // QFile::copy does not overwrite, so the program folder must not hold a language.dat yet.
        ASSERT_TRUE(QFile::copy(testing_support::source_dir() + "/data/language.dat",
                                places.program_dir() + "/language.dat"));
        common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key,
                                 QStringLiteral("user_language"), QStringLiteral("English"), common::REG_SZ);
        // From here on list requests go to the stub, whose request_log() the tests count and
        // compare.
        secure_state().retrieve_url = stub.retrieve_url();
        ProgramSettings& s = program_settings();
        s.download_section = "DVD-MOVIE";
        s.Mode = "DVD Full Cover";
        s.Cover_Segment = "A";
        log_state().logging_level = [] { return 3; };
        transfer_globals().request_timeout_ms = 20000;
        transfer_globals().stall_timeout_ms = 20000;
        form = std::make_unique<frm_main>();
        // Must come before any section entry is triggered, because uncheck_all() works through
        // this pointer.
        modes.window = form.get();
        connect_cover_list_commands(*form);
        form->form_setup();
        form->cmb_letter->setCurrentText(s.Cover_Segment);
        // Raised last. While it is false, a choice in the letter box changes neither Cover_Segment
        // nor the shown titles, so the tests that pick a letter need it true.
        main_state().startup_complete = true;
    }

    // File > Get Updated Covers List, until the window is usable again.
    bool update_list() {
        // The window must be disabled by the time trigger() returns, and its being enabled again
        // marks the end of the update. That happens after a failure too, so a true result means
        // only that the update has ended, not that a new list arrived.
        form->mnu_update->trigger();
        EXPECT_FALSE(form->isEnabled());
        return run_until([this] { return form->isEnabled(); });
    }
    // Compares whole messages, so a caller has to give the full text of the row, including any
    // detail added after the status.
    bool logged(const QString& text) const {
        for (const LogRow& row : log_state().rows)
            if (row.message == text) return true;
        return false;
    }
    // Reads the first column of the model the view uses, so the result is what the letter filter
    // left, in shown order, and not the whole section.
    QStringList shown_titles() const {
        QStringList titles;
        const QAbstractItemModel* model = form->lst_covers->model();
        for (int row = 0; row < model->rowCount(); ++row) titles << model->index(row, 0).data().toString();
        return titles;
    }
    void show_list_panel() {
        for (control c : {control::lst_covers, control::cmb_letter, control::lbl_count})
            form->layout[c].visible = true;
        // Applies the visible flags set just above; they have to be in the layout before this
        // call.
        form->show_layout();
        // The load's size, which has room for the list beside the cover.
        form->set_window_width_twips(13000);
        // A twip is 1/1440 inch, so at 96 dpi the window is about 867 by 487 pixels.
        form->set_window_height_twips(7305);
        form->show();
    }

    // Members are destroyed in reverse order: the window goes first, while the mode menus, the
    // scopes and the service it was connected to still exist, and the folders go last. Keep form
    // at the end and each scope after the object it is given.
    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
    CoverListService service;
    TransferHandOnScope hand_on_scope{service};
    CoverListAgeScope age_scope{service};
    RecordingModeMenus modes;
    SectionModeMenusScope modes_scope{modes};
    std::unique_ptr<frm_main> form;
};

TEST_F(CoverListWindow, GetUpdatedCoversListFetchesTheListAndShowsItByLetter) {
    // Emptied so that the readable date checked below can only come from this update.
    program_settings().Last_Update.clear();
    ASSERT_TRUE(update_list());

    EXPECT_EQ(read_all(cover_list_path()), read_all(stub.data_dir() + "/cover_list.dat"));
    // The transfer has a path of its own beside the list's. After a good update nothing may be
    // left there.
    EXPECT_FALSE(QFile::exists(cover_list_download_path()));
    EXPECT_EQ(form->lbl_status->text(), get_text(1040));
    EXPECT_TRUE(read_last_update(program_settings().Last_Update));
    const QByteArrayList sent = stub.request_log();
    ASSERT_EQ(sent.size(), 1);
    // Only the end of the request is compared, which leaves the part before the name open. The
    // spelling of the Title value is part of the expected bytes, so correcting it here would break
    // the test.
    EXPECT_TRUE(sent[0].endsWith("&Name=Demo&PW=&Product=Tarvex&Type=list&Title=NotRelavent"));

    // The largest section: more than a table holds, every title under "A" listed.
    EXPECT_EQ(cover_list_state().current.count(), cover_table_rows);
    const QStringList titles = shown_titles();
    ASSERT_FALSE(titles.isEmpty());
    for (const QString& title : titles) EXPECT_TRUE(title.startsWith('A', Qt::CaseInsensitive)) << title.toStdString();
    // The count is wider than its label: cut at the end, whole in the tooltip.
    const QString count = QString::number(titles.size()) + "  Covers in Section   20000 Total in Category DVD-MOVIE";
    QLabel* label = form->lbl_count;
    // Guards the checks that follow: if the count fitted the label, nothing would be cut and they
    // would prove nothing about the cutting.
    EXPECT_GT(label->fontMetrics().horizontalAdvance(count), label->contentsRect().width()) << "the fixture must show the fault";
    EXPECT_EQ(label->toolTip(), count);
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    // chopped(1) takes off the ellipsis (0x2026) checked above; what remains must be an unchanged
    // beginning of the full count.
    EXPECT_TRUE(count.startsWith(label->text().chopped(1))) << label->text().toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());

    // This entry lifts the letter filter, so the view has as many rows as the loaded table. That
    // also makes view row n the same cover as current.rows[n], which the selection check below
    // relies on.
    form->cmb_letter->setCurrentText("Complete List");
    EXPECT_EQ(program_settings().Cover_Segment, "Complete List");
    EXPECT_EQ(form->lst_covers->model()->rowCount(), cover_table_rows);

    // The download queue reads what the user picked.
    form->lst_covers->selectionModel()->select(form->lst_covers->model()->index(3, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Select without Clear adds to the selection. Row 3 was picked before row 1, yet the result
    // must come back in list order: rows[1], then rows[3].
    form->lst_covers->selectionModel()->select(form->lst_covers->model()->index(1, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const std::vector<CoverRow> picked = selected_cover_rows(*form);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0], cover_list_state().current.rows[1]);
    EXPECT_EQ(picked[1], cover_list_state().current.rows[3]);
}

// Whatever goes wrong, the list the user had stays, and so does the date of
// the last good update; the status line and the log say why.
TEST_F(CoverListWindow, AFailedUpdateKeepsTheOldListAndSaysWhy) {
    const struct {
        const char* name;
        QByteArray scenario;
        QString reason;      // before text 1039; a transfer's reason starts so
        QString log_detail;  // after the status text in the log, when the reply is shown there
    } cases[] = {
        {"server error", "list = 500\n", "Error: the server answered 500", {}},
        {"a text answer", "list = text BAD PASSWORD\n", get_text(4010), {}},
        {"a cut body", "list = cut\n", "Error: ", {}},
        {"an empty body", "list = text \n", get_text(4013), ": \"\""},
        {"another answer", "list = text Service closed\\r\\n\n", get_text(4013), ": \"Service closed\""},
        // A whole reply of a list that breaks off inside a section.
        {"a list cut off", "list = text [DVD-MOVIE]\\r\\nAlien\\t2048\\r\\n\n", get_text(4012), {}},
        // The server never said the list's length and stopped part way.
        {"a list cut off without its length", "list = cut_unsized\n", get_text(4012), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again with the old list, a known date and an empty log, so neither a
        // file nor a message from the case before can satisfy its checks.
        places.write("program/cover_list.dat", old_list);
        program_settings().Last_Update = "2026-01-02T03:04:05";
        log_state().rows.clear();
        ASSERT_TRUE(stub.set_scenario(c.scenario));
        // True here although the update fails, because the window is enabled again either way.
        ASSERT_TRUE(update_list());
        EXPECT_EQ(read_all(cover_list_path()), old_list);
        EXPECT_FALSE(QFile::exists(cover_list_download_path()));
        EXPECT_EQ(program_settings().Last_Update, "2026-01-02T03:04:05");
        // The reason first: it is what the narrow status line shows.
        const QString status = form->lbl_status->toolTip();
        EXPECT_TRUE(status.startsWith(c.reason)) << status.toStdString();
        // The reason itself ends with a full stop, then come a space and text 1039, so the two
        // read as separate sentences.
        EXPECT_TRUE(status.endsWith(". " + get_text(1039))) << status.toStdString();
        // The label may cut the status to its width, which is why the full text is taken from the
        // tooltip and only its first 20 characters are looked for here.
        EXPECT_TRUE(form->lbl_status->text().startsWith(status.left(20))) << form->lbl_status->text().toStdString();
        // The log row is the status plus the quoted reply in the two cases that have a detail: an
        // empty reply gives : "" and the other answer gives : "Service closed", without the line
        // break that ends it in the scenario. In the remaining cases the detail is empty and the
        // row equals the status.
        EXPECT_TRUE(logged(status + c.log_detail)) << status.toStdString();
        EXPECT_TRUE(form->isEnabled());
    }
}

// The reasons on the status line, in each language (TARVEX_SCREENSHOT_DIR).
TEST_F(CoverListWindow, ScreenshotsOfTheReasonsInEachLanguage) {
    places.write("program/cover_list.dat", old_list);
    show_list_panel();
    for (const char* language : {"English", "Deutsch"})
        for (const auto& [name, scenario, reason] :
             {std::tuple{"password", "list = text BAD PASSWORD\n", 4010}, std::tuple{"cut", "list = cut_unsized\n", 4012}}) {
            SCOPED_TRACE(language);
            language_state().current_language = QLatin1String(language);
            // Changing current_language alone does not relabel the open window; this call does.
            // The expected texts below are fetched after the change, so they are in the same
            // language.
            form->load_form_language();
            ASSERT_TRUE(stub.set_scenario(scenario));
            ASSERT_TRUE(update_list());
            EXPECT_EQ(form->lbl_status->toolTip(), get_text(reason) + " " + get_text(1039));
            testing_support::keep_screenshot(form.get(), QStringLiteral("list_not_updated_%1_%2").arg(name, language));
        }
}

TEST_F(CoverListWindow, TheAgeCheckAsksAndFetches) {
    places.write("program/cover_list.dat", old_list);
    program_settings().List_Frequency = 30;
    // Exactly as old as List_Frequency allows: 30 days with a limit of 30 already counts as due.
    program_settings().Last_Update = last_update_text(QDateTime::currentDateTime().addDays(-30));

    dialogs.script.answer_message(platform::Answer::no);
    check_cover_list_age(false);
    ASSERT_EQ(dialogs.script.questions().size(), 1u);
    EXPECT_EQ(dialogs.script.questions()[0].text,
              "Covers List has not been updated for the last 30 Days.\r\nDo you want to update now?");
    EXPECT_EQ(dialogs.script.questions()[0].buttons, platform::Buttons::yes_no);
    EXPECT_TRUE(main_state().startup_complete);
    // After No nothing is sent and the start-up flag stays up; after Yes below, the flag drops as
    // the fetch begins.
    EXPECT_TRUE(stub.request_log().isEmpty());

    dialogs.script.answer_message(platform::Answer::yes);
    check_cover_list_age(false);
    EXPECT_FALSE(main_state().startup_complete);
    // The age check returns while the transfer is still running, so the test waits for it here.
    // The new list must be in place as soon as the transfer is no longer busy.
    ASSERT_TRUE(run_until([] { return !main_transfer()->Inet1().busy(); }));
    EXPECT_EQ(stub.request_log().size(), 1);
    EXPECT_EQ(read_all(cover_list_path()), read_all(stub.data_dir() + "/cover_list.dat"));

    // A missing list is fetched without a question.
    QFile::remove(cover_list_path());
    // Only one day old, so the date gives no reason to update. The fetch that follows is due to
    // the missing file alone, and the question count stays at 2.
    program_settings().Last_Update = last_update_text(QDateTime::currentDateTime().addDays(-1));
    check_cover_list_age(false);
    EXPECT_TRUE(logged("No CoverList found.  Update Necessary"));
    ASSERT_TRUE(run_until([] { return !main_transfer()->Inet1().busy(); }));
    EXPECT_TRUE(QFile::exists(cover_list_path()));
    EXPECT_EQ(dialogs.script.questions().size(), 2u);
}

TEST_F(CoverListWindow, LetterChoicesWaitForTheStartUp) {
    places.write("program/cover_list.dat", "[DVD-MOVIE]\n1k\t./Alpha_full.jpg\n2k\t./beta_full.jpg\n"
                                           "3k\t./Bravo_full.jpg\n[/DVD-MOVIE]\n");
    // Cover_Segment is still "A" from SetUp, so of the three titles only Alpha passes.
    ASSERT_TRUE(filter_cover_list("DVD-MOVIE"));
    EXPECT_EQ(shown_titles(), QStringList{"Alpha"});
    main_state().startup_complete = false;
    form->cmb_letter->setCurrentText("B");
    EXPECT_EQ(program_settings().Cover_Segment, "A");
    EXPECT_EQ(shown_titles(), QStringList{"Alpha"});
    main_state().startup_complete = true;
    form->cmb_letter->setCurrentText("B");  // no change: the click does it
    // The box already reads "B" from the choice made during start-up, so setting it again emits no
    // change. The signal is sent by hand, as when a user picks the current entry once more.
    // Letters match without regard to case, so both beta and Bravo appear.
    emit form->cmb_letter->activated(form->cmb_letter->currentIndex());
    EXPECT_EQ(shown_titles(), (QStringList{"beta", "Bravo"}));
    EXPECT_EQ(program_settings().Cover_Segment, "B");
}

TEST_F(CoverListWindow, AClickIntoTheSearchResultsGoesBackToTheSection) {
    places.write("program/cover_list.dat", "[DVD-MOVIE]\n1k\t./Alpha_full.jpg\n[/DVD-MOVIE]\n");
    show_list_panel();
    // Puts the two boxes in the state a search leaves: the results box stands where the letter box
    // was.
    form->cmb_letter->setVisible(false);
    form->txt_search->setVisible(true);
    // It says what the list holds, and is no box to type into.
    EXPECT_EQ(form->txt_search->text(), "Search Results");
    EXPECT_TRUE(form->txt_search->isReadOnly());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), form->txt_search->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the press before it returns, so the results can be checked at once. The
    // test never calls the filter itself; the click has to bring the section's titles back.
    QApplication::sendEvent(form->txt_search, &press);
    EXPECT_TRUE(form->cmb_letter->isVisible());
    EXPECT_FALSE(form->txt_search->isVisible());
    EXPECT_EQ(shown_titles(), QStringList{"Alpha"});
}

TEST_F(CoverListWindow, DownloadSectionMenuRules) {
    // The second section holds the back and front of one title. They must become a single row,
    // {"Quiet", "2"}: the two sizes of 2 are not added up.
    places.write("program/cover_list.dat", "[DVD-MOVIE]\n1k\t./Quest_full.jpg\n[/DVD-MOVIE]\n"
                                           "[JEWEL-PSX]\n2k\t./Quiet-back.jpg\n2k\t./Quiet-front.jpg\n[/JEWEL-PSX]\n");
    ProgramSettings& s = program_settings();
    ModuleState& modules = module_state();
    QAction* dvd_movie = form->mnu_down_dtype[1];
    QAction* jewel_psx = form->mnu_down_jtype[3];
    s.Cover_Segment = "Q";
    // Switched on so that the later change to a jewel case section can be seen to switch it off;
    // multi_upload_on is set further down for the same reason.
    s.multi_print_on = true;

    dvd_movie->trigger();
    EXPECT_TRUE(dvd_movie->isChecked());
    EXPECT_TRUE(s.download_module_on);
    EXPECT_EQ(s.download_section, "DVD-MOVIE");
    EXPECT_EQ(s.Case_Type, "1 or 2 Disc Case");
    EXPECT_TRUE(form->mnu_mode_case_1->isChecked());
    EXPECT_EQ(form->cmb_letter->currentText(), "Q");
    EXPECT_EQ(shown_titles(), QStringList{"Quest"});
    EXPECT_EQ(modes.calls, (QStringList{"uncheck_all", "clear_mode_menus", "apply_mode_change(DVD Full Cover)"}));
    EXPECT_TRUE(logged("Enabled the Download Module"));
    EXPECT_TRUE(logged("Current Mode Now supports Covers Needed Addon"));

    // Another section: the first entry is unchecked, the cover type follows.
    modes.calls.clear();
    // The first choice logged the Covers Needed message, so without this the check below that it
    // is absent would find the old row.
    log_state().rows.clear();
    modules.multi_upload_on = true;
    jewel_psx->trigger();
    EXPECT_FALSE(dvd_movie->isChecked());
    EXPECT_TRUE(jewel_psx->isChecked());
    EXPECT_EQ(s.Mode, "CD\\VCD Jewel Case");
    EXPECT_EQ(s.download_section, "JEWEL-PSX");
    EXPECT_TRUE(form->mnu_mode_jewel->isChecked());
    EXPECT_FALSE(s.multi_print_on);
    EXPECT_FALSE(modules.multi_upload_on);
    EXPECT_FALSE(logged("Current Mode Now supports Covers Needed Addon"));
    EXPECT_EQ(cover_list_state().current.rows, (QList<CoverRow>{{"Quiet", "2"}}));
    EXPECT_EQ(shown_titles(), QStringList{"Quiet"});

    // The checked entry again: the module goes off, the section stays.
    modes.calls.clear();
    jewel_psx->trigger();
    EXPECT_FALSE(jewel_psx->isChecked());
    EXPECT_FALSE(s.download_module_on);
    EXPECT_EQ(s.download_section, "JEWEL-PSX");
    // Switching off skips clear_mode_menus, unlike a new choice, and applies the mode that was
    // already set.
    EXPECT_EQ(modes.calls, (QStringList{"uncheck_all", "apply_mode_change(CD\\VCD Jewel Case)"}));
    EXPECT_TRUE(logged("Disabled the Download Module"));

    // A segment the letter box does not hold leaves its text.
    s.Cover_Segment = "zz";
    form->mnu_down_ctype[0]->trigger();
    EXPECT_EQ(form->cmb_letter->currentText(), "Q");
    EXPECT_EQ(s.download_section, "CD-DREAMCAST");
    EXPECT_TRUE(form->mnu_mode_disc->isChecked());
}

TEST_F(CoverListWindow, SectionKeysFromSettingsAreChecked) {
    const struct {
        const char* stored;
        const char* used;
    } cases[] = {{"JEWEL-PSX", "JEWEL-PSX"}, {"CD-XBOX", "CD-XBOX"},     {"../../etc", "DVD-MOVIE"},
                 {"dvd-movie", "DVD-MOVIE"}, {"DVD-MOVIE/x", "DVD-MOVIE"}, {"", "DVD-MOVIE"}};
    // Only a whole key in its exact case is kept. A path, a lower-case key, a key with something
    // after it and an empty value each fall back to DVD-MOVIE.
    for (const auto& c : cases) EXPECT_EQ(valid_download_section(c.stored), c.used) << c.stored;
    EXPECT_EQ(section_keys().size(), 18);
}

TEST_F(CoverListWindow, CutAndFoldLinesFollowTheirChecks) {
    ProgramSettings& s = program_settings();
    for (QAction* item : {form->mnu_cutlines, form->mnu_foldlines}) {
        bool& flag = item == form->mnu_cutlines ? s.CutLines : s.FoldLines;
        flag = true;
        // setChecked does not emit triggered, so the flag is set by hand above to make both agree
        // at the start. trigger() flips the check and then runs the command, which has to bring
        // the flag along.
        item->setChecked(true);
        item->trigger();
        EXPECT_FALSE(item->isChecked());
        EXPECT_FALSE(flag);
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_TRUE(flag);
    }
}

// Pictures of the window with the largest section listed (TARVEX_SCREENSHOT_DIR).
TEST_F(CoverListWindow, ScreenshotsOfTheListInEachLanguage) {
    QFile::copy(stub.data_dir() + "/cover_list.dat", cover_list_path());
    program_settings().download_module_on = true;
    // Only marks the entry for the picture. No triggered signal is sent, so the section rules do
    // not run, and the module flag is set directly above.
    form->mnu_down_dtype[1]->setChecked(true);
    show_list_panel();
    for (const char* language : {"English", "Deutsch"}) {
        language_state().current_language = QLatin1String(language);
        form->load_form_language();
        ASSERT_TRUE(filter_cover_list("DVD-MOVIE"));
        EXPECT_GT(form->lst_covers->model()->rowCount(), 0);
        testing_support::keep_screenshot(form.get(), QStringLiteral("cover_list_%1").arg(language));
        form->mnu_view->popup(form->mapToGlobal(QPoint(60, 0)));
        form->mnu_download->popup(form->mapToGlobal(QPoint(60, 40)));
        // popup() returns at once, so the three menus stay open together, parent before child, for
        // the picture. They are closed in the opposite order.
        form->mnu_down_dvd->popup(form->mapToGlobal(QPoint(260, 40)));
        testing_support::keep_screenshot(form->mnu_down_dvd, QStringLiteral("cover_list_sections_%1").arg(language));
        form->mnu_down_dvd->close();
        form->mnu_download->close();
        form->mnu_view->close();
    }
}

}  // namespace
