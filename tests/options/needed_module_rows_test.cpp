// The covers to fetch and print are the rows of Multi-Print with the Download
// Module: a covers-needed compare into the queue and a print list of titles
// fill that module's list, show it, and leave the rows the user built in the
// other modules (files to print, files to upload) as they were.
#include "online/module_rows_fixture.h"
#include "options/frm_needed.h"
#include "options/mod_cneeded.h"
#include "options/needed_window_service.h"

#include <QCheckBox>
#include <QFile>

using namespace tarvex;
using namespace cover_download_testing;
using testing_support::run_until;

namespace {

enum class Start { print_files, upload_files };

class NeededIntoQueue : public ModuleRows {
protected:
    void SetUp() override {
        ModuleRows::SetUp();
        if (HasFatalFailure()) return;
        for (int skip = 0; skip < 3; ++skip) served << served_title("DVD-MOVIE", "_full.jpg", skip);
        ASSERT_EQ(served.size(), 3);
        ASSERT_FALSE(served.contains(QString()));
        QByteArray list = "[DVD-MOVIE]\r\n";
        for (const QString& title : served) list += "40k\t./" + QString(title).replace(' ', '_').toUtf8() + "_full.jpg\r\n";
        places.write("program/cover_list.dat", list + "[/DVD-MOVIE]\r\n");
    }

    // The module on and its rows added from the picture browser, as the user does.
    QStringList build_rows(Start start) {
        QStringList names;
        const int count = start == Start::print_files ? 5 : 2;
        for (int n = 1; n <= count; ++n) {
            names << QStringLiteral("Mine_%1_full.jpg").arg(n);
            places.write((start == Start::print_files ? "pictures/" : "uploads/") + names.last(), "a picture of mine");
        }
        (start == Start::print_files ? window->mnu_multiprint : window->mnu_mupload)->trigger();
        add_chosen_files(names, start == Start::print_files ? "pictures" : "uploads");
        return titles_shown();
    }
    // File > Open of a covers-needed list, then Compare with "load into queue".
    void compare_into_queue_as_the_user_does(const QString& wanted) {
        const QString file = places.write("lists/wanted.qcn", wanted.toUtf8());
        dialogs.script.answer_open({file});
        window->mnu_open->trigger();
        ASSERT_NE(service.window(), nullptr);
        service.window()->chk_exact->setChecked(true);
        service.window()->chk_method->setChecked(true);
        service.window()->cmd_compare->click();
    }
    // The Multi-Print list of the downloads on screen, as its menus show it.
    void expect_download_list_shown() const {
        EXPECT_TRUE(program_settings().multi_print_on);
        EXPECT_TRUE(program_settings().download_module_on);
        EXPECT_FALSE(module_state().multi_upload_on);
        EXPECT_EQ(shown_cover_queue(), QueueUse::print_downloads);
        EXPECT_TRUE(window->mnu_multiprint->isChecked());
        EXPECT_FALSE(window->mnu_mupload->isChecked());
        EXPECT_TRUE(window->mnu_down_dtype[1]->isChecked()) << "DVD > MOVIE";
        EXPECT_TRUE(window->lst_multi->isVisible());
        EXPECT_EQ(main_window_state().print_button, PrintButtonState::print_all);
    }
    // Print All of the download list, up to the covers-needed list back on screen.
    void print_all_downloads() {
        print_to_pdf();
        stub.clear_request_log();
        dialogs.script.answer_message(platform::Answer::ok);  // Print 2 covers?
        dialogs.script.answer_message(platform::Answer::ok);  // the closing count
        window->cmd_print->click();
        ASSERT_TRUE(run_until([&] { return !downloads().run_active() && service.window() && service.window()->isVisible(); },
                              60000));
        EXPECT_EQ(dialogs.script.pending(), 0u);
    }
    QStringList titles_fetched() const {
        QStringList titles;
        for (const QByteArray& title : titles_requested())
            titles << QString::fromUtf8(QByteArray::fromPercentEncoding(title)).remove("_full.jpg").replace('_', ' ');
        titles.removeDuplicates();
        return titles;
    }

