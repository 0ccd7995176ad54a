// The chosen packages fetched from the stand-in and installed, through the wizard.
#include "novarel/mod_install.h"
#include "platform/state_reset.h"
#include "wizard_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace novarel_testing;
using testing_support::read_all;

namespace {

// Every test here goes through the real wizard: installed versions and the served list are
// prepared first, then the pages are clicked through, and the files and recorded versions left
// behind are compared.
class Downloads : public Wizard {
protected:
    // The expected bytes are read from the stub's own data directory, so a test compares the
    // installed file with what was served, not with a copy kept in the test.
    QByteArray served(const QString& relative) { return read_all(stub.data_dir() + "/content/novarel/" + relative); }
    // This counts occurrences of text in the log, so a path that begins another requested path
    // would be counted for both. Pass the whole path of the file.
    int requests_for(const QByteArray& path) { return int(stub.request_log().count("GET " + path)); }
};

TEST_F(Downloads, PackagesArriveWholeAndGoInPlace) {
    const QString product_dir = places.root() + "/tarvex-home";
    const QString program = places.write("tarvex-home/tarvex", "old program");
    // The execute bit for others is set on the old program so that the check after the update can
    // tell whether replacing the file kept it.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner | QFile::ExeOther);
    set_installed("Tarvex", "3.0.0");
    // A "Main" package goes to the install_dir recorded for its product. Without this setting the
    // Tarvex row would have no folder to go to.
    common::reg_save_setting(common::HKEY_LOCAL_MACHINE, "Software\\Orlenda\\Tarvex", "install_dir", product_dir,
                             common::REG_SZ);
    // Sizes of every kind: several megabytes and not a multiple of 256 bytes,
    // a whole number of 256-byte blocks, a small file.
    ASSERT_NE(served("Tarvex/tarvex").size() % 256, 0);
    ASSERT_EQ(served("SHARED/novarel").size() % 256, 0);
    serve(record("Tarvex", "Tarvex", "9.0", "Main", "tarvex", "3073") +
          record("SHARED", "Engine", "9.0", "SHARED", "novarel", "512") +
          record("SHARED", "Templates", "9.0", "SHARED", "Templates.dat", "6"));
    frm_main& w = run_all();
    EXPECT_EQ(w.status_text(), "Successfully Update Products");
    EXPECT_EQ(read_all(program), served("Tarvex/tarvex"));
    EXPECT_TRUE(QFileInfo(program).permissions().testFlag(QFile::ExeOther));
    EXPECT_EQ(read_all(places.shared_dir() + "/novarel"), served("SHARED/novarel"));
    EXPECT_EQ(read_all(places.shared_dir() + "/Templates.dat"), served("SHARED/Templates.dat"));
    EXPECT_EQ(recorded_version("Tarvex"), "9.0");
    EXPECT_EQ(recorded_version("SHARED\\Templates"), "9.0");
    // An installed package is moved out of the updates folder, so nothing may remain there once
    // all three rows are in place.
    EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
    EXPECT_TRUE(w.lbl_updated2->isVisible());
    EXPECT_FALSE(w.fra_download->isVisible());
    EXPECT_FALSE(w.cmd_cancel->isEnabled());
    EXPECT_TRUE(w.cmd_next->isEnabled());
    EXPECT_EQ(w.progbar_total->value(), w.progbar_total->maximum());
    testing_support::keep_screenshot(&w, "novarel_page3_done");
    bool ended = false;
    // The callback has to be registered before the click, because the click on the finished page
    // is what ends the wizard.
    novarel::on_wizard_ended([&] { ended = true; });
    w.cmd_next->click();
    EXPECT_TRUE(ended);
}

TEST_F(Downloads, AFaultyPackageIsNeverInstalled) {
    const struct {
        const char* name;
        QByteArray scenario;
    } cases[] = {
        {"500", "package = 500\n"},         {"404", "package = 404\n"},       {"cut", "package = cut\n"},
        {"endless", "package = endless\n"}, {"stalled", "package = stall 20\n"}, {"empty", "package = text\n"},
        // A 2xx reply far shorter than the listed size: an error page, and a
        // body that ends where the server hung up without having said its length.
        {"error page", "package = text <html><body>Service temporarily unavailable</body></html>\n"},
        {"cut without a length", "package = cut_unsized\n"},
    };
    // Both timeouts are cut to 1.5 seconds so that the replies that hang or never end are given up
    // quickly.
    common::TransferLimits quick;
    quick.request_timeout_ms = quick.stall_timeout_ms = 1500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory outlives each round, so the old file is written again and every case
        // starts from the same content.
        places.write("common/Orlenda Shared/Templates.dat", "old templates");
        serve(record("SHARED", "Templates", "9.0", "SHARED", "Templates.dat", "6"));
        // The scenario text is replaced as a whole. The case's line is therefore added to what
        // serve() has just written, or the list itself would no longer be served.
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + c.scenario));
        frm_main& w = run_all(quick);
        EXPECT_EQ(w.status_text(), "At Least one Update Failed to download");
        EXPECT_EQ(read_all(places.shared_dir() + "/Templates.dat"), "old templates");
        // Found by its file before the update, never recorded as the new version.
        EXPECT_EQ(recorded_version("SHARED\\Templates"), "1.0.0");
        // A partial or refused download must not stay behind, where a later install could take it
        // for a whole package.
        EXPECT_FALSE(QFile::exists(places.shared_dir() + "/updates/Templates.dat"));
        // The wizard is closed and the program state reset before the next round, since a start
        // while one wizard runs is turned away.
        novarel::close_windows();
        platform::reset_program_state();
    }
}

