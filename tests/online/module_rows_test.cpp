// The multi list's rows belong to the module they were collected in: the
// upload module's picture files, the multi-print module's picture files and
// the titles it downloads. None is handed to another module's run, and no path
// on this computer ever goes to the vendor as a cover title.
#include "cover_download_fixture.h"
#include "modes/section_mode_menus.h"
#include "online/online_fixture.h"
#include "support/stub_fixture.h"
#include "shell/download_sections.h"

#include <QUrl>

using namespace tarvex;
using namespace cover_download_testing;
using testing_support::run_until;

namespace {

// The cover download world with the real cover modes and download-section
// menus, and the upload server of the stand-in.
class ModuleRows : public CoverDownloadTest {
protected:
    void SetUp() override {
        CoverDownloadTest::SetUp();
        if (HasFatalFailure()) return;
        environment.emplace();
        set_server_constants();
        modes_bound.emplace(*window);
        connect_download_sections(*window);
        ProgramSettings& s = program_settings();
        s.download_module_on = s.multi_print_on = false;
        real_modes.apply_settings();
    }
    void TearDown() override {
        modes_bound.reset();
        environment.reset();
        CoverDownloadTest::TearDown();
    }

    QByteArrayList titles_requested() const {
        QByteArrayList titles;
        for (const QByteArray& target : requests()) titles << target.mid(target.indexOf("&Title=") + 7);
        return titles;
    }

    std::optional<testing_support::StubEnvironmentScope> environment;
    CoverModesService real_modes;
    CoverModesScope real_modes_installed{real_modes};
    ModesSectionMenus section_menus;
    SectionModeMenusScope section_menus_installed{section_menus};
    std::optional<ModeCommands> modes_bound;
    online_testing::RecordingUploadView upload_view;
    UploadViewScope upload_view_installed{upload_view};
};

// The user's way: Multi-Upload on, a file added and uploaded, Multi-Upload
// off; Download Module > DVD > MOVIE; Multi-Print on; Print All.
TEST_F(ModuleRows, AnUploadedFileIsNeitherListedForPrintingNorAskedForByItsPath) {
    print_to_pdf();
    const QString full = places.write("pictures/full.jpg", "a picture of mine");
    window->mnu_mupload->trigger();
    ASSERT_TRUE(main_window_state().multi_upload_on);
    add_chosen_files({"full.jpg"});
    ASSERT_EQ(row_texts().size(), 1);
    window->cmd_print->click();  // Upload All
    EXPECT_EQ(testing_support::read_all(stub.ftp_root() + "/member_submissions/vex_anonymous/full.jpg"),
              "a picture of mine");
    EXPECT_EQ(upload_view.rows, (std::map<int, QString>{{1, get_text(1055)}}));

    window->mnu_mupload->trigger();
    window->mnu_down_dtype[1]->trigger();  // DVD > MOVIE
    ASSERT_TRUE(program_settings().download_module_on);
    window->mnu_multiprint->trigger();
    ASSERT_EQ(main_window_state().print_button, PrintButtonState::print_all);
    EXPECT_EQ(row_texts().size(), 0) << "the uploaded row is not listed for printing";
    EXPECT_EQ(cover_queue_state().count, 0);
    EXPECT_TRUE(log_lines().contains("The multi list was emptied: its covers were chosen for another module."));

    stub.clear_request_log();
    dialogs.script.answer_message(platform::Answer::ok);
    dialogs.script.answer_message(platform::Answer::ok);
    window->cmd_print->click();  // Print All
    EXPECT_TRUE(run_until([] { return !main_window_state().multi_list_busy; }));
    const QByteArray path = QUrl::toPercentEncoding(QString(full).replace(' ', '_'), {}, {});
    for (const QByteArray& title : titles_requested()) EXPECT_FALSE(title.contains(path)) << title.toStdString();
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_EQ(message_boxes().last(), "No Covers Loaded to Print");
}

// Rows stay with their module while the list is hidden and come back with it;
// the list shown for another module starts empty.
TEST_F(ModuleRows, RowsStayWithTheModuleTheyWereCollectedIn) {
    struct Flags {
        bool print, download, upload;
    };
    const Flags upload{true, false, true}, print_files{true, false, false}, print_downloads{true, true, false},
        single{false, true, false}, none{false, false, false};
    struct Case {
        const char* name;
        Flags collected;
        std::vector<Flags> then;
        bool kept;
    };
    const Case cases[] = {
        {"upload, then off, download module, multi-print", upload, {none, single, print_downloads}, false},
        {"multi-print files, then upload", print_files, {upload}, false},
        {"multi-print downloads, then multi-print files", print_downloads, {print_files}, false},
        {"upload, then multi-print files", upload, {none, print_files}, false},
        {"multi-print downloads, single covers and back", print_downloads, {single, print_downloads}, true},
        {"upload, off and on again", upload, {none, upload}, true},
        {"multi-print files, off and on again", print_files, {none, print_files}, true},
    };
    const auto apply = [this](const Flags& f) {
        program_settings().multi_print_on = f.print;
        program_settings().download_module_on = f.download;
        main_window_state().multi_upload_on = f.upload;
        real_modes.apply_module_panels();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_current_cover();
        apply(c.collected);
        queue({"One", "Two"});
        for (const Flags& f : c.then) apply(f);
        EXPECT_EQ(cover_queue_state().count, c.kept ? 2 : 0);
        EXPECT_EQ(row_texts().size(), c.kept ? 2 : 0);
        // Rows added now are the shown module's own.
        queue({"Three"});
        apply(c.then.back());
        EXPECT_EQ(queue_titles(cover_queue_state()).last(), "Three");
    }
}

// However a title came to be a path, the request is not sent.
TEST_F(ModuleRows, ATitleThatIsAPathOnThisComputerIsNeverRequested) {
    for (const QString& title : {QStringLiteral("/home/ann/My Covers/full.jpg"), QStringLiteral("~/covers/full.jpg"),
                                 QStringLiteral("C:\\Covers\\full.jpg"), QStringLiteral("\\\\server\\share\\full.jpg"),
                                 QStringLiteral("file:///home/ann/full.jpg")}) {
        SCOPED_TRACE(title.toStdString());
        stub.clear_request_log();
        fetch(title);
        EXPECT_TRUE(requests().isEmpty());
        EXPECT_EQ(window->lbl_status->text(), "Download Failed to Start");
        EXPECT_TRUE(log_lines().last().contains("is a file on this computer")) << log_lines().last().toStdString();
    }
    // A title with a slash inside is a title.
    stub.clear_request_log();
    fetch("AC/DC - Live at Donington");
    EXPECT_EQ(titles_requested(), QByteArrayList{"AC%2FDC_-_Live_at_Donington_full.jpg"});
}

// What the status line says once Upload All has finished, in both languages.
TEST_F(ModuleRows, ScreenshotsOfTheStatusLineAfterAnUpload) {
    places.write("program/language.dat", testing_support::read_all(testing_support::source_dir() + "/data/language.dat"));
    window->mnu_mupload->trigger();
    for (const QString language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language.toStdString());
        language_state().current_language = language;
        window->load_form_language();
        clear_current_cover();
        places.write(language + "/" + language + ".jpg", "a picture of mine");
        add_chosen_files({language + ".jpg"}, language);
        window->cmd_print->click();  // Upload All
        const QString status = upload_view.statuses.last();
        EXPECT_EQ(status, get_text(3310) + " 1 " + get_text(1072) + " 1");
        window->lbl_status->setText(status);  // as the main window's upload view shows it
        testing_support::keep_screenshot(window.get(), "upload-finished-" + language);
    }
}

}  // namespace
