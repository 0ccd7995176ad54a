// Whatever a server sends in place of a package never replaces an installed
// file: each hostile reply ends with the old file in place, the new version
// not recorded, and the row in the window saying why. A genuine Novarel still
// updates itself through the updater.
#include "common/own_update_note.h"
#include "platform/process_launcher.h"
#include "platform/state_reset.h"
#include "platform/terminate.h"
#include "platform/version.h"
#include "wizard_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using namespace novarel_testing;
using testing_support::read_all;

namespace {

QString kb_of(const QString& path) { return QString::number((QFileInfo(path).size() + 1023) / 1024); }

class Refusals : public InstalledWizard {
protected:
    frm_main& run_all() {
        common::TransferLimits quick;
        quick.request_timeout_ms = quick.stall_timeout_ms = 20000;
        return InstalledWizard::run_all(quick);
    }
    QString served(const QString& relative) { return stub.data_dir() + "/content/novarel/" + relative; }
};

TEST_F(Refusals, NoErrorPageOrCutFileReplacesAComponent) {
    const QString page = places.write("maintenance.html",
                                      "<html><head><title>Maintenance</title></head><body>" +
                                          QByteArray(9000, 'x') + "</body></html>\n");
    const struct {
        const char* name;
        QString app, title, object, pkg, kb;
        QString old_file;  // relative to the test's root
        QByteArray scenario;
        const char* says;
    } cases[] = {
        {"an HTML page as Templates.dat", "SHARED", "Templates", "SHARED", "Templates.dat", "6",
         "common/Orlenda Shared/Templates.dat", "package = page 4000\n", "web page"},
        {"Templates.dat cut without a length", "SHARED", "Templates", "SHARED", "Templates.dat", "6",
         "common/Orlenda Shared/Templates.dat", "package = cut_unsized 4000\n", "cut off"},
        {"a huge reply for a small file", "SHARED", "Templates", "SHARED", "Templates.dat", "6",
         "common/Orlenda Shared/Templates.dat", "package = page 600032\n", "allowed"},
        {"an error page sent as data", "SHARED", "Templates", "SHARED", "Templates.dat", "6",
         "common/Orlenda Shared/Templates.dat", "package = file " + page.toUtf8() + "\n", "web page"},
        {"an HTML page as language.dat", "Tarvex", "Language", "Child", "language.dat", "17",
         "tarvex-home/language.dat", "package = page 9000\n", "web page"},
        {"an HTML page as the program", "Tarvex", "Tarvex", "Main", "tarvex", "3073", "tarvex-home/tarvex",
         "package = page 1600000\n", "web page"},
        {"the program cut without a length", "Tarvex", "Tarvex", "Main", "tarvex", "3073", "tarvex-home/tarvex",
         "package = cut_unsized 2000000\n", "not a whole program"},
        {"an HTML page as Novarel", "SHARED", "Novarel", "Child", "novarel", "512",
         "common/Orlenda Shared/novarel", "package = page 300000\n", "web page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString old = places.write(c.old_file, "the user's own " + c.pkg.toUtf8() + "\n");
        serve(record(c.app, c.title, "9.0", c.object, c.pkg, c.kb));
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + c.scenario));
        frm_main& w = run_all();
        EXPECT_EQ(w.status_text(), "At Least one Update Failed to download");
        EXPECT_EQ(read_all(old), "the user's own " + c.pkg.toUtf8() + "\n");
        const QString key = c.object == "Main" ? c.title : c.app + "\\" + c.title;
        EXPECT_NE(recorded_version(key), "9.0");
        EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
        // The row says why, in the window.
        ASSERT_TRUE(w.lst_results->isVisible());
        ASSERT_EQ(w.lst_results->count(), 1);
        const QString result = w.lst_results->item(0)->text();
        EXPECT_TRUE(result.startsWith(products().product_table[0].list_label + "\nNot installed: "))
            << result.toStdString();
        EXPECT_TRUE(result.contains(c.says)) << result.toStdString();
        EXPECT_FALSE(w.lbl_updated2->isVisible());
        if (QByteArray(c.name) == "an HTML page as the program") testing_support::keep_screenshot(&w, "novarel_page3_refused");
        novarel::close_windows();
        platform::reset_program_state();
        QFile::remove(old);
    }
}

// Novarel itself, fetched, staged, and put in place by the real updater,
// which runs it once before it lets the old one go.
TEST_F(Refusals, AGenuineNovarelUpdatesItselfThroughTheUpdater) {
    const QString program = QStringLiteral(NOVAREL_PROGRAM);
    const QString novarel = places.write("common/Orlenda Shared/novarel", "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(novarel, QFile::permissions(novarel) | QFile::ExeOwner);
    serve(record("SHARED", "Novarel", "9.0", "Child", "novarel", kb_of(program)));
    ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = file " + program.toUtf8() + "\n"));
    platform::RecordingLauncherScope launcher;
    int ended = 0;
    const platform::TerminateHook previous = platform::set_terminate_hook([&](int) { ++ended; });
    frm_main& w = start();
    w.cmd_next->click();
    w.cmd_next->click();
    EXPECT_TRUE(run_until([&] { return ended > 0; }, 60000));
    platform::set_terminate_hook(previous);
    ASSERT_EQ(launcher.launcher.launches.size(), 1u);
    EXPECT_EQ(read_all(places.shared_dir() + "/updates/novarel"), read_all(program));

    common::reg_save_setting(common::HKEY_LOCAL_MACHINE, "Software\\Orlenda\\SHARED\\Novarel", "version", "0.9",
                             common::REG_SZ);
    QProcess updater;
    updater.start(QStringLiteral(UPDATER_PROGRAM), {});
    ASSERT_TRUE(updater.waitForFinished(60000));
    EXPECT_EQ(updater.exitCode(), 0) << updater.readAllStandardError().constData();
    EXPECT_EQ(read_all(novarel), read_all(program));
    EXPECT_TRUE(QFileInfo(novarel).isExecutable());
    EXPECT_FALSE(QFile::exists(places.shared_dir() + "/updates/novarel"));
    EXPECT_FALSE(QFile::exists(common::own_update_note_path()));
    // The new one ran and recorded itself.
    EXPECT_EQ(recorded_version("SHARED\\Novarel"), QString::fromLatin1(platform::novarel_version));
    // The updater then started it for the user: it waits on its first page. End it.
    const QString started = QFileInfo(novarel).canonicalFilePath();
    for (int round = 0; round < 100; ++round) {
        bool found = false;
        for (const QString& pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs))
            if (QFileInfo("/proc/" + pid + "/exe").symLinkTarget() == started) {
                ::kill(pid.toInt(), SIGTERM);
                found = true;
            }
        if (found) break;
        QThread::msleep(50);
    }
}

}  // namespace
