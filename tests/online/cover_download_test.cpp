#include "common/event_wait.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "modes/mod_mode_switch.h"
#include "modes/mod_modes.h"
#include "online/mod_cover_reply.h"
#include "online/online_services.h"
#include "print/frm_print.h"
#include "print/mod_cover.h"
#include "print/mod_print.h"
#include "print/mod_printer_setup.h"
#include "print/mod_templates.h"
#include "shell/frm_main.h"
#include "shell/frm_main_transfer.h"
#include "shell/main_buttons.h"
#include "shell/mod_main.h"
#include "shell/picture_browser.h"
#include "shell/print_commands.h"
#include "shell/shell_services.h"
#include "support/print_world.h"
#include "support/screenshot.h"
#include "support/vendor_stub.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tarvex;
using testing_support::run_until;

namespace {

// The window's modes as far as a download reaches them.
struct CountingModes final : CoverModes {
    void apply_settings() override { ++settings_applied; }
    void apply_module_panels() override { ++panels_applied; }
    void set_startup_mode() override {}
    void clear_mode_change_skip() override {}
    void start_without_window() override {}
    int settings_applied = 0;
    int panels_applied = 0;
};

const QString jewel = QStringLiteral("CD\\VCD Jewel Case");
const QString disc = QStringLiteral("CD\\DVD Disc Label");
const QString dvd = QStringLiteral("DVD Full Cover");

class CoverDownloadTest : public print_testing::PrintWorldTest {
protected:
    void SetUp() override {
        PrintWorldTest::SetUp();
        ASSERT_TRUE(stub.started()) << stub.start_error().toStdString();
        ASSERT_TRUE(stub.set_scenario(""));
        stub.clear_request_log();
        QString language = QStringLiteral("[English]\r\n");
        for (int n = 1000; n <= 1200; ++n) language += QStringLiteral("%1=T%1\r\n").arg(n);
        for (int n : {3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 4009, 4010, 4011})
            language += QStringLiteral("%1=T%1\r\n").arg(n);
        places.write(QStringLiteral("program/language.dat"), language.toUtf8());

        secure_state().retrieve_url = stub.retrieve_url();
        ProgramSettings& s = program_settings();
        s.Covers_Path = places.root() + "/covers/";
        s.download_section = "DVD-MOVIE";
        s.Mode = dvd;
        s.Case_Type = QStringLiteral("1 or 2 Disc Case");
        s.download_module_on = true;
        s.Show_A3 = s.Show_A4 = s.Show_A5 = s.Show_Legal = s.Show_Letter = true;
        s.paper_code = 5;
        apply_cover_type_classes();
        print_testing::use_template(template_type::DVD, print_testing::area_template("Alpha [Legal]"));
        print_testing::use_template(template_type::Disc, print_testing::disc_template("Pair"));
        transfer_globals().request_timeout_ms = 20000;
        transfer_globals().stall_timeout_ms = 1500;

        window = std::make_unique<frm_main>();
        main_installed = std::make_unique<MainWindowServicesScope>(*window);
        connect_print_commands(*window);
        online.downloads().connect_window(*window);
    }
    void TearDown() override {
        stub.set_scenario("");
        close_print_windows();
        main_installed.reset();
        window.reset();
        transfer_globals() = {};
        PrintWorldTest::TearDown();
    }