    QStringList served;  // titles of the cover list, each served by the stand-in
    CoversNeededService service{online.downloads()};
    CoversNeededScope service_installed{service};
};

// Five files in Multi-Print, or two in Multi-Upload, then a compare into the
// queue: the matches are the download list on screen, the download run fetches
// them alone and ticks them, and the user's rows are back in their module.
TEST_F(NeededIntoQueue, TheMatchesAreTheDownloadListAndTheUsersRowsStay) {
    for (const Start start : {Start::print_files, Start::upload_files}) {
        SCOPED_TRACE(start == Start::print_files ? "Multi-Print files" : "Multi-Upload");
        QDir(program_settings().Covers_Path).removeRecursively();  // none of them fetched yet
        const QStringList built = build_rows(start);
        ASSERT_EQ(built.size(), start == Start::print_files ? 5 : 2);
        const QueueUse own = shown_cover_queue();

        ASSERT_NO_FATAL_FAILURE(compare_into_queue_as_the_user_does(
            QStringLiteral("1,%1,\r\n2,Nobody Has This,\r\n3,%2,\r\n").arg(served[0].toLower(), served[2])));
        expect_download_list_shown();
        EXPECT_EQ(titles_shown(), (QStringList{served[0], served[2]}));
        EXPECT_EQ(queue_titles(cover_queue_of(QueueUse::print_downloads)), (QStringList{served[0], served[2]}));
        EXPECT_EQ(cover_queue_of(own).count, built.size()) << "the user's rows are kept";
        EXPECT_TRUE(downloads().needed_compare_run);

        ASSERT_NO_FATAL_FAILURE(print_all_downloads());
        EXPECT_EQ(titles_fetched(), (QStringList{served[0], served[2]}));
        EXPECT_EQ(testing_support::read_all(places.root() + "/lists/wanted.qcn"),
                  QStringLiteral("1,%1,True\r\n2,Nobody Has This,\r\n3,%2,True\r\n")
                      .arg(served[0].toLower(), served[2])
                      .toUtf8());
        EXPECT_TRUE(upload_view.rows.empty()) << "nothing uploaded";

        ASSERT_NE(service.window(), nullptr);
        service.window()->close();  // the main window comes back
        window->mnu_down_dtype[1]->trigger();  // Download Module off
        if (start == Start::upload_files) window->mnu_mupload->trigger();
        EXPECT_EQ(titles_shown(), built);
        EXPECT_EQ(shown_cover_queue(), own);
        window->mnu_new->trigger();
        (start == Start::print_files ? window->mnu_multiprint : window->mnu_mupload)->trigger();  // off
        ASSERT_FALSE(window->lst_multi->isVisible());
    }
}

// Comparing into the cover list leaves every module's rows where they are.
TEST_F(NeededIntoQueue, ACompareIntoTheCoverListKeepsTheRowsOnScreen) {
    const QStringList built = build_rows(Start::print_files);
    service.show_needed_window(*window);
    needed_list_state().rows = {{"1", served[1], ""}};
    service.window()->chk_exact->setChecked(true);
    service.window()->chk_method->setChecked(false);
    compare_needed_list(service);
    EXPECT_EQ(titles_shown(), built);
    EXPECT_EQ(cover_queue_state().count, 5);
    EXPECT_EQ(shown_cover_queue(), QueueUse::print_files);
}

// A print list opened while a module shows its rows: titles go to the list of
// the downloads, pictures to the files of the module on screen (Multi-Upload,
// or Multi-Print); what the other modules hold stays with them.
TEST_F(NeededIntoQueue, APrintListOpensIntoTheModuleOfItsRows) {
    const QString picture = places.write("listed/Listed_full.jpg", "a listed picture");
    const QString titles_list = places.write("lists/titles.zpl", ("Download on the Fly\r\n" + served[1] + "\r\n").toUtf8());
    const QString pictures_list = places.write("lists/pictures.zpl", (picture + "\r\n").toUtf8());
    struct Case {
        const char* name;
        Start start;
        QString list;
        QueueUse opened_into;
        QStringList shown;
    };
    const Case cases[] = {
        {"titles in Multi-Upload", Start::upload_files, titles_list, QueueUse::print_downloads, {served[1]}},
        {"titles in Multi-Print files", Start::print_files, titles_list, QueueUse::print_downloads, {served[1]}},
        {"pictures in Multi-Upload", Start::upload_files, pictures_list, QueueUse::upload_files, {"Listed"}},
        {"pictures in Multi-Print files", Start::print_files, pictures_list, QueueUse::print_files, {"Listed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList built = build_rows(c.start);
        const QueueUse own = shown_cover_queue();
        dialogs.script.answer_open({c.list});
        window->mnu_open->trigger();
        EXPECT_EQ(shown_cover_queue(), c.opened_into);
        EXPECT_EQ(titles_shown(), c.shown);
        EXPECT_TRUE(window->lst_multi->isVisible());
        EXPECT_EQ(program_settings().download_module_on, c.opened_into == QueueUse::print_downloads);
        EXPECT_EQ(module_state().multi_upload_on, c.opened_into == QueueUse::upload_files);
        EXPECT_EQ(window->mnu_mupload->isChecked(), c.opened_into == QueueUse::upload_files);
        EXPECT_EQ(window->mnu_multiprint->isChecked(), c.opened_into != QueueUse::upload_files);
        EXPECT_EQ(window->mnu_down_dtype[1]->isChecked(), c.opened_into == QueueUse::print_downloads) << "DVD > MOVIE";
        if (c.opened_into != own) {
            EXPECT_EQ(cover_queue_of(own).count, built.size()) << "the user's rows are kept";
        }
        clear_current_cover();
        empty_cover_queue_rows(own);
        if (program_settings().download_module_on) window->mnu_down_dtype[1]->trigger();  // off
        if (window->mnu_multiprint->isChecked()) window->mnu_multiprint->trigger();
        if (window->mnu_mupload->isChecked()) window->mnu_mupload->trigger();
        if (window->mnu_multiprint->isChecked()) window->mnu_multiprint->trigger();
    }
}

// A list of titles opened in Multi-Upload is fetched and printed by Print
// All; nothing is uploaded, and the two files wait in the upload list.
TEST_F(NeededIntoQueue, ATitlesListOpenedInMultiUploadIsFetchedAndNothingUploaded) {
    const QStringList built = build_rows(Start::upload_files);
    const QString list = places.write("lists/titles.zpl", ("Download on the Fly\r\n" + served[1] + "\r\n").toUtf8());
    dialogs.script.answer_open({list});
    window->mnu_open->trigger();
    ASSERT_EQ(main_window_state().print_button, PrintButtonState::print_all);
    print_to_pdf();
    stub.clear_request_log();
    dialogs.script.answer_message(platform::Answer::ok);  // Print 1 cover?
    dialogs.script.answer_message(platform::Answer::ok);  // the closing count
    window->cmd_print->click();  // Print All
    ASSERT_TRUE(run_until([&] { return !downloads().run_active() && !main_window_state().multi_list_busy; }, 60000));
    EXPECT_EQ(titles_fetched(), QStringList{served[1]});
    EXPECT_TRUE(upload_view.rows.empty());
    EXPECT_TRUE(QDir(stub.ftp_root() + "/member_submissions/vex_anonymous").entryList(QDir::Files).isEmpty());
    window->mnu_down_dtype[1]->trigger();  // Download Module off
    window->mnu_mupload->trigger();
    EXPECT_EQ(titles_shown(), built);
}

// The main window after a compare into the queue, in both languages.
TEST_F(NeededIntoQueue, ScreenshotsOfTheMatchesQueued) {
    places.write("program/language.dat", testing_support::read_all(testing_support::source_dir() + "/data/language.dat"));
    for (const QString language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language.toStdString());
        language_state().current_language = language;
        window->load_form_language();
        build_rows(Start::print_files);
        ASSERT_NO_FATAL_FAILURE(
            compare_into_queue_as_the_user_does(QStringLiteral("1,%1,\r\n2,%2,\r\n").arg(served[0], served[2])));
        expect_download_list_shown();
        testing_support::keep_screenshot(window.get(), "needed-compare-into-queue-" + language);
        window->mnu_down_dtype[1]->trigger();
        window->mnu_new->trigger();
        window->mnu_multiprint->trigger();
    }
}

}  // namespace
