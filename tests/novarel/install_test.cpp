#include "common/mod_reg.h"
#include "novarel/mod_download.h"
#include "novarel/mod_install.h"
#include "novarel/mod_products.h"
#include "novarel/package_file.h"
#include "platform/dialogs_scripted.h"
#include "platform/process_launcher.h"
#include "platform/terminate.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using novarel::ProductRow;
using novarel::products;
using testing_support::read_all;

namespace {

// Tests compare the result with an empty text to show that no version was recorded under the key.
QString recorded_version(const QString& key) {
    return common::reg_text(
        common::reg_get_setting(common::HKEY_LOCAL_MACHINE, "Software\\Orlenda\\" + key, "version"));
}

// The fixture gives each test one installed product, Tarvex, with a folder of its own. Orlenda
// gets no install_dir, which the failure tests rely on.
class Install : public ::testing::Test {
protected:
    void SetUp() override {
        product_dir = places.root() + "/tarvex-home";
        QDir().mkpath(product_dir);
        common::reg_save_setting(common::HKEY_LOCAL_MACHINE, "Software\\Orlenda\\Tarvex", "install_dir", product_dir,
                                 common::REG_SZ);
        // The hook counts instead of ending the process, so a test can go on after the relaunch.
        // It holds a pointer to this fixture.
        previous_hook = platform::set_terminate_hook([this](int) { ++ended; });
    }
    // The previous hook must be back before the fixture is destroyed, or a later call would count
    // into an object that is gone.
    void TearDown() override { platform::set_terminate_hook(previous_hook); }

