// The multi list's rows belong to the module they were collected in: the
// upload module's picture files, the multi-print module's picture files and
// the titles it downloads. A module switch never drops them: each module shows
// its own again when it comes back. None is handed to another module's run,
// and no path on this computer ever goes to the vendor as a cover title.
#include "module_rows_fixture.h"

#include <QUrl>

using namespace tarvex;
using namespace cover_download_testing;
using testing_support::run_until;

namespace {

// The user's way: Multi-Upload on, a file added and uploaded, Multi-Upload
// off; Download Module > DVD > MOVIE; Multi-Print on; Print All. The uploaded
// row is neither printed nor asked for, and is back in the upload list.
TEST_F(ModuleRows, AnUploadedFileIsNeitherListedForPrintingNorAskedForByItsPath) {
    print_to_pdf();
    const QString full = places.write("pictures/full.jpg", "a picture of mine");
    window->mnu_mupload->trigger();
    ASSERT_TRUE(module_state().multi_upload_on);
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

    stub.clear_request_log();
    dialogs.script.answer_message(platform::Answer::ok);
    dialogs.script.answer_message(platform::Answer::ok);
    window->cmd_print->click();  // Print All
    EXPECT_TRUE(run_until([] { return !main_window_state().multi_list_busy; }));
    const QByteArray path = QUrl::toPercentEncoding(QString(full).replace(' ', '_'), {}, {});
    for (const QByteArray& title : titles_requested()) EXPECT_FALSE(title.contains(path)) << title.toStdString();
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_EQ(message_boxes().last(), "No Covers Loaded to Print");

    // Back in the upload module, its row is there with its result.
    window->mnu_mupload->trigger();
    ASSERT_EQ(main_window_state().print_button, PrintButtonState::upload_all);
    EXPECT_EQ(titles_shown(), QStringList{"full"});
    EXPECT_EQ(row_texts(), QStringList{get_text(1055)});
}

// Five pictures in the Multi-Print list, then Download Module > DVD > MOVIE
// and off again: the list of the downloads is its own, and the five are back,
// still printable, from a DVD cover and from a jewel case (whose pictures do
// not carry to the DVD cover).
TEST_F(ModuleRows, MultiPrintRowsComeBackAfterTheDownloadModule) {
    print_to_pdf();
    QImage picture(143, 97, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QStringList names, titles;
    for (int n = 1; n <= 5; ++n) {
        names << QStringLiteral("Cover_%1_full.jpg").arg(n);
        titles << QStringLiteral("Cover %1").arg(n);
        ASSERT_TRUE(picture.save(places.write("pictures/" + names.last(), {}), "JPG"));
    }
    for (QAction* cover_type : {window->mnu_mode_case_1, window->mnu_mode_jewel}) {
        SCOPED_TRACE(cover_type->objectName().toStdString());
        cover_type->trigger();
        window->mnu_multiprint->trigger();
        ASSERT_TRUE(window->mnu_multiprint->isChecked());
        add_chosen_files(names);
        const QStringList added = titles_shown();  // in the file list's order
        ASSERT_EQ(sorted(added), titles);

        window->mnu_down_dtype[1]->trigger();  // DVD > MOVIE: multi-print with downloads
        ASSERT_TRUE(program_settings().download_module_on);
        EXPECT_TRUE(titles_shown().isEmpty()) << "the downloads have their own list";
        window->mnu_down_dtype[1]->trigger();  // and off
        ASSERT_FALSE(program_settings().download_module_on);
        ASSERT_TRUE(window->mnu_multiprint->isChecked());
        EXPECT_EQ(titles_shown(), added);
        EXPECT_EQ(cover_queue_state().count, 5);
        EXPECT_FALSE(log_lines().join('\n').contains("emptied"));

        print_to_pdf();  // a new cover type asks for the printer again
        stub.clear_request_log();
        const qsizetype printed_before = pdfs().size();
        dialogs.script.answer_message(platform::Answer::ok);  // Print 5 covers?
        dialogs.script.answer_message(platform::Answer::ok);  // the closing count
        window->cmd_print->click();  // Print All
        EXPECT_EQ(row_texts(), QStringList(5, get_text(1031)));
        EXPECT_EQ(pdfs().size(), printed_before + 5);
        EXPECT_TRUE(requests().isEmpty());
        window->mnu_new->trigger();  // a new project empties the list on screen
        EXPECT_TRUE(titles_shown().isEmpty());
        window->mnu_multiprint->trigger();
    }
}

// Two files in the upload list, then Multi-Print, then Multi-Upload again:
// the two are back, and Multi-Print's list never held them.
TEST_F(ModuleRows, UploadRowsComeBackAfterMultiPrint) {
    print_to_pdf();
    places.write("pictures/a.jpg", "first");
    places.write("pictures/b.jpg", "second");
    window->mnu_mupload->trigger();
    add_chosen_files({"a.jpg", "b.jpg"});
    const QStringList added = titles_shown();
    ASSERT_EQ(sorted(added), (QStringList{"a", "b"}));
    window->mnu_multiprint->trigger();
    ASSERT_FALSE(module_state().multi_upload_on);
    EXPECT_TRUE(titles_shown().isEmpty());
    for (int i = 0; i < 3; ++i) dialogs.script.answer_message(platform::Answer::ok);
    const qsizetype printed_before = pdfs().size();
    window->cmd_print->click();  // Print All of an empty list prints nothing
    EXPECT_TRUE(message_boxes().contains(get_text(1065)));
    EXPECT_EQ(pdfs().size(), printed_before);
    window->mnu_mupload->trigger();
    EXPECT_EQ(titles_shown(), added);
    window->cmd_print->click();  // Upload All sends both
    EXPECT_EQ(testing_support::read_all(stub.ftp_root() + "/member_submissions/vex_anonymous/b.jpg"), "second");
    EXPECT_EQ(upload_view.rows, (std::map<int, QString>{{1, get_text(1055)}, {2, get_text(1055)}}));
}

// Each module shows its own rows again when it comes back, whatever the way
// between; a row added meanwhile stays with the module it was added in.
TEST_F(ModuleRows, RowsStayWithTheModuleTheyWereCollectedIn) {
    struct Flags {
        bool print, download, upload;
    };
    const Flags upload{true, false, true}, print_files{true, false, false}, print_downloads{true, true, false},
        single{false, true, false}, none{false, false, false};
    struct Case {
        const char* name;
        Flags collected;
        std::vector<Flags> then;  // the last shows a list of its own
    };
    const Case cases[] = {
        {"upload, then off, download module, multi-print", upload, {none, single, print_downloads}},
        {"multi-print files, then upload", print_files, {upload}},
        {"multi-print downloads, then multi-print files", print_downloads, {print_files}},
        {"upload, then multi-print files", upload, {none, print_files}},
        {"multi-print downloads, single covers, multi-print files", print_downloads, {single, print_files}},
        {"multi-print files, off, upload", print_files, {none, upload}},
    };
    const auto apply = [this](const Flags& f) {
        program_settings().multi_print_on = f.print;
        program_settings().download_module_on = f.download;
        module_state().multi_upload_on = f.upload;
        real_modes.apply_module_panels();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Flags& f : {upload, print_files, print_downloads}) {
            apply(f);
            clear_current_cover();
        }
        apply(c.collected);
        queue({"One", "Two"});
        for (const Flags& f : c.then) apply(f);
        EXPECT_TRUE(titles_shown().isEmpty()) << "another module's list starts empty";
        queue({"Three"});
        apply(c.collected);
        EXPECT_EQ(titles_shown(), (QStringList{"One", "Two"}));
        EXPECT_EQ(queue_titles(cover_queue_state()), (QStringList{"One", "Two"}));
        apply(c.then.back());
        EXPECT_EQ(titles_shown(), QStringList{"Three"});
        EXPECT_EQ(queue_titles(cover_queue_state()), QStringList{"Three"});
    }
}

// A run's results stay with its rows over a module switch.
TEST_F(ModuleRows, RowResultsComeBackWithTheirRows) {
    print_to_pdf();
    QImage picture(143, 97, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(places.write("pictures/Good_full.jpg", {}), "JPG"));
    places.write("pictures/Broken_full.jpg", "not a picture");
    window->mnu_multiprint->trigger();
    add_chosen_files({"Broken_full.jpg", "Good_full.jpg"});
    const QStringList added = titles_shown();
    ASSERT_EQ(sorted(added), (QStringList{"Broken", "Good"}));
    dialogs.script.answer_message(platform::Answer::ok);
    dialogs.script.answer_message(platform::Answer::ok);
    window->cmd_print->click();  // Print All
    QStringList results;
    for (const QString& title : added) results << get_text(title == "Good" ? 1031 : 1064);
    ASSERT_EQ(row_texts(), results);
    window->mnu_mupload->trigger();
    EXPECT_TRUE(titles_shown().isEmpty());
    window->mnu_mupload->trigger();  // off: multi-print goes off with it
    window->mnu_multiprint->trigger();
    EXPECT_EQ(titles_shown(), added);
    EXPECT_EQ(row_texts(), results);
    // Removing a row keeps the other's result.
    QTreeWidgetItem* broken = window->lst_multi->topLevelItem(int(added.indexOf("Broken")));
    broken->setSelected(true);
    emit window->lst_multi->itemDoubleClicked(broken, 0);
    EXPECT_EQ(titles_shown(), QStringList{"Good"});
    EXPECT_EQ(row_texts(), QStringList{get_text(1031)});
}

// File > Open of a picture while the multi list is on screen: the picture is
// the cover now, the module goes off and the window shows it so (no list over
// the picture, no Multi-Print or Multi-Upload check mark); the list's rows
// come back with it.
TEST_F(ModuleRows, APictureOpenedInMultiPrintIsShownAndTheListWaits) {
    QImage picture(143, 97, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString opened = places.write("opened/Night_Train_full.jpg", {});
    ASSERT_TRUE(picture.save(opened, "JPG"));
    places.write("pictures/Listed_full.jpg", "a listed picture");
    struct Case {
        const char* name;
        QAction* cover_type;
        QAction* module;
        bool downloads;
        PictureFrame* box;
        CoverSlot slot;
    };
    // An empty two-part cover takes its first picture on the right.
    const Case cases[] = {
        {"DVD full cover", window->mnu_mode_case_1, window->mnu_multiprint, false, window->pic_full, CoverSlot::full},
        {"jewel case", window->mnu_mode_jewel, window->mnu_multiprint, false, window->pic_right, CoverSlot::right},
        {"DVD full cover, with the download module", window->mnu_mode_case_1, window->mnu_multiprint, true,
         window->pic_full, CoverSlot::full},
        {"DVD full cover, multi-upload", window->mnu_mode_case_1, window->mnu_mupload, false, window->pic_full,
         CoverSlot::full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.cover_type->trigger();
        c.module->trigger();
        add_chosen_files({"Listed_full.jpg"});
        if (c.downloads) window->mnu_down_dtype[1]->trigger();  // DVD > MOVIE
        const QStringList listed = titles_shown();
        ASSERT_TRUE(window->lst_multi->isVisible());

        dialogs.script.answer_open({opened});
        window->mnu_open->trigger();  // File > Open
        EXPECT_FALSE(program_settings().multi_print_on);
        EXPECT_FALSE(program_settings().download_module_on);
        EXPECT_FALSE(module_state().multi_upload_on);
        EXPECT_FALSE(window->mnu_multiprint->isChecked());
        EXPECT_FALSE(window->mnu_mupload->isChecked());
        EXPECT_FALSE(window->lst_multi->isVisible()) << "no list over the picture";
        EXPECT_FALSE(window->multi_progress->isVisible());
        EXPECT_FALSE(window->lst_covers->isVisible());
        EXPECT_EQ(main_window_state().print_button, PrintButtonState::print_cover);
        EXPECT_EQ(window->cmd_print->text(), get_text(1012));
        EXPECT_TRUE(c.box->isVisible());
        EXPECT_FALSE(cover_picture(c.slot).isNull());
        for (const QAction* entry : window->mnu_down_dtype) EXPECT_FALSE(entry->isChecked()) << "no section checked";
        EXPECT_EQ(window->lbl_status->text(), get_text(1076));

        // The module on again: its list is back as it was.
        c.module->trigger();
        if (c.downloads) window->mnu_down_dtype[1]->trigger();
        EXPECT_EQ(titles_shown(), listed);
        window->mnu_new->trigger();
        c.module->trigger();
        if (c.downloads) window->mnu_down_dtype[1]->trigger();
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
TEST_F(ModuleRows, ScreenshotsOfTheStatusLineAfterAnUploadWithAFailedRow) {
    places.write("program/language.dat", testing_support::read_all(testing_support::source_dir() + "/data/language.dat"));
    window->mnu_mupload->trigger();
    ASSERT_TRUE(stub.set_scenario("upload = cut 20000"));  // the big picture breaks off on its way
    for (const QString language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language.toStdString());
        language_state().current_language = language;
        window->load_form_language();
        clear_current_cover();
        const QStringList names{language + " Blue Valley.jpg", language + " Harbour Lights.jpg", language + " Night Train.jpg"};
        for (const QString& name : names) places.write(language + "/" + name, QByteArray(name.contains("Harbour") ? 60000 : 600, 'x'));
        add_chosen_files(names, language);
        upload_view.rows.clear();
        window->cmd_print->click();  // Upload All
        const QString status = upload_view.statuses.last();
        EXPECT_EQ(status, get_text(3310) + " 2 " + get_text(1072) + " 3");
        // As the main window's upload view shows them.
        window->lbl_status->setText(status);
        for (const auto& [row, text] : upload_view.rows) window->lst_multi->topLevelItem(row - 1)->setText(1, text);
        for (int i = 0; i < window->lst_multi->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = window->lst_multi->topLevelItem(i);
            EXPECT_EQ(item->text(1), get_text(item->text(0).contains("Harbour") ? 1081 : 1055) +
                                         (item->text(0).contains("Harbour") ? " Quandrel" : ""));
        }
        testing_support::keep_screenshot(window.get(), "upload-finished-" + language);
    }
}

// The Multi-Print list back after a trip to the Download Module, with what
// became of its rows, and a picture opened over it: in both languages.
TEST_F(ModuleRows, ScreenshotsOfTheRowsBackAndOfAPictureOpenedInMultiPrint) {
    places.write("program/language.dat", testing_support::read_all(testing_support::source_dir() + "/data/language.dat"));
    QImage picture(430, 290, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 140));
    for (const char* name : {"Night_Train_full.jpg", "Harbour_Lights_full.jpg", "Blue_Valley_full.jpg"})
        ASSERT_TRUE(picture.save(places.write(QStringLiteral("pictures/") + name, {}), "JPG"));
    const QString opened = places.write("opened/Opened_Cover_full.jpg", {});
    picture.fill(QColor(160, 60, 40));
    ASSERT_TRUE(picture.save(opened, "JPG"));
    for (const QString language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language.toStdString());
        language_state().current_language = language;
        window->load_form_language();
        print_to_pdf();
        window->mnu_multiprint->trigger();
        add_chosen_files({"Night_Train_full.jpg", "Harbour_Lights_full.jpg", "Blue_Valley_full.jpg"});
        dialogs.script.answer_message(platform::Answer::ok);
        dialogs.script.answer_message(platform::Answer::ok);
        window->cmd_print->click();  // Print All
        window->mnu_down_dtype[1]->trigger();  // DVD > MOVIE, and off again
        window->mnu_down_dtype[1]->trigger();
        EXPECT_EQ(row_texts(), QStringList(3, get_text(1031)));
        testing_support::keep_screenshot(window.get(), "multi-print-rows-back-" + language);

        dialogs.script.answer_open({opened});
        window->mnu_open->trigger();
        EXPECT_FALSE(window->lst_multi->isVisible());
        testing_support::keep_screenshot(window.get(), "picture-opened-in-multi-print-" + language);

        window->mnu_multiprint->trigger();
        EXPECT_EQ(row_texts(), QStringList(3, get_text(1031)));
        window->mnu_new->trigger();
        window->mnu_multiprint->trigger();
    }
}

}  // namespace
