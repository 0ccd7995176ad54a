/*
 * Checks what the wizard shows and allows before any package is fetched: the scan, the list of
 * installed products, the offered updates and the messages when the list fails or has refused
 * entries. Most tests record installed versions and set what the stub serves, then call start(),
 * which scans and loads the list, and click Next to reach the second page. That order matters,
 * because start() already uses both. The product table, the settings and the dialog script are
 * shared state, so tests that loop over cases close the windows and reset the program state after
 * each one. The letter and logo tests at the end need neither server nor settings and build the
 * window directly.
 */
#include "novarel/frm_main.h"
#include "support/alt_letters.h"
#include "platform/state_reset.h"
#include "support/caught_reports.h"
#include "wizard_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace novarel_testing;

namespace {

TEST_F(Wizard, ScanListsTheInstalledProductsThenOffersTheNewerPackages) {
    // These are the versions the list is measured against: Templates 1.1.0 is older than both
    // listed rows, while Sounds 2.0.0 equals its row and must not be offered.
    set_installed("Tarvex", "3.0.0");
    set_installed("Orlenda");
    set_installed("SHARED\\Templates", "1.1.0");
    set_installed("SHARED\\Sounds", "2.0.0");
    // Two rows with one label, for two files (versions of one file are one
    // update, offered once).
    serve(record("SHARED", "Templates", "1.2.0") + record("SHARED", "Sounds", "2.0.0") +
          record("SHARED", "Templates", "1.3.0", "SHARED", "Templates.zpl"));
    frm_main& w = start();
    // The scan is over when start() returns: its window is hidden again, but still exists, so its
    // progress bar can be read.
    EXPECT_FALSE(novarel::scan_window()->isVisible());
    EXPECT_EQ(novarel::scan_window()->ProgressBar1->value(), 3);
    EXPECT_EQ(w.windowTitle(), "Novarel  4.1");
    EXPECT_EQ(w.current_page(), w.fra_find);
    // Only products are named here, in alphabetical order. The installed SHARED components are
    // left out.
    EXPECT_EQ(w.txt_available->toPlainText(), "List of Orlenda Software Currently Available\n\nOrlenda\nTarvex\n");
    EXPECT_FALSE(w.cmd_back->isEnabled());
    EXPECT_FALSE(w.cmd_help->isEnabled());
    testing_support::keep_screenshot(&w, "novarel_page1_find");

    w.cmd_next->click();
    ASSERT_EQ(w.current_page(), w.fra_available);
    EXPECT_TRUE(w.cmd_back->isEnabled());
    EXPECT_EQ(items(w), (QStringList{"[SHARED Component] - Templates", "[SHARED Component] - Templates"}));
    testing_support::keep_screenshot(&w, "novarel_page2_available");

    // Two items with one label: each stands for its own row.
    w.lst_available->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // The table keeps every row of the list, also Sounds at index 1, which is not offered. The
    // second item on the page therefore stands for table[2], not table[1].
    const auto& table = products().product_table;
    EXPECT_TRUE(table[0].selected);
    EXPECT_FALSE(table[2].selected);
    // Next goes on only while something is ticked.
    EXPECT_TRUE(w.cmd_next->isEnabled());
    // With the second item already cleared, this clears the last tick, and Next is disabled at
    // once.
    w.lst_available->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(w.cmd_next->isEnabled());

    w.cmd_back->click();
    EXPECT_EQ(w.current_page(), w.fra_find);
    EXPECT_FALSE(w.cmd_back->isEnabled());
    // The dialog script records each message box, so an empty record shows that the whole walk
    // went without one.
    EXPECT_TRUE(dialogs.script.questions().empty());
}

TEST_F(Wizard, AFailedListIsReportedAndStaysOnTheFirstPage) {
    const struct {
        const char* name;
        QByteArray scenario;
        bool unreachable;
        QString status;
        QString logged;  // what the log says of it; "" for nothing checked
    } cases[] = {
        {"404", "update_list = 404\n", false, "No Beta Version is currently Available", ""},
        // The server answered: it is there, but the list is not usable.
        {"500", "update_list = 500\n", false, "The update server answered with an error (HTTP 500)",
         "The update server answered with an error (HTTP 500)"},
        {"cut", "update_list = cut\n", false, "The update list could not be read: ", "The update list could not be read: "},
        {"compressed", "update_list = encoded gzip\n", false,
         "The update list could not be read: the server sent the file encoded as \"gzip\"",
         "The update list could not be read: the server sent the file encoded as \"gzip\""},
        {"too large", "update_list = endless\n", false, "The update list is larger than the 1 MB Novarel accepts",
         "The update list is larger than the 1 MB Novarel accepts"},
        {"maintenance page", "update_list = page\n", false, "The server sent a page that is no update list",
         "Update list refused: it holds no record"},
        {"no server", "", true, "Update Server Not Available", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(stub.set_scenario(c.scenario));
        // The address of a port where nothing listens must be set before start(), which fetches
        // the list. This case stands last in the table, so no later round meets the changed host.
        if (c.unreachable)
            qputenv("ORLENDA_WEB_HOST", ("127.0.0.1:" + QString::number(testing_support::closed_port())).toUtf8());
        // The script lives as long as the test. It is cleared so that the count of questions below
        // belongs to this case alone.
        dialogs.script.clear();
        // Message boxes are answered from the script, so the answer has to be queued before the
        // step that asks.
        dialogs.script.answer_message(platform::Answer::ok);
        // The catcher is made before start() so that it is already there when the failed fetch is
        // logged.
        testing_support::CaughtReports log;
        frm_main& w = start();
        w.cmd_next->click();
        EXPECT_EQ(w.current_page(), w.fra_find);
        // Only the beginning is compared, because some messages go on with a detail. The "cut"
        // case, for example, gives the text up to the colon.
        EXPECT_TRUE(w.status_text().startsWith(c.status)) << w.status_text().toStdString();
        if (!c.logged.isEmpty()) {
            EXPECT_NE(log.holding(c.logged), "") << log.lines.join("\n").toStdString();
        }
        ASSERT_EQ(dialogs.script.questions().size(), 1u);
        EXPECT_EQ(dialogs.script.questions()[0].text, "Failed to retrieve list");
        // This flag is what keeps Next on the first page, and a failed fetch must leave it false.
        EXPECT_FALSE(products().list_fetched);
        EXPECT_FALSE(w.cmd_back->isEnabled());
        if (c.status.startsWith("No Beta")) testing_support::keep_screenshot(&w, "novarel_page1_failed");
        // Nothing fetches the list again: Next does nothing more.
        w.cmd_next->click();
        EXPECT_EQ(dialogs.script.questions().size(), 1u);
        novarel::close_windows();
        platform::reset_program_state();
    }
}

TEST_F(Wizard, NothingNewerTurnsNextIntoExit) {
    set_installed("SHARED\\Templates", "1.1.0");
    // The listed version equals the installed one. Equal is not newer, so the row is read but not
    // offered.
    serve(record("SHARED", "Templates", "1.1.0"));
    frm_main& w = start();
    w.cmd_next->click();
    ASSERT_EQ(w.current_page(), w.fra_available);
    EXPECT_FALSE(w.lst_available->isVisible());
    EXPECT_TRUE(w.lbl_updated->isVisible());
    EXPECT_EQ(w.cmd_next->text(), "Exit");
    EXPECT_TRUE(w.cmd_next->isEnabled());
    // Nothing is left to cancel on this page, so Exit is the one way on.
    EXPECT_FALSE(w.cmd_cancel->isEnabled());
    EXPECT_EQ(w.status_text(), "Your Computer System is up to date");
    testing_support::keep_screenshot(&w, "novarel_page2_up_to_date");

    bool ended = false;
    novarel::on_wizard_ended([&] { ended = true; });
    // The same button now ends the wizard instead of turning the page, and the window goes with
    // it.
    w.cmd_next->click();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(w.isVisible());
}

// Whatever the list leaves out is said on the status line; the window never
// calls the system up to date then.
TEST_F(Wizard, RefusedEntriesAreSaidAndNeverCalledUpToDate) {
    // The list holds two entries more than the 100 that are read. Version 2.0.0 is also recorded
    // as installed for each of them below, so none is offered and only the message about the limit
    // remains.
    QString hundred_and_two;
    for (int i = 0; i < 102; ++i) hundred_and_two += record("SHARED", QString("C%1").arg(i), "2.0.0");
    const struct {
        const char* name;
        // A function rather than a list text, so that a case can also record versions of its own.
        // It runs after the common settings of the loop.
        std::function<void()> serve_list;
        QStringList offered;
        QString status;
        const char* shot;
    } cases[] = {
        {"every version hostile (the stand-in's own list)",
         [&] { ASSERT_TRUE(stub.set_scenario("update_list = version 9999999999999999999.1\n")); }, {},
         "5 entries of the update list were refused, among them \"Tarvex\": the version \"9999999999999999999.1\" is "
         "not a version number.",
         "novarel_page2_all_refused"},
        {"one version hostile beside a good one",
         [&] { serve(record("SHARED", "Templates", "1.2.x") + record("SHARED", "Sounds", "2.1.0")); },
         {"[SHARED Component] - Sounds"},
         "The update list entry \"Templates\" was refused: the version \"1.2.x\" is not a version number.",
         "novarel_page2_one_refused"},
        {"a file name leaving its folder", [&] { serve(record("SHARED", "Evil", "3.0.0", "SHARED", "../evil")); }, {},
         "The update list entry \"Evil\" was refused: its file name \"../evil\" cannot be used.", nullptr},
        {"more entries than are read", [&] { serve(hundred_and_two); }, {},
         "Only the first 100 entries of the update list were read.", nullptr},
        // A version left by an older installation does not hold back a genuine one.
        {"a hostile version recorded", [&] {
             // Compared as a plain number, this recorded version would be above any genuine one.
             // The case expects 1.3.0 to be offered all the same, with an empty status line.
             set_installed("SHARED\\Templates", "9999999999999999999.1");
             serve(record("SHARED", "Templates", "1.3.0"));
         }, {"[SHARED Component] - Templates"}, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sounds is recorded at 2.0.0 so that the good entry, 2.1.0, counts as newer and is
        // offered beside the refused one.
        set_installed("SHARED\\Sounds", "2.0.0");
        for (int i = 0; i < 102; ++i) set_installed(QString("SHARED\\C%1").arg(i), "2.0.0");
        c.serve_list();
        frm_main& w = start();
        w.cmd_next->click();
        ASSERT_EQ(w.current_page(), w.fra_available);
        EXPECT_EQ(items(w), c.offered);
        // The whole text is compared here, so the quoting, the name of the entry and the reason
        // are all part of what is checked.
        EXPECT_EQ(w.status_text(), c.status);
        EXPECT_NE(w.status_text(), "Your Computer System is up to date");
        // With nothing to offer, the label takes the place of the list, and its wording must not
        // claim more than the status line does.
        if (c.offered.isEmpty()) {
            EXPECT_TRUE(w.lbl_updated->isVisible());
            EXPECT_EQ(w.lbl_updated->text(), c.status.isEmpty() ? "System is up to date." : "No update can be offered.");
        }
        if (c.shot) testing_support::keep_screenshot(&w, c.shot);
        novarel::close_windows();
        platform::reset_program_state();
    }
}

TEST_F(Wizard, NextWaitsForTheListAndCancelEnds) {
    frm_main& w = start();
    // No product was recorded as installed, so the heading stands alone.
    EXPECT_EQ(w.txt_available->toPlainText(), "List of Orlenda Software Currently Available\n\n");
    // The flag is cleared by hand after start(), which makes the loading state repeatable without
    // depending on the timing of a slow reply.
    products().list_fetched = false;  // as while the list is still loading
    w.cmd_next->click();
    EXPECT_EQ(w.current_page(), w.fra_find);
    bool ended = false;
    novarel::on_wizard_ended([&] { ended = true; });
    w.cmd_cancel->click();
    EXPECT_TRUE(ended);
}

// Two would fetch into one updates folder and install each other's packages.
TEST_F(Wizard, ASecondStartWhileOneRunsSaysSoAndEnds) {
    frm_main& first = start();
    // The second start asks through a message box, so its answer is queued first.
    dialogs.script.answer_message(platform::Answer::ok);
    EXPECT_FALSE(novarel::Main({}));
    ASSERT_EQ(dialogs.script.questions().size(), 1u);
    EXPECT_EQ(dialogs.script.questions()[0].text, "Novarel is already running.");
    // The refused start must leave the running wizard in place and not put another window in its
    // stead.
    EXPECT_EQ(novarel::wizard_window(), &first);
    // Once the first has ended, Novarel starts again.
    novarel::close_windows();
    start();
    // The count is still one, so the new start came without the message.
    EXPECT_EQ(dialogs.script.questions().size(), 1u);
}

// Novarel speaks English only: Alt and a letter reaches one control of the
// wizard on each of its pages, and of the scanning window.
TEST(WizardLetters, EachAltLetterReachesOneControl) {
    frm_main w;
    // The scanning window is built on the wizard, so it is declared after it and destroyed before
    // it.
    novarel::frm_scan scan(w);
    // Both pointers are cast to one type because the elements of a braced list in a loop must
    // agree.
    for (const QWidget* window : {static_cast<const QWidget*>(&w), static_cast<const QWidget*>(&scan)}) {
        const QStringList twice = testing_support::duplicate_alt_letters(window);
        EXPECT_TRUE(twice.isEmpty()) << window->objectName().toStdString() << ": "
                                     << twice.join(QStringLiteral("; ")).toStdString();
    }
}

TEST(WizardLogo, RunsTwoToSevenThenFourToSevenAgain) {
    frm_main w;
    // The counter names the picture the next call shows: set to 2, the first call shows picture 2
    // and then moves on.
    w.image_count = 2;
    // After picture 7 the run goes back to 4, so 2 and 3 appear only once at the beginning.
    const int expected[] = {2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 4};
    for (const int picture : expected) {
        w.update_image();
        // Pictures count from 1 and the list from 0, so picture 2 is ImageList1[1]. The comparison
        // goes through images because QPixmap has no comparison by content.
        EXPECT_EQ(w.pic_logo2->pixmap().toImage(), w.ImageList1[std::size_t(picture - 1)].toImage()) << picture;
    }
}

}  // namespace
