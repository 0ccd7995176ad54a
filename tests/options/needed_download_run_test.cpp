/*
 * Takes a covers-needed list through its whole cycle in one test: compare, download, print, mark,
 * save, and back to the list. The fixture supplies settings, printers, a local server and the
 * installed services; the test then acts through buttons and service calls. The compare has to
 * come before the run, because it fills the queue and raises needed_compare_run, by which the end
 * of the run knows to return to the needed list. From there on the event loop drives the work, and
 * the results are read from the shared list and its file.
 */
#include "common/event_wait.h"
#include "foundation/frm_logs.h"
#include "foundation/mod_secure.h"
#include "modes/mod_modes.h"
#include "online/online_services.h"
#include "options/frm_needed.h"
#include "options/mod_cneeded.h"
#include "options/needed_window_service.h"
#include "print/mod_cover.h"
#include "shell/frm_main.h"
#include "shell/frm_main_transfer.h"
#include "shell/mod_covers.h"
#include "shell/print_commands.h"
#include "shell/shell_services.h"
#include "support/print_world.h"
#include "support/vendor_stub.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tarvex;
using testing_support::run_until;

namespace {

// Each mode call does nothing, so the settings and panels prepared for the test are not changed
// through this interface.
struct QuietModes final : CoverModes {
    void apply_settings() override {}
    void apply_module_panels() override {}
    void set_startup_mode() override {}
    void clear_mode_change_skip() override {}
    void start_without_window() override {}
};

// A covers-needed list compared into the queue, the queue fetched from the
// vendor stand-in and printed on a recording printer, and the summary's
// hand-over back to the list.
class NeededDownloadRun : public print_testing::PrintWorldTest {
protected:
    void SetUp() override {
        PrintWorldTest::SetUp();
        ASSERT_TRUE(stub.started()) << stub.start_error().toStdString();
        ASSERT_TRUE(stub.set_scenario(""));
        // Each text spells out its own number, such as T1015 for 1015, so a check on a caption
        // shows which entry it was taken from.
        QString language = QStringLiteral("[English]\r\n");
        for (int n = 1000; n <= 1200; ++n) language += QStringLiteral("%1=T%1\r\n").arg(n);
        language += QStringLiteral("1061=Update List\r\n");
        places.write(QStringLiteral("program/language.dat"), language.toUtf8());

        secure_state().retrieve_url = stub.retrieve_url();
        ProgramSettings& s = program_settings();
        s.Covers_Path = places.root() + "/covers/";
        s.download_section = "DVD-MOVIE";
        s.Mode = QStringLiteral("DVD Full Cover");
        s.Case_Type = QStringLiteral("1 or 2 Disc Case");
        s.download_module_on = true;
        s.Show_A3 = s.Show_A4 = s.Show_A5 = s.Show_Legal = s.Show_Letter = true;
        s.No_8x11_Nag = true;
        s.Print_Copies = 1;
        s.paper_code = 5;
        s.Quality = QStringLiteral("-4");
        s.Selected_Printer = QStringLiteral("Office");
        s.CN_Exact_Match = true;
        s.CN_Load = true;
        apply_cover_type_classes();
        print_testing::use_template(template_type::DVD, print_testing::area_template("Alpha [Legal]"));
        install_printers(printers);
        // One request may take 20 seconds, which is less than the wait for the whole run, so a
        // single stalled request can end before the test gives up.
        transfer_globals().request_timeout_ms = 20000;

        window = std::make_unique<frm_main>();
        main_installed = std::make_unique<MainWindowServicesScope>(*window);
        connect_print_commands(*window);
        online.downloads().connect_window(*window);
        window->show();
    }
    void TearDown() override {
        stub.set_scenario("");
        // The scope was built on the window and must go first. Both are gone before the base class
        // takes down what they were built on.
        main_installed.reset();
        window.reset();
        // These values are shared beyond the fixture, so the changed request limit is put back to
        // its default for later tests.
        transfer_globals() = {};
        PrintWorldTest::TearDown();
    }