    // A selected row whose package `bytes` arrived in the updates folder.
    void arrived(const QString& app, const QString& title, const QString& object, const QString& pkg,
                 const QByteArray& bytes = "new") {
        ProductRow row;
        row.APP = app;
        row.TITLE = title;
        row.OBJECT = object;
        row.PKG = pkg;
        row.KB = "1";
        // Every row carries this version, so finding 9.1.0 in the settings shows that the install
        // recorded it.
        row.VER = "9.1.0";
        row.selected = true;
        // A null array stands for a download that failed: the row stays selected, but is not
        // marked as downloaded and no file is written. An empty array that is not null would count
        // as an arrived file of no bytes.
        row.downloaded = !bytes.isNull();
        if (!bytes.isNull()) places.write("common/Orlenda Shared/updates/" + pkg, bytes);
        // Rows add up over several calls. A test that installs more than once must clear the table
        // itself, or the earlier rows are installed again.
        products().product_table.push_back(row);
    }

    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
    platform::RecordingLauncherScope launcher;
    platform::TerminateHook previous_hook;
    QString product_dir;
    int ended = 0;
};

TEST_F(Install, EachClassGoesToItsFolderAndIsRecordedOnceInPlace) {
    // Main and Child both go to the install_dir of their product. The main program's version is
    // recorded under the product's key, a child's under a key below it, such as Tarvex\Language.
    arrived("Tarvex", "Tarvex", "Main", "tarvex", "program");
    arrived("Tarvex", "Language", "Child", "language.dat", "texts");
    arrived("SHARED", "Templates", "SHARED", "Templates.dat", "templates");
    arrived("SYSTEM", "notes.txt", "SYSTEM", "notes.txt", "notes");
    // The vendor's list names shared components as children of SHARED, which has no install_dir.
    arrived("SHARED", "Filtercovers", "Child", "Filtercovers.dat", "filters");
    const novarel::InstallResult r = novarel::install_updates();
    EXPECT_FALSE(r.failed);
    EXPECT_FALSE(r.relaunch);
    EXPECT_EQ(r.status, "Successfully Update Products");
    EXPECT_EQ(read_all(product_dir + "/tarvex"), "program");
    EXPECT_EQ(read_all(product_dir + "/language.dat"), "texts");
    EXPECT_EQ(read_all(places.shared_dir() + "/Templates.dat"), "templates");
    EXPECT_EQ(read_all(places.system_dir() + "/notes.txt"), "notes");
    // With no install_dir to go by, a child of SHARED lands in the shared folder, beside the
    // components whose class is SHARED.
    EXPECT_EQ(read_all(places.shared_dir() + "/Filtercovers.dat"), "filters");
    EXPECT_EQ(recorded_version("SHARED\\Filtercovers"), "9.1.0");
    EXPECT_EQ(recorded_version("Tarvex"), "9.1.0");
    EXPECT_EQ(recorded_version("Tarvex\\Language"), "9.1.0");
    EXPECT_EQ(recorded_version("SHARED\\Templates"), "9.1.0");
    EXPECT_EQ(recorded_version("SYSTEM\\notes.txt"), "9.1.0");
    // A package leaves the updates folder when it is put in place.
    EXPECT_FALSE(QFile::exists(places.shared_dir() + "/updates/tarvex"));
    EXPECT_TRUE(launcher.launcher.launches.empty());  // only controls are registered
    EXPECT_TRUE(dialogs.script.questions().empty());
}

TEST_F(Install, FailuresKeepTheOldFileAndRecordNothing) {
    places.write("tarvex-home/language.dat", "old texts");
    // A folder bearing the target's name cannot be replaced by a file, so this install must fail
    // and leave the folder standing.
    QDir().mkpath(places.shared_dir() + "/Templates.dat");  // a folder in the way
    arrived("Tarvex", "Language", "Child", "language.dat", QByteArray());  // its download failed
    arrived("SHARED", "Templates", "SHARED", "Templates.dat", "templates");
    arrived("Orlenda", "Suite", "Main", "suite", "x");  // product without install_dir
    arrived("Tarvex", "Help", "Child", "help.dat", "help");
    // The row still says downloaded, but its file is missing. The install must notice that from
    // the folder and not rely on the flag.
    QFile::remove(places.shared_dir() + "/updates/help.dat");  // booked, but gone
    const novarel::InstallResult r = novarel::install_updates();
    EXPECT_TRUE(r.failed);
    // Several kinds of failure meet in this run. One row never arrived, and that decides the
    // wording.
    EXPECT_EQ(r.status, "At Least one Update Failed to download");
    EXPECT_EQ(read_all(product_dir + "/language.dat"), "old texts");
    EXPECT_TRUE(QFileInfo(places.shared_dir() + "/Templates.dat").isDir());
    EXPECT_FALSE(QFile::exists(product_dir + "/help.dat"));
    for (const char* key : {"Tarvex\\Language", "SHARED\\Templates", "Suite", "Tarvex\\Help"})
        EXPECT_EQ(recorded_version(key), "") << key;
    EXPECT_TRUE(QFile::exists(places.shared_dir() + "/updates/Templates.dat"));  // kept for another try
}

// A package that arrived but could not be put in place is no failed download.
TEST_F(Install, TheStatusSaysWhetherAPackageFailedToArriveOrToGoInPlace) {
    // In the last case one row has no folder and another did not arrive. The failed download is
    // the one reported, although its row comes second.
    const struct {
        const char* name;
        std::function<void()> rows;
        const char* status;
    } cases[] = {
        {"all in place", [this] { arrived("SHARED", "Templates", "SHARED", "Templates.dat", "t"); },
         "Successfully Update Products"},
        {"arrived, but no folder for it", [this] {
             arrived("SHARED", "Templates", "SHARED", "Templates.dat", "t");
             arrived("Orlenda", "Suite", "Main", "suite", "x");
         }, "At Least one Update could not be installed"},
        {"one did not arrive", [this] {
             arrived("Orlenda", "Suite", "Main", "suite", "x");
             arrived("Tarvex", "Language", "Child", "language.dat", QByteArray());
         }, "At Least one Update Failed to download"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // arrived() only appends, so without this the rows of the earlier cases would be installed
        // again and could change the status.
        products().product_table.clear();
        c.rows();
        EXPECT_EQ(novarel::install_updates().status, c.status);
    }
}

TEST_F(Install, AReplacedExecutableStaysExecutable) {
    const QString old = places.write("tarvex-home/tarvex", "old program");
    QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                   QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    arrived("Tarvex", "Tarvex", "Main", "tarvex", "new program");
    // The package itself has no execute bits, so those found afterwards must come from the install
    // and not from the downloaded file.
    QFile::setPermissions(places.shared_dir() + "/updates/tarvex", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(novarel::install_updates().failed);
    EXPECT_EQ(read_all(old), "new program");
    EXPECT_TRUE(QFileInfo(old).permissions().testFlag(QFile::ExeOwner));
    EXPECT_TRUE(QFileInfo(old).permissions().testFlag(QFile::ExeOther));
}

// A link named like the package in its folder, pointing at a file of the
// user's: the package takes the link's place, and the user's file is untouched.
TEST_F(Install, ALinkInThePackagesPlaceIsReplacedNeverWrittenThrough) {
    // The text of this file is the evidence: writing through a link would replace it with the
    // package bytes.
    const QString users_file = places.write("home/notes.txt", "the user's own notes");
    const struct {
        const char* name;
        const char* app;
        const char* title;
        const char* object;
        const char* pkg;
        QString folder;
        // Tells whether the installed file must be executable. The link's target is a data file,
        // so the program's execute bit cannot have come from there.
        bool program;
    } cases[] = {
        {"the program", "Tarvex", "Tarvex", "Main", "tarvex", product_dir, true},
        {"Templates.dat", "SHARED", "Templates", "SHARED", "Templates.dat", places.shared_dir(), false},
        {"a dangling link", "Tarvex", "Language", "Child", "language.dat", product_dir, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        products().product_table.clear();
        const QString link = c.folder + "/" + c.pkg;
        QDir().mkpath(c.folder);
        // The name is wrapped in a QByteArray because comparing two plain character pointers would
        // compare addresses. The dangling link points to a path where no file exists.
        const QString target = QByteArray(c.name) == "a dangling link" ? places.root() + "/home/made-by-link.dat"
                                                                        : users_file;
        ASSERT_TRUE(QFile::link(target, link));
        arrived(c.app, c.title, c.object, c.pkg, "package bytes");
        const novarel::InstallResult r = novarel::install_updates();
        EXPECT_FALSE(r.failed) << r.status.toStdString();
        EXPECT_EQ(read_all(users_file), "the user's own notes");
        EXPECT_FALSE(QFile::exists(places.root() + "/home/made-by-link.dat"));
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_EQ(read_all(link), "package bytes");
        // The replacement is treated as a new file: the program becomes executable and the data
        // files do not.
        EXPECT_EQ(QFileInfo(link).isExecutable(), c.program);
        // No temporary file left beside it.
        EXPECT_TRUE(QDir(c.folder).entryList({".*", "*.tmp-*"}, QDir::Hidden | QDir::Files).isEmpty());
    }
}

// A new file gets the package's own mode, a replaced one keeps its own;
// what is no file (a folder, a pipe) is never replaced.
TEST_F(Install, ThePackageFileKeepsModesAndReplacesOnlyFiles) {
    // The file step is called directly here, so its answer, its error text and the exact mode can
    // be checked for each kind of thing found at the target.
    const struct {
        const char* name;
        std::function<QString()> place;  // makes what stands at the target; returns the target
        bool program;
        int mode;  // expected afterwards; 0: refused
    } cases[] = {
        {"a new data file", [this] { return product_dir + "/new.dat"; }, false, 0644},
        {"a new program", [this] { return product_dir + "/newprog"; }, true, 0755},
        {"a data file of the user's own mode",
         [this] {
             const QString f = places.write("tarvex-home/own.dat", "old");
             // The mode 0600 differs from the 0644 a new data file gets, so the check can tell a
             // kept mode from a fresh one.
             QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
             return f;
         },
         false, 0600},
        {"a folder in the way",
         [this] {
             QDir().mkpath(product_dir + "/folder.dat");
             return product_dir + "/folder.dat";
         },
         false, 0},
        {"a pipe in the way",
         [this] {
             const QString f = product_dir + "/pipe.dat";
             // mkfifo returns 0 on success. On failure the empty name stops the test at the
             // assertion below, so a missing pipe is not mistaken for a refused one.
             return ::mkfifo(QFile::encodeName(f).constData(), 0644) == 0 ? f : QString();
         },
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = c.place();
        ASSERT_FALSE(target.isEmpty());
        // A successful install uses the package up, so each round writes a new one.
        const QString package = places.write("common/Orlenda Shared/updates/package", "package bytes");
        QString error;
        const bool installed = novarel::install_package_file(package, target, &error, c.program);
        EXPECT_EQ(installed, c.mode != 0) << error.toStdString();
        struct stat st {};
        // lstat describes what stands at the target itself and would not follow a link, so a link
        // left there could not pass for an installed file.
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &st), 0);
        if (c.mode) {
            EXPECT_EQ(read_all(target), "package bytes");
            // The mask removes the file type from st_mode and keeps the permission bits, together
            // with the set-id and sticky bits.
            EXPECT_EQ(int(st.st_mode & 07777), c.mode);
            EXPECT_FALSE(QFile::exists(package));
        } else {
            // What stood in the way is still there: the folder or pipe was not exchanged for a
            // regular file.
            EXPECT_FALSE(S_ISREG(st.st_mode));
            EXPECT_TRUE(error.contains("is not a file")) << error.toStdString();
            // A refused package stays where it was, so the download is not lost.
            EXPECT_TRUE(QFile::exists(package));
        }
        // Neither outcome may leave a temporary file beside the target. Hidden names are listed
        // too, since such a file may begin with a dot.
        EXPECT_TRUE(QDir(product_dir).entryList({"*.tmp-*"}, QDir::Hidden | QDir::Files).isEmpty());
    }
}

TEST_F(Install, AcrossFileSystems) {
    // A rename cannot cross from one file system to another. The package is laid in /dev/shm so
    // that the bytes have to be copied and the source removed afterwards, and without that folder
    // the case cannot be tried.
    if (!QFileInfo("/dev/shm").isDir()) GTEST_SKIP() << "no second file system";
    QTemporaryDir other("/dev/shm/novarel-XXXXXX");
    ASSERT_TRUE(other.isValid());
    const QString package = other.path() + "/Templates.dat";
    QFile f(package);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300000, 'T'));
    // Closing writes out what QFile still buffers, so the install sees all 300,000 bytes.
    f.close();
    const QString target = places.shared_dir() + "/Templates.dat";
    QString error;
    ASSERT_TRUE(novarel::install_package_file(package, target, &error)) << error.toStdString();
    EXPECT_EQ(read_all(target), QByteArray(300000, 'T'));
    EXPECT_FALSE(QFile::exists(package));
}

TEST_F(Install, ControlsAreRegisteredWhenARegistrarIsThere) {
    arrived("SYSTEM", "widget", "SYSTEM", "X.OCX", "control");
    arrived("SYSTEM", "library", "SYSTEM", "lib.dll", "library");
    // Each of the two controls, the OCX and the DLL, brings its own message when no registrar is
    // found, so two answers are needed.
    dialogs.script.answer_message(platform::Answer::ok);
    dialogs.script.answer_message(platform::Answer::ok);
    novarel::install_updates();  // no registrar yet
    ASSERT_EQ(dialogs.script.questions().size(), 2u);
    EXPECT_EQ(dialogs.script.questions()[0].text, "You need to Run REGSVR32 X.OCXto complete install");
    // The file is in place even though it still has to be registered by hand, so its version is
    // recorded.
    EXPECT_EQ(recorded_version("SYSTEM\\widget"), "9.1.0");

    const QString registrar = places.write("common/Orlenda System/regsvr32", "#!/bin/sh\n");
    // The registrar is made executable as a program would be. It does not run here: the launcher
    // only records the call.
    QFile::setPermissions(registrar, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The table is emptied so that only the new row is installed, and exactly one launch is
    // expected.
    products() = {};
    arrived("SYSTEM", "widget", "SYSTEM", "X.OCX", "control 2");
    EXPECT_FALSE(novarel::install_updates().failed);
    ASSERT_EQ(launcher.launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launcher.launches[0].program, registrar);
    // The control is named by its full path in the system folder, where it was just put, and not
    // by its place among the updates.
    EXPECT_EQ(launcher.launcher.launches[0].arguments, (QStringList{"/s", places.system_dir() + "/X.OCX"}));
}

TEST_F(Install, OwnPackageLastThenTheUpdaterTakesOver) {
    // Novarel's own row stands first in the table, yet the other package is still installed in the
    // same run before the relaunch.
    arrived("SHARED", "Novarel", "Child", "novarel", "new novarel");
    arrived("SHARED", "Templates", "SHARED", "Templates.dat", "templates");
    dialogs.script.answer_message(platform::Answer::ok);
    const novarel::InstallResult r = novarel::install_updates();
    EXPECT_TRUE(r.relaunch);
    EXPECT_EQ(read_all(places.shared_dir() + "/Templates.dat"), "templates");
    EXPECT_EQ(read_all(places.shared_dir() + "/updates/novarel"), "new novarel");  // left for the updater
    // The version is not recorded here because the new program is not in place yet; its file still
    // waits in the updates folder.
    EXPECT_EQ(recorded_version("SHARED\\Novarel"), "");
    // Installing does not end the program by itself. That happens only in
    // relaunch_through_updater(), after the message and the start of the updater.
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(novarel::relaunch_through_updater(r));
    ASSERT_EQ(dialogs.script.questions().size(), 1u);
    EXPECT_EQ(dialogs.script.questions()[0].text, "Relaunching Novarel with newly updated Engine.");
    ASSERT_EQ(launcher.launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launcher.launches[0].program, places.shared_dir() + "/updater");
    EXPECT_TRUE(launcher.launcher.launches[0].arguments.isEmpty());
    EXPECT_EQ(ended, 1);
}

// The updater looks for the new program under the program's own name.
TEST_F(Install, OwnPackageUnderAnotherNameIsLeftUnderTheProgramsName) {
    // An older file already bears the program's name. The new package must replace it, or the
    // updater would put the leftover in place.
    places.write("common/Orlenda Shared/updates/novarel", "older leftover");
    arrived("SHARED", "Novarel", "Child", "novarel-4.2", "new novarel");
    const novarel::InstallResult r = novarel::install_updates();
    EXPECT_TRUE(r.relaunch);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(read_all(places.shared_dir() + "/updates/novarel"), "new novarel");
    // The package is renamed, not copied, so no second copy stays under the listed name.
    EXPECT_FALSE(QFile::exists(places.shared_dir() + "/updates/novarel-4.2"));
}

// Its own package cut off on the way: a failed update, not a relaunch
// into an updater that has nothing to put in place.
TEST_F(Install, OwnPackageThatDidNotArriveIsAFailureNotARelaunch) {
    // The program's own row did not arrive, but the row after it did and is still installed.
    arrived("SHARED", "Novarel", "Child", "novarel", QByteArray());
    arrived("SHARED", "Templates", "SHARED", "Templates.dat", "templates");
    const novarel::InstallResult r = novarel::install_updates();
    EXPECT_FALSE(r.relaunch);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.status, "At Least one Update Failed to download");
    EXPECT_EQ(read_all(places.shared_dir() + "/Templates.dat"), "templates");
    // Without the relaunch mark in the result the function does nothing and returns false: no
    // updater is started and the program goes on.
    EXPECT_FALSE(novarel::relaunch_through_updater(r));
    EXPECT_TRUE(launcher.launcher.launches.empty());
    EXPECT_EQ(ended, 0);
}

TEST(PackagePlaces, NamesStayInsideTheirFolder) {
    // Only a file directly in the folder is accepted. A step upwards, a deeper folder, an empty
    // folder and a relative one are each turned down.
    EXPECT_TRUE(novarel::stays_inside("/a/b", "/a/b/Templates.dat"));
    EXPECT_FALSE(novarel::stays_inside("/a/b", "/a/b/../evil"));
    EXPECT_FALSE(novarel::stays_inside("/a/b", "/a/b/c/d"));
    EXPECT_FALSE(novarel::stays_inside("", "/evil"));
    EXPECT_FALSE(novarel::stays_inside("relative", "relative/x"));
}

TEST(PackageDownloads, SizesAddressesAndTheStatusLine) {
    // The fields stand in the order APP, TITLE, OBJECT, PKG, KB. The third row stays unselected,
    // so its 7 KB must not enter the sum.
    products().product_table = {ProductRow{"SHARED", "A", "SHARED", "a b.dat", "40000"},
                                ProductRow{"SHARED", "B", "SHARED", "b", "40000"},
                                ProductRow{"Tarvex", "C", "Child", "c", "7"}};
    products().product_table[0].selected = products().product_table[1].selected = true;
    // Two rows of 40000 KB give 80000, while 16 bits without a sign end at 65535.
    EXPECT_EQ(novarel::sum_selected_kb(), 80000);  // beyond 16 bits
    // Neither selected row has been downloaded yet, so the first one, at index 0, is next.
    EXPECT_EQ(novarel::next_download_row(), 0u);
    // The space in the file name must be encoded, so "a b.dat" becomes "a%20b.dat" in the address.
    EXPECT_TRUE(novarel::package_url(products().product_table[0]).toString(QUrl::FullyEncoded)
                    .endsWith("/content/novarel/SHARED/a%20b.dat"));
    // Twice the listed size and a little: a 6 KB listing never takes 600,032 bytes.
    EXPECT_EQ(novarel::package_cap_bytes("6"), 2 * 6 * 1024 + 64 * 1024);
    // For 6 KB the cap is 12,288 + 65,536 = 77,824 bytes, well below the 600,032.
    EXPECT_LT(novarel::package_cap_bytes("6"), 600032);
    EXPECT_EQ(novarel::package_cap_bytes("40000"), 2 * 40000 * 1024 + 64 * 1024);
    EXPECT_EQ(novarel::package_floor_bytes("1", true), 1);  // a small file's size rounded up to one KB
    // One KB less than listed would leave a floor of 0, which an empty reply would meet, so the
    // result is never below 1 byte.
    EXPECT_EQ(novarel::package_floor_bytes("1", false), 1);
    // Here the floor is half of the listed size less one KB: 3072 times 512 is 1,572,864 bytes.
    EXPECT_EQ(novarel::package_floor_bytes("3073", false), 3072 * 512);
    // A data file is listed rounded up: all but that one KB must arrive.
    EXPECT_EQ(novarel::package_floor_bytes("18", true), 17 * 1024);
    // The first number is in bytes and shown in KB: 1,536,000 / 1024 = 1,500.00, with a thousands
    // separator. The rate is already in KB per second and is only given two decimals.
    EXPECT_EQ(novarel::status_line(1536000, 12.5), "1,500.00 KB @ 12.50 KB/s");
}

}  // namespace