TEST_F(Downloads, ALongPackageNameKeepsTheWizardItsWidth) {
    // Seven times 28 letters and the four of ".OCX" make a name of 200 characters, far wider than
    // the window if it were shown whole.
    const QString name = QString("VeryLongComponentPackageName").repeated(7) + ".OCX";
    serve(record("SYSTEM", "Widget", "9.0", "SYSTEM", name, "4"));
    frm_main& w = start();
    // The width is taken before any name is shown, as the measure for the checks during and after
    // the transfer.
    const int width = w.width();
    w.cmd_next->click();
    w.cmd_next->click();
    // The name is shown while its transfer runs, cut, and whole in the tooltip.
    EXPECT_TRUE(run_until([&] { return w.lbl_dfile->toolTip() == name; }));
    EXPECT_NE(w.lbl_dfile->text(), name);
    EXPECT_EQ(w.width(), width);
    // Only the Exit caption is awaited and no status is checked, so the test holds whether or not
    // this package arrives.
    EXPECT_TRUE(run_until([&] { return w.next_caption() == frm_main::NextCaption::exit; }, 60000));
    EXPECT_EQ(w.width(), width);
}

TEST_F(Downloads, TwoRowsWithOneLabelAreEachFetchedOnce) {
    // The rows agree in all but package file and size. Anything that looked a row up by its label
    // would fetch one file twice and the other never.
    serve(record("SHARED", "Templates", "9.0", "SHARED", "Templates.dat", "6") +
          record("SHARED", "Templates", "9.0", "SHARED", "Filtercovers.dat", "1"));
    frm_main& w = run_all();
    EXPECT_EQ(w.status_text(), "Successfully Update Products");
    EXPECT_EQ(requests_for("/content/novarel/SHARED/Templates.dat"), 1);
    EXPECT_EQ(requests_for("/content/novarel/SHARED/Filtercovers.dat"), 1);
    EXPECT_EQ(read_all(places.shared_dir() + "/Filtercovers.dat"), served("SHARED/Filtercovers.dat"));
}

// A link in the updates folder named like the package, to a file of the
// user's or to nowhere: the package takes its place, installs, and the
// user's file stays as it was (nothing is made where the dangling one points).
TEST_F(Downloads, ALinkInTheUpdatesFolderIsReplacedNeverWrittenThrough) {
    const QString users_file = places.write("home/notes.txt", "the user's own notes");
    for (const QString& pointed : {users_file, places.root() + "/home/made-by-link.dat"}) {
        SCOPED_TRACE(pointed.toStdString());
        // A successful round replaces the file and records 9.0, so both the old file and the old
        // version are put back. With 9.0 still recorded, nothing would be offered.
        places.write("common/Orlenda Shared/Templates.dat", "old templates");
        set_installed("SHARED\\Templates", "1.0.0");
        QDir().mkpath(places.shared_dir() + "/updates");
        // QFile::link fails if the name is already taken, so this also depends on the previous
        // round having emptied the updates folder.
        ASSERT_TRUE(QFile::link(pointed, places.shared_dir() + "/updates/Templates.dat"));
        serve(record("SHARED", "Templates", "9.0", "SHARED", "Templates.dat", "6"));
        frm_main& w = run_all();
        EXPECT_EQ(w.status_text(), "Successfully Update Products");
        EXPECT_EQ(read_all(places.shared_dir() + "/Templates.dat"), served("SHARED/Templates.dat"));
        EXPECT_FALSE(QFileInfo(places.shared_dir() + "/Templates.dat").isSymLink());
        EXPECT_EQ(read_all(users_file), "the user's own notes");
        EXPECT_FALSE(QFile::exists(places.root() + "/home/made-by-link.dat"));
        EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
        novarel::close_windows();
        platform::reset_program_state();
    }
}

TEST_F(Downloads, CancelStaysLiveWhileAPackageHangs) {
    places.write("common/Orlenda Shared/Templates.dat", "old templates");
    serve(record("SHARED", "Templates", "9.0", "SHARED", "Templates.dat", "6"));
    ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = stall 20\n"));
    frm_main& w = start();
    w.cmd_next->click();
    w.cmd_next->click();
    // Waiting for the request in the log makes sure that Cancel meets a transfer under way and not
    // one still to be started.
    ASSERT_TRUE(run_until([&] { return requests_for("/content/novarel/SHARED/Templates.dat") == 1; }));
    EXPECT_TRUE(w.Inet1.busy());
    EXPECT_TRUE(w.cmd_cancel->isEnabled());
    testing_support::keep_screenshot(&w, "novarel_page3_downloading");
    bool ended = false;
    novarel::on_wizard_ended([&] { ended = true; });
    w.cmd_cancel->click();
    EXPECT_TRUE(ended);
    // No events are processed between the click and this check, so the transfer must already be
    // stopped when the click returns.
    EXPECT_FALSE(w.Inet1.busy());
    EXPECT_EQ(read_all(places.shared_dir() + "/Templates.dat"), "old templates");
    EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
}

}  // namespace