    // Titles the stand-in serves a full DVD cover of.
    QStringList served_titles(int count) const {
        // A file name such as some_film_full.jpg becomes the title "some film". Sorting makes the
        // choice the same on each run, and names with a percent sign or an ampersand are passed
        // over. Fewer titles than asked for may come back, so the caller checks the size.
        QStringList names = QDir(stub.data_dir() + "/covers/dvd-movie").entryList({"*_full.jpg"}, QDir::Files);
        names.sort();
        QStringList titles;
        for (const QString& name : names)
            if (!name.contains('%') && !name.contains('&') && titles.size() < count)
                titles << name.chopped(int(strlen("_full.jpg"))).replace('_', ' ');
        return titles;
    }

    // Members are built in this order and destroyed in reverse. Each scope therefore follows the
    // object it installs and ends before it, and service comes after online because it uses its
    // downloads.
    testing_support::VendorStub& stub = testing_support::VendorStub::instance();
    print_testing::RecordingPrinters printers;
    QuietModes modes;
    CoverModesScope modes_installed{modes};
    OnlineServices online;
    OnlineScope online_installed{online};
    TransferHandOnScope hand_on_installed{online.downloads()};
    CoversNeededService service{online.downloads()};
    CoversNeededScope service_installed{service};
    std::unique_ptr<frm_main> window;
    std::unique_ptr<MainWindowServicesScope> main_installed;
};

}  // namespace

TEST_F(NeededDownloadRun, TheSummaryMarksTheTitlesThatArrivedAndSavesTheList) {
    const QStringList served = served_titles(2);
    ASSERT_EQ(served.size(), 2);
    // The title that the server lacks sits between two that it has, so a failed download must not
    // keep the later row from arriving.
    CoverTable& table = cover_list_state().current;
    for (const QString& title : {served[0], QStringLiteral("Nobody Has This"), served[1]})
        table.rows.append(CoverRow{title, QStringLiteral("40")});
    const QString file = places.root() + "/wanted.qcn";
    NeededListState& list = needed_list_state();
    // The rows differ in what they test: a title in capitals, one that cannot be fetched, one
    // already marked False, and one absent from the cover list. Only the first and third may end
    // as True.
    list.rows = {{"1", served[0].toUpper(), ""}, {"2", "Nobody Has This", ""}, {"3", served[1], "False"}, {"4", "Heat", ""}};
    list.file_name = file;

    show_cover_queue(QueueUse::print_downloads);  // the list of Multi-Print with the download module
    service.show_needed_window(*window);
    service.window()->cmd_compare->click();
    // Heat is not in the cover table, so four wanted rows give three queue rows. The title in
    // capitals is among them because exact matching still ignores letter case.
    ASSERT_EQ(window->lst_multi->topLevelItemCount(), 3);
    ASSERT_TRUE(online.downloads().needed_compare_run);
    EXPECT_FALSE(service.window()->isVisible());

    program_settings().multi_print_on = true;
    window->mnu_multiprint->setChecked(true);
    // The answers must be in place before the run starts, since its message boxes come up while
    // the test is waiting and nobody is there to click them.
    for (int i = 0; i < 5; ++i) dialogs.script.answer_message(platform::Answer::ok);
    online.downloads().run_multi_list();
    // The transfers continue through the event loop after the call above. The end of the run alone
    // is not enough to wait for, because the checks below also need the needed window back on
    // screen.
    ASSERT_TRUE(run_until([&] { return !online.downloads().run_active() && service.window() && service.window()->isVisible(); },
                          60000));

    EXPECT_EQ(list.rows[0].found, "True");
    EXPECT_EQ(list.rows[1].found, "") << "never served";
    EXPECT_EQ(list.rows[2].found, "True");
    EXPECT_EQ(list.rows[3].found, "");
    EXPECT_EQ(testing_support::read_all(file), QStringLiteral("1,%1,True\r\n2,Nobody Has This,\r\n3,%2,True\r\n4,Heat,\r\n")
                                                   .arg(served[0].toUpper(), served[1])
                                                   .toUtf8());
    EXPECT_FALSE(online.downloads().needed_compare_run) << "the hand-over runs once";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(list.button, NeededButton::compare);
    EXPECT_EQ(service.window()->cmd_compare->text(), "T1015");

    // Closing the list brings the main window back with the log window View > Logs asks for.
    window->mnu_logs->setChecked(true);
    // Ticking the menu item must not bring up the log window while the main window is hidden; it
    // has to wait until closing the list shows the main window again.
    EXPECT_FALSE(frm_logs_window().isVisible());
    service.window()->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(frm_logs_window().isVisible());
}