    CoverDownloads& downloads() { return online.downloads(); }
    void use_mode(const QString& mode, const QString& section) {
        program_settings().Mode = mode;
        program_settings().download_section = section;
        apply_cover_type_classes();
    }
    // A title the stand-in has every picture of in `section`, plain enough to
    // be its own file name there.
    QString served_title(const QString& section, const QString& suffix, int skip = 0) const {
        QStringList names = QDir(stub.data_dir() + "/covers/" + section.toLower()).entryList({"*" + suffix}, QDir::Files);
        names.sort();
        for (const QString& name : names) {
            if (name.contains('%') || name.contains('&') || skip-- > 0) continue;
            return name.chopped(suffix.size()).replace('_', ' ');
        }
        return {};
    }
    // Fetches one cover as the download button does and waits for its end.
    void fetch(const QString& title) {
        set_download_button(*window, DownloadButtonState::downloading);
        TransferGlobals& g = transfer_globals();
        g.cover_title = title;
        g.cover_file_title = QString(title).replace(' ', '_');
        downloads().build_retrieve_request();
        ASSERT_TRUE(run_until([] { return main_window_state().download_button != DownloadButtonState::downloading; }));
    }
    // Puts titles into the queue and the multi list as a list of the cover list does.
    void queue(const QStringList& titles) {
        for (const QString& title : titles) {
            cover_queue_append(title, title, QStringLiteral("40"));
            new QTreeWidgetItem(window->lst_multi, {title});
        }
        downloads().sync_queue_with_list();
    }
    void print_to_pdf() {
        window->mnu_printerconf->trigger();
        frm_print* print = print_window();
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(print->select_printer(QStringLiteral("Print to PDF")));
        print->cmd_save->click();
        print->cmd_print->click();
        print_testing::let_unloaded_windows_go();
    }
    // Runs the multi list to its summary; the rows as the summary finds them,
    // before it clears the cover, are kept in rows_at_summary.
    void run_queue() {
        program_settings().multi_print_on = true;
        window->mnu_multiprint->setChecked(true);
        QObject::connect(window->multi_progress, &QProgressBar::valueChanged, window.get(), [this](int value) {
            if (value != 0 || row_texts().join("").isEmpty()) return;
            rows_at_summary = row_texts();
        });
        const qsizetype before = message_boxes().size();
        for (int i = 0; i < 20; ++i) dialogs.script.answer_message(platform::Answer::ok);
        downloads().run_multi_list();
        ASSERT_TRUE(run_until([&] { return message_boxes().size() > before && !downloads().run_active(); }, 60000));
    }
    QStringList row_texts() const {
        QStringList rows;
        for (int i = 0; i < window->lst_multi->topLevelItemCount(); ++i)
            rows << window->lst_multi->topLevelItem(i)->text(1);
        return rows;
    }
    QByteArrayList requests() const {
        QByteArrayList targets;
        for (const QByteArray& line : stub.request_log()) targets.append(line.mid(line.indexOf(' ') + 1));
        return targets;
    }
    QByteArray request(const QString& type, const QByteArray& title) const {
        return "/modules.php?name=Retrieve&Name=Demo&PW=&Product=Tarvex&Type=" + type.toUtf8() + "&Title=" + title;
    }
    QString covers(const QString& relative) const { return program_settings().Covers_Path + relative; }
    // Every file under the test's places, relative to them.
    QStringList files_everywhere() const {
        QStringList files;
        QDirIterator it(places.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) files << QDir(places.root()).relativeFilePath(it.next());
        return files;
    }
    QStringList pdfs() const { return QDir(pdf_folder()).entryList({"*.pdf"}, QDir::Files); }

    testing_support::VendorStub& stub = testing_support::VendorStub::instance();
    CountingModes modes;
    CoverModesScope modes_installed{modes};
    OnlineServices online;
    OnlineScope online_installed{online};
    TransferHandOnScope hand_on_installed{online.downloads()};
    std::unique_ptr<frm_main> window;
    std::unique_ptr<MainWindowServicesScope> main_installed;
    QStringList rows_at_summary;
};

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
        {"page_Maintenance", "Download Failed to Start"},  // an error page sent as a success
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
    const QString title = served_title("DVD-MOVIE", "_full.jpg");
    ASSERT_FALSE(title.isEmpty());
    const QString name = QString(title).replace(' ', '_') + "_full.jpg";
    const QString file = covers("DVD-MOVIE/" + name);
    const QByteArray served = testing_support::read_all(stub.data_dir() + "/covers/dvd-movie/" + name);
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
    for (const QString& path : {good, broken}) {
        const QString title = queue_title_from_file(QFileInfo(path).fileName());
        cover_queue_append(title, path);
        new QTreeWidgetItem(window->lst_multi, {title});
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
    const QString folder = places.root() + "/pictures";
    places.write("pictures/Night_Train_full.jpg", "x");
    places.write("pictures/Day_Boat_full.jpg", "x");
    // The browser's lists get their models once shown.
    set_up_picture_browser(*window);
    window->show();
    for (QWidget* list : std::initializer_list<QWidget*>{window->Dir1, window->File1}) list->show();
    ASSERT_TRUE(set_browser_folder(*window, folder));
    QFileSystemModel* files = nullptr;
    ASSERT_TRUE(run_until([&] {
        files = qobject_cast<QFileSystemModel*>(window->File1->model());
        return files && files->rowCount(files->index(folder)) == 2;
    }));
    QItemSelectionModel* chosen = window->File1->selectionModel();
    for (const char* name : {"Night_Train_full.jpg", "Day_Boat_full.jpg"})
        chosen->select(files->index(folder + "/" + name), QItemSelectionModel::Select);
    set_download_button(*window, DownloadButtonState::add_to_print_list);
    window->cmd_download->click();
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
        for (int row = 1; row <= 6; ++row) downloads().set_row_state(row, states[row - 1]);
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
