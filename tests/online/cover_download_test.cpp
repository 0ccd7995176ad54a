#include "cover_download_fixture.h"

using namespace tarvex;
using namespace cover_download_testing;
using testing_support::run_until;

namespace {

TEST_F(CoverDownloadTest, SingleCoversAreFetchedInTheirModeAndLoaded) {
    struct Case {
        QString mode, section;
        QStringList suffixes;  // in the order requested
        bool parts;            // loaded into the two sides
    };
    const Case cases[] = {
        {dvd, "DVD-MOVIE", {"_full.jpg"}, false},
        {jewel, "JEWEL-PC", {"-back.jpg", "-front.jpg"}, true},
        {disc, "CD-XBOX", {"-cd.jpg"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        use_mode(c.mode, c.section);
        clear_current_cover();
        stub.clear_request_log();
        const QString title = served_title(c.section, c.suffixes.front());
        ASSERT_FALSE(title.isEmpty());
        fetch(title);
        const QByteArray file_title = QString(title).replace(' ', '_').toUtf8();
        QByteArrayList expected;
        for (const QString& suffix : c.suffixes) {
            expected << request(c.section.toLower(), QUrl::toPercentEncoding(file_title + suffix.toUtf8(), {}, {}));
            EXPECT_TRUE(QFile::exists(covers(c.section + "/" + file_title + suffix)));
        }
        EXPECT_EQ(requests(), expected);
        EXPECT_EQ(window->lbl_status->text(), "T1076");
        EXPECT_EQ(window->cmd_download->text(), "T1013");
        const CoverPictures& p = cover_state().pictures;
        EXPECT_EQ(!p.img_left.isNull(), c.parts);
        EXPECT_EQ(!p.img_full.isNull(), !c.parts);
        EXPECT_EQ(cover_state().cover_title, title);
        EXPECT_EQ(online.downloaded_files().size(), c.suffixes.size());
    }
    // Once there, a cover is taken from the folder without a request.
    stub.clear_request_log();
    fetch(served_title("CD-XBOX", "-cd.jpg"));
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(CoverDownloadTest, PrintingADownloadedJewelCaseDeletesExactlyTheFilesFetchedForIt) {
    use_mode(jewel, "JEWEL-PC");
    print_testing::use_template(template_type::Jewel, print_testing::jewel_template("Case"));
    print_to_pdf();
    program_settings().Delete_Covers = true;
    const QString own = places.write("covers/JEWEL-PC/Own_Picture-front.jpg", "kept");
    fetch(served_title("JEWEL-PC", "-back.jpg"));
    const QStringList fetched = online.downloaded_files();
    ASSERT_EQ(fetched.size(), 2);
    EXPECT_EQ(print_cover(), PrintOutcome::printed);
    for (const QString& file : fetched) EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_TRUE(QFile::exists(own));
    clear_current_cover();
    EXPECT_TRUE(online.downloaded_files().isEmpty());
}

TEST_F(CoverDownloadTest, AJewelCaseWhoseBackIsATextAnswerKeepsNothingOfIt) {
    use_mode(jewel, "JEWEL-PC");
    const QString front = covers("JEWEL-PC/Gone_Case-front.jpg");
    QDir().mkpath(covers("JEWEL-PC"));
    places.write("covers/JEWEL-PC/Gone_Case-front.jpg", QByteArray(9000, 'j'));
    fetch("Gone Case");  // not on the server
    EXPECT_EQ(requests(), QByteArrayList{request("jewel-pc", "Gone_Case-back.jpg")});
    EXPECT_FALSE(QFile::exists(covers("JEWEL-PC/Gone_Case-back.jpg")));
    EXPECT_TRUE(QFile::exists(front));
    EXPECT_EQ(window->lbl_status->text(), "T4009");
    EXPECT_TRUE(cover_state().pictures.img_left.isNull());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(modes.panels_applied, 1);
}

TEST_F(CoverDownloadTest, TheServicesAnswersAndFailuresAreReportedAndNeverKept) {
    struct Case {
        QString title;
        QString status;
    };
    const Case cases[] = {
        {"Nobody Has This", "T4009"},
        {"trail_Line End", "Download Failed to Start"},
        {"odd_Answer", "Download Failed to Start"},
        {"err500_Broken", "Error: "},
        {"page_Maintenance", "T4015"},  // an error page sent as a success
        {"cut_Half", "Error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        fetch(c.title);
        EXPECT_TRUE(window->lbl_status->text().startsWith(c.status)) << window->lbl_status->text().toStdString();
        EXPECT_EQ(window->cmd_download->text(), "T1013");
        EXPECT_TRUE(window->isEnabled());
    }
    EXPECT_TRUE(QDir(covers("DVD-MOVIE")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // A cover type that is not downloaded sends nothing and gives the button back.
    use_mode(QStringLiteral("DVD Split Cover (Spline w/ Back)"), "DVD-MOVIE");
    stub.clear_request_log();
    fetch("Anything");
    EXPECT_TRUE(requests().isEmpty());
    // So does a missing download section.
    use_mode(dvd, "");
    fetch("Anything");
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_EQ(window->lbl_status->text(), "Please choose a download section first.");
}

// A server that never says a picture's length and stops part way sends a
// reply that ends like a whole one. The picture is kept only when it decodes
// whole; one that does not, fetched or left from before, is fetched again
// instead of blocking its cover.
TEST_F(CoverDownloadTest, APictureThatDoesNotDecodeWholeIsNotKeptAndIsFetchedAgain) {
    const auto [title, name, file, served] = served_dvd_cover();
    ASSERT_GT(served.size(), 4 * reply_text_limit) << "the cut reply must be long enough to pass for a picture";
    ASSERT_TRUE(served.endsWith("\xFF\xD9"));
    const QByteArrayList one_request{request("dvd-movie", QUrl::toPercentEncoding(name, {}, {}))};

    ASSERT_TRUE(stub.set_scenario("cover = cut_unsized\n"));
    fetch(title);
    EXPECT_EQ(requests(), one_request);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(window->lbl_status->text(), "T4011");
    EXPECT_TRUE(cover_state().pictures.img_full.isNull());
    EXPECT_TRUE(log_lines().filter("does not open whole").size() == 1) << log_lines().join('\n').toStdString();
    EXPECT_EQ(window->cmd_download->text(), "T1013");

    // Whole this time: fetched again and kept.
    ASSERT_TRUE(stub.set_scenario(""));
    stub.clear_request_log();
    fetch(title);
    EXPECT_EQ(requests(), one_request);
    EXPECT_EQ(testing_support::read_all(file), served);
    EXPECT_EQ(window->lbl_status->text(), "T1076");

    // A file cut short that an older program kept is fetched again, not opened.
    struct Kept {
        const char* name;
        QByteArray bytes;
    };
    const Kept kept[] = {{"a quarter of the picture", served.left(served.size() / 4)},
                         {"the picture without its end marker", served.chopped(2)},
                         {"a text answer", "BAD PASSWORD"}};
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.name);
        clear_current_cover();
        places.write("covers/DVD-MOVIE/" + name, k.bytes);
        stub.clear_request_log();
        fetch(title);
        EXPECT_EQ(requests(), one_request);
        EXPECT_EQ(testing_support::read_all(file), served);
        EXPECT_EQ(window->lbl_status->text(), "T1076");
        EXPECT_FALSE(cover_state().pictures.img_full.isNull());
    }
    // A whole one stays and is not asked for.
    stub.clear_request_log();
    fetch(title);
    EXPECT_TRUE(requests().isEmpty());
}

// What came instead of a picture is said as it is: a picture that is not
// whole (longer than the server announced, so only its start was taken), a
// web page, a text answer; the log shows at most a short excerpt of a text,
// never a picture's bytes.
TEST_F(CoverDownloadTest, WhatCameInsteadOfAPictureIsSaidAndNoBytesAreLogged) {
    const auto [title, name, file, served] = served_dvd_cover();
    QByteArray noise;
    for (int i = 0; i < 300; ++i) noise.append(char(i * 7 % 256));
    const QString binary = places.write("noise.bin", noise);
    struct Case {
        const char* name;
        QByteArray scenario;
        QString title;
        QString status;
        QString logged;  // in the line that says what came
    };
    const Case cases[] = {
        {"longer than announced", "cover = overlong 40\n", title, "T4011",
         "The picture fetched for \"" + title + "\" does not open whole (40 bytes: "},
        {"a web page", "", "page_Maintenance", "T4015",
         "The service sent a web page instead of the picture for \"page_Maintenance\" (8"},
        {"a text answer", "", "odd_Answer", "Download Failed to Start",
         "The service answered instead of a picture for \"odd_Answer\": \"Download Failed\""},
        {"a long text answer", "cover = text Closed for the night.\\r\\nWe open again at eight o'clock tomorrow.\n",
         title, "Download Failed to Start",
         "The service answered instead of a picture for \"" + title +
             "\": \"Closed for the night. We open again at e...\""},
        {"bytes that are not text", "cover = file " + binary.toUtf8() + "\n", title, "Download Failed to Start",
         "The service answered instead of a picture for \"" + title + "\": 300 bytes that are not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(stub.set_scenario(c.scenario));
        log_state().rows.clear();
        clear_current_cover();
        fetch(c.title);
        EXPECT_EQ(window->lbl_status->text(), c.status);
        EXPECT_FALSE(QFile::exists(file));
        const QStringList lines = log_lines();
        EXPECT_EQ(lines.filter(c.logged).size(), 1) << lines.join('\n').toStdString();
        for (const QString& line : lines)
            for (QChar ch : line)
                ASSERT_TRUE(ch.isPrint() && ch != QChar::ReplacementCharacter) << line.toStdString();
    }
}

// A link in the covers folder under a cover's name, to a file outside it or
// to nothing, is replaced by the fetched cover: what it points at is neither
// overwritten nor made.
TEST_F(CoverDownloadTest, AFetchedCoverReplacesALinkInItsPlaceAndNeverWritesThroughIt) {
    const auto [title, name, file, served] = served_dvd_cover();
    ASSERT_TRUE(QDir().mkpath(covers("DVD-MOVIE")));
    const QString outside = places.root() + "/outside/notes.txt";
    for (const bool outside_exists : {true, false}) {
        SCOPED_TRACE(outside_exists ? "a link to a file" : "a link to nothing");
        clear_current_cover();
        QFile::remove(file);
        QFile::remove(outside);
        if (outside_exists) places.write("outside/notes.txt", "the user's own notes");
        ASSERT_TRUE(QFile::link(outside, file));
        stub.clear_request_log();

        fetch(title);
        EXPECT_EQ(requests(), QByteArrayList{request("dvd-movie", QUrl::toPercentEncoding(name, {}, {}))});
        EXPECT_FALSE(QFileInfo(file).isSymLink());
        EXPECT_EQ(testing_support::read_all(file), served);
        EXPECT_EQ(QFileInfo::exists(outside), outside_exists);
        if (outside_exists) {
            EXPECT_EQ(testing_support::read_all(outside), "the user's own notes");
        }
        EXPECT_EQ(window->lbl_status->text(), "T1076");
        EXPECT_FALSE(cover_state().pictures.img_full.isNull());
    }
    EXPECT_EQ(QDir(covers("DVD-MOVIE")).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{name});
}

TEST_F(CoverDownloadTest, AwkwardTitlesAreEncodedInTheRequestAndStayInTheSectionFolder) {
    struct Case {
        QString title;
        QByteArray query_title;
        QString file;  // in the section folder; empty when nothing is kept
    };
    const Case cases[] = {
        {"Tom & Jerry's Great Chase", "Tom_%26_Jerry%27s_Great_Chase_full.jpg", "Tom_&_Jerry's_Great_Chase_full.jpg"},
        {"Apartment #9", "Apartment_%239_full.jpg", "Apartment_#9_full.jpg"},
        {"AC/DC - Live at Donington", "AC%2FDC_-_Live_at_Donington_full.jpg", "AC_DC_-_Live_at_Donington_full.jpg"},
        {"Солярис", "%D0%A1%D0%BE%D0%BB%D1%8F%D1%80%D0%B8%D1%81_full.jpg", "Солярис_full.jpg"},
        {"../../../escape", "..%2F..%2F..%2Fescape_full.jpg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        stub.clear_request_log();
        fetch(c.title);
        EXPECT_EQ(requests(), QByteArrayList{request("dvd-movie", c.query_title)});
        if (!c.file.isEmpty()) {
            EXPECT_TRUE(QFile::exists(covers("DVD-MOVIE/" + c.file)));
        }
    }
    for (const QString& file : files_everywhere())
        EXPECT_TRUE(file.startsWith("covers/DVD-MOVIE/") || file.startsWith("program/")) << file.toStdString();
}

TEST_F(CoverDownloadTest, AMixedQueueEndsWithEveryRowMarkedAndCountsOnlyWhatPrinted) {
    print_to_pdf();
    ASSERT_TRUE(pdfs().isEmpty());
    // A text answer left by an older program is judged like a fresh one.
    places.write("covers/DVD-MOVIE/Cached_Password_full.jpg", "BAD PASSWORD");
    const QStringList titles = {served_title("DVD-MOVIE", "_full.jpg", 0), "Cached Password", "Nobody Has This",
                                "err500_Broken", "stall_Waiting", "small_Tiny", served_title("DVD-MOVIE", "_full.jpg", 1),
                                "odd_Answer", "cut_Half", served_title("DVD-MOVIE", "_full.jpg", 2)};
    // The stalled row outwaits the request's time-out.
    ASSERT_TRUE(stub.set_scenario("stall_seconds = 8\n"));
    transfer_globals().request_timeout_ms = 3000;
    queue(titles);
    run_queue();
    const QStringList printed_rows = {"T1031", "T1064", "T1064", "T1064", "T1064",
                                      "T1031", "T1031", "T1064", "T1064", "T1031"};
    EXPECT_EQ(message_boxes().last(), "T1058: 4 T1059 10 T1060");
    EXPECT_EQ(pdfs().size(), 4);
    EXPECT_EQ(modes.settings_applied, 1);
    EXPECT_EQ(cover_queue_state().count, 0);  // the summary cleared the cover
    EXPECT_FALSE(main_window_state().multi_list_busy);
    EXPECT_FALSE(QFile::exists(covers("DVD-MOVIE/Cached_Password_full.jpg")));
    const QStringList log = log_lines();
    for (const QString& title : {titles[1], titles[2], titles[3], titles[4], titles[7], titles[8]})
        EXPECT_TRUE(log.contains("T1064 \"" + title + "\"")) << title.toStdString();
    for (const QString& title : {titles[0], titles[5], titles[6], titles[9]})
        EXPECT_TRUE(log.contains("T1068 \"" + title + "\" t1031")) << title.toStdString();
    // Each of the four covers that came is logged as opened once.
    EXPECT_EQ(log.filter(QRegularExpression("^T1074 ")).size(), 4) << log.join('\n').toStdString();
    EXPECT_EQ(rows_at_summary, printed_rows);
}

// Reset while a cover is on its way ends the run there: the late cover is not
// printed, the rows after it are not fetched, and no summary comes later.
TEST_F(CoverDownloadTest, ResetDuringARunDropsTheCoverOnItsWayAndPrintsNothingMore) {
    print_to_pdf();
    ASSERT_TRUE(stub.set_scenario("stall_seconds = 2\n"));
    const QString later = served_title("DVD-MOVIE", "_full.jpg");
    queue({"stall_Waiting", later});
    program_settings().multi_print_on = true;
    window->mnu_multiprint->setChecked(true);
    main_window().set_print_button(PrintButtonState::reset);
    const qsizetype boxes_before = message_boxes().size();
    downloads().run_multi_list();
    ASSERT_TRUE(run_until([&] { return !requests().isEmpty(); }));
    window->cmd_print->click();
    EXPECT_FALSE(downloads().run_active());
    EXPECT_FALSE(main_window_state().multi_list_busy);
    // Longer than the stall: a reply that still came would be handled by now.
    EXPECT_FALSE(run_until([&] { return !pdfs().isEmpty() || message_boxes().size() > boxes_before; }, 3500));
    EXPECT_EQ(requests().size(), 1);
    EXPECT_EQ(main_window().print_button(), PrintButtonState::print_all);
}

// A cover on its way belongs to the cover type and section it was asked in:
// another choice ends its run, or drops the single cover, before it could land
// in the new one (a DVD cover of the old section was printed in a jewel run,
// and a jewel front was asked for a DVD title).
TEST_F(CoverDownloadTest, AnotherCoverTypeOrSectionStopsTheCoverOnItsWay) {
    print_to_pdf();
    ASSERT_TRUE(stub.set_scenario("stall_seconds = 2\n"));
    main_state().startup_complete = true;
    const qsizetype boxes_before = message_boxes().size();
    for (const bool run : {true, false}) {
        SCOPED_TRACE(run ? "run" : "single cover");
        use_mode(dvd, "DVD-MOVIE");
        stub.clear_request_log();
        if (run) {
            queue({"stall_Waiting", served_title("DVD-MOVIE", "_full.jpg")});
            program_settings().multi_print_on = true;
            window->mnu_multiprint->setChecked(true);
            main_window().set_print_button(PrintButtonState::reset);
            downloads().run_multi_list();
        } else {
            set_download_button(*window, DownloadButtonState::downloading);
            transfer_globals().cover_title = transfer_globals().cover_file_title = "stall_Waiting";
            downloads().build_retrieve_request();
        }
        ASSERT_TRUE(run_until([&] { return !requests().isEmpty(); }));
        use_mode(jewel, "JEWEL-AUDIO");
        apply_mode_change();
        EXPECT_FALSE(downloads().run_active());
        EXPECT_FALSE(main_window_state().multi_list_busy);
        EXPECT_NE(main_window_state().download_button, DownloadButtonState::downloading);
        // Longer than the stall: a reply that still came would be handled by now.
        EXPECT_FALSE(run_until([&] { return !pdfs().isEmpty() || message_boxes().size() > boxes_before; }, 3500));
        EXPECT_EQ(requests().size(), 1);
        EXPECT_FALSE(QFile::exists(covers("DVD-MOVIE/stall_Waiting_full.jpg")));
        EXPECT_FALSE(QFile::exists(covers("JEWEL-AUDIO/stall_Waiting-front.jpg")));
    }
}

TEST_F(CoverDownloadTest, DiscLabelsArePrintedInPairsAndALoneLastDiscAlone) {
    use_mode(disc, "CD-XBOX");
    print_to_pdf();
    queue({served_title("CD-XBOX", "-cd.jpg", 0), served_title("CD-XBOX", "-cd.jpg", 1),
           served_title("CD-XBOX", "-cd.jpg", 2)});
    run_queue();
    EXPECT_EQ(rows_at_summary, (QStringList{"T1031", "T1031", "T1031"}));
    EXPECT_EQ(message_boxes().last(), "T1058: 3 T1059 3 T1060");
    EXPECT_EQ(pdfs().size(), 2);
}

TEST_F(CoverDownloadTest, PrintingLoadedFilesMarksAndCountsOnlyWhatPrinted) {
    ProgramSettings& s = program_settings();
    s.download_module_on = false;
    s.multi_print_on = true;
    print_to_pdf();
    QImage picture(143, 97, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString good = places.write("pictures/Night_Train_full.jpg", {});
    ASSERT_TRUE(picture.save(good, "JPG"));
    const QString broken = places.write("pictures/Broken_full.jpg", "not a picture");
    show_cover_queue(QueueUse::print_files);  // the multi-print module's list
    for (const QString& path : {good, broken}) {
        const QString title = queue_title_from_file(QFileInfo(path).fileName());
        cover_queue_append(title, path);
        add_multi_row(*window, title);
    }
    dialogs.script.answer_message(platform::Answer::ok);
    online.print_loaded_file();
    EXPECT_EQ(row_texts(), (QStringList{"T1031", "T1064"}));
    EXPECT_EQ(message_boxes().last(), "T1058: 1 T1059 2 T1060");
    EXPECT_EQ(pdfs().size(), 1);
    EXPECT_TRUE(log_lines().contains("Picture \"Night Train\" sent to the printer"));
    EXPECT_TRUE(log_lines().contains("T1064 \"Broken\""));
}

// Files chosen in the picture browser the way clicks choose them (the name
// column only) become rows of the print list.
TEST_F(CoverDownloadTest, FilesChosenInTheBrowserAreAddedToThePrintList) {
    program_settings().download_module_on = false;
    program_settings().multi_print_on = true;
    places.write("pictures/Night_Train_full.jpg", "x");
    places.write("pictures/Day_Boat_full.jpg", "x");
    set_download_button(*window, DownloadButtonState::add_to_print_list);
    add_chosen_files({"Night_Train_full.jpg", "Day_Boat_full.jpg"});
    EXPECT_EQ(row_texts().size(), 2);
    EXPECT_EQ(queue_titles(cover_queue_state()).size(), 2);
    EXPECT_TRUE(queue_titles(cover_queue_state()).contains("Night Train")) << queue_titles(cover_queue_state()).join('|').toStdString();
}

TEST_F(CoverDownloadTest, TheDownloadButtonWantsAChosenCoverAndRowsGoByTheirPlace) {
    set_download_button(*window, DownloadButtonState::download_cover);
    dialogs.script.answer_message(platform::Answer::ok);
    window->cmd_download->click();
    EXPECT_EQ(message_boxes().last(), "T1083");
    EXPECT_TRUE(requests().isEmpty());
    queue({"A", "B", "A", "C"});
    window->lst_multi->topLevelItem(2)->setSelected(true);
    emit window->lst_multi->itemDoubleClicked(window->lst_multi->topLevelItem(2), 0);
    EXPECT_EQ(queue_titles(cover_queue_state()), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(row_texts().size(), 3);
    EXPECT_EQ(window->lst_multi->topLevelItem(2)->text(0), "C");
}

TEST_F(CoverDownloadTest, ScreenshotsOfAQueueAfterAMixedRunAndItsSummary) {
    const QByteArray texts = testing_support::read_all(testing_support::source_dir() + "/data/language.dat");
    ASSERT_FALSE(texts.isEmpty());
    places.write(QStringLiteral("program/language.dat"), texts);
    ProgramSettings& s = program_settings();
    s.multi_print_on = true;
    s.download_module_on = true;
    const RowState states[] = {RowState::printed, RowState::not_printed, RowState::printed,
                               RowState::not_printed, RowState::opening, RowState::queued};
    for (const QString language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language.toStdString());
        language_state().current_language = language;
        clear_current_cover();
        window->load_form_language();
        CoverModesService real_modes;
        CoverModesScope real_installed(real_modes);
        const ModeCommands bound(*window);
        real_modes.apply_settings();
        queue({"Tom & Jerry's Great Chase", "Nobody Has This", "Smörgåsbord Nights", "AC/DC - Live at Donington",
               "Солярис", "The Extraordinarily Long and Winding Chronicle of the Forgotten Lighthouse Keeper"});
        for (int row = 1; row <= 6; ++row) downloads().set_row_state(downloads().run_queue(), row, states[row - 1]);
        EXPECT_EQ(window->lst_multi->topLevelItem(0)->text(1), get_text(1031));
        EXPECT_EQ(downloads().row_state(2), RowState::not_printed);
        window->show();
        EXPECT_TRUE(window->lst_multi->isVisible());
        testing_support::keep_screenshot(window.get(), "queue-rows-" + language);
        QMessageBox summary(QMessageBox::NoIcon, window->windowTitle(), summary_message(1058, 2, 6), QMessageBox::Ok);
        summary.setTextFormat(Qt::PlainText);
        summary.show();
        testing_support::keep_screenshot(&summary, "queue-summary-" + language);
        window->hide();
    }
}

}  // namespace
