// The statistics window, and the main window's two online commands: the
// upload with its progress in the status bar, and the statistics window.
#include "common/event_wait.h"
#include "foundation/cFTP.h"
#include "foundation/mod_languages.h"
#include "online/frm_stats.h"
#include "online/online_fixture.h"
#include "platform/dialogs_scripted.h"
#include "shell/frm_main.h"
#include "support/print_world.h"
#include "support/screenshot.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace tarvex;
using online_testing::OnlineTest;

namespace {

// Puts the source tree's language file into the test's program folder and selects a language by
// name. QFile::copy refuses to overwrite, so the previous copy goes first; without that, the
// second round of a loop over languages would fail here. The result of the removal is ignored
// because the first call may find no file.
void use_shipped_language(const testing_support::TestPlaces& places, const char* language) {
    QFile::remove(places.program_dir() + "/language.dat");
    EXPECT_TRUE(QFile::copy(testing_support::source_dir() + "/data/language.dat", places.program_dir() + "/language.dat"));
    language_state().current_language = QLatin1String(language);
}

class StatisticsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        use_shipped_language(places, "English");
        ProgramSettings& s = program_settings();
        // The values are given by position and come back in the labels, from 11 downloads to 7
        // covers sent to the printer. Each pending counter is 1, so a window that added those in
        // would show 12 downloads instead of 11.
        s.total_stats = {11, 1, 6, 2, 4, 2, 7};
        s.stats = {1, 1, 1, 1, 1, 1, 1};  // pending ones are not what the window shows
        s.Times_Run = 42;
        s.Last_Update = QStringLiteral("2026-12-01T10:00:00");
    }
    void TearDown() override {
        // Covers a test that stopped at a failed assertion with the window still open. After a
        // normal close the pointer is null, and deleting null does nothing.
        delete statistics_window();
        print_testing::let_unloaded_windows_go();
    }
    // Needs an open window and a label with exactly this object name, because neither pointer is
    // checked before use.
    static QString text_of(const char* label) { return statistics_window()->findChild<QLabel*>(label)->text(); }

    testing_support::TestPlaces places;
    print_testing::MemoryPrintHost host;
    // Declared after the host it refers to, so it is destroyed before it.
    MainWindowScope host_scope{host};
};

}  // namespace

TEST_F(StatisticsWindow, ShowsTheTotalsAsTheyStoodWhenItOpened) {
    show_statistics_window();
    frm_stats* w = statistics_window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(host.active_dialog, "Stats");
    EXPECT_EQ(host.skinned, 1);
    EXPECT_EQ(w->windowTitle(), "Usage Statistics");
    EXPECT_EQ(text_of("lbl_abuse"), get_text(3306));
    // The date label is made from the stored 2026-12-01T10:00:00: month first, no leading zeros,
    // twelve-hour clock and no seconds.
    const std::pair<const char*, const char*> expected[] = {
        {"lbl_coverupdate", "Covers list updates:  12/1/2026 10:00 AM"},
        {"lbl_run", "Times run:  42"},
        {"lbl_downs", "Downloads:  11"},
        {"lbl_downf", "Failed downloads:  1"},
        {"lbl_lists", "List updates:  6"},
        {"lbl_listf", "Failed list updates:  2"},
        {"lbl_uploads", "Uploads:  4"},
        {"lbl_uploadf", "Failed uploads:  2"},
        {"lbl_printed", "Covers sent to the printer:  7"},
    };
    for (const auto& [label, text] : expected) EXPECT_EQ(text_of(label), text) << label;
    EXPECT_EQ(w->cmd_close->text(), "Close");

    // The total goes from 4 to 99 behind the open window. The second call has to give back the
    // same window, still with the old text.
    program_settings().total_stats.Uploads = 99;
    show_statistics_window();
    EXPECT_EQ(statistics_window(), w);
    EXPECT_EQ(text_of("lbl_uploads"), "Uploads:  4") << "no refresh while it is open";

    // The close takes effect within the click: the pointer is already null on the next line, with
    // no events processed in between.
    w->cmd_close->click();
    EXPECT_EQ(statistics_window(), nullptr);
    EXPECT_EQ(host.active_dialog, "");
    EXPECT_EQ(host.main_focused, 1);
}

// The date of the last list update is stored in one form for every locale
// and shown as the interface language writes dates; the record keeps it.
TEST_F(StatisticsWindow, TheLastUpdateIsShownInTheFormOfTheInterfaceLanguage) {
    const struct {
        const char* language;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"English", "2026-12-14T20:45:08", "Covers list updates:  12/14/2026 8:45 PM"},
        {"Deutsch", "2026-12-14T20:45:08", "Aktualisierungen der Cover-Liste:  14.12.2026 20:45"},
        {"English", "12/14/2026 8:45:08 PM", "Covers list updates:  12/14/2026 8:45 PM"},  // an older file's form
        {"Deutsch", "", "Aktualisierungen der Cover-Liste:  "},
        {"English", "not a date", "Covers list updates:  not a date"},
    };
    // An open window is not refreshed, so each case has to close its own; otherwise the next one
    // would read the text of the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.stored);
        use_shipped_language(places, c.language);
        program_settings().Last_Update = QLatin1String(c.stored);
        show_statistics_window();
        ASSERT_NE(statistics_window(), nullptr);
        EXPECT_EQ(text_of("lbl_coverupdate").toStdString(), c.shown);
        EXPECT_EQ(program_settings().Last_Update, QLatin1String(c.stored));
        statistics_window()->cmd_close->click();
        print_testing::let_unloaded_windows_go();
    }
}

TEST_F(StatisticsWindow, PicturesInEachLanguage) {
    for (const char* language : {"English", "Deutsch"}) {
        use_shipped_language(places, language);
        show_statistics_window();
        frm_stats* w = statistics_window();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), get_text(3301));
        // The size hint is the width a label needs for its text, so a hint wider than the label
        // means that a caption is cut off in this language.
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label != w->lbl_abuse) {
                EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
            }
        testing_support::keep_screenshot(w, QStringLiteral("frm_stats_%1").arg(QLatin1String(language)));
        w->cmd_close->click();
        print_testing::let_unloaded_windows_go();
    }
}

namespace {

// The main window with the online commands connected, on the stand-in.
class OnlineMainWindow : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        if (HasFatalFailure()) return;
        use_shipped_language(places, "English");
    }
    // The caller owns the window. Tests keep it in a local variable, so it is gone before TearDown
    // destroys the services its commands are connected to.
    std::unique_ptr<frm_main> open_window() {
        auto w = std::make_unique<frm_main>();
        w->load_form_language();
        online->connect_commands(*w);
        w->show();
        return w;
    }

    platform::ScriptedDialogsScope dialogs;
    print_testing::MemoryPrintHost host;
    // Fixture members outlive TearDown, so the host is still installed while the base takes the
    // services down.
    MainWindowScope host_scope{host};
};

}  // namespace

// The upload runs to its end inside trigger(), so the state halfway can only be looked at from the
// progress signal; what follows the trigger sees the finished state.
TEST_F(OnlineMainWindow, UploadShowsItsProgressInTheStatusBarAndEndsWithTheResult) {
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        use_shipped_language(places, language);
        // A name for each language gives each round its own folder, vex_gus_English and then
        // vex_gus_Deutsch. In a shared folder the second upload would meet a picture of the same
        // name and be refused.
        program_settings().UserName = QStringLiteral("gus_%1").arg(QLatin1String(language));
        // 130560 bytes are 127.5 KB, and the status line is expected to say 127 KB, so the half is
        // dropped and not rounded up.
        QByteArray bytes(130560, 'x');
        const QString path = places.write("covers/big cover.jpg", bytes);
        auto w = open_window();
        bool shot = false;
        // The checks run once, at the first signal with 52000 bytes or more, about 40 percent of
        // the file. With the window as context object the connection ends with it, so a later
        // round never calls a handler whose captured variables are gone.
        QObject::connect(&online->ftp(), &cFTP::FileTransferProgress, w.get(), [&](qint64 done, qint64) {
            if (shot || done < 52000) return;
            shot = true;
            EXPECT_FALSE(w->isEnabled());
            EXPECT_TRUE(w->probbar_single->isVisible());
            EXPECT_TRUE(w->lbl_status->text().contains(" KB of 127 KB Transfered @ "));
            EXPECT_LE(w->lbl_status->sizeHint().width(), w->lbl_status->width()) << w->lbl_status->text().toStdString();
            testing_support::keep_screenshot(w.get(), QStringLiteral("upload_progress_%1").arg(QLatin1String(language)));
        });
        // The answer has to be in the script before the trigger, because the command asks for the
        // file while it runs.
        dialogs.script.answer_open({path});
        ASSERT_TRUE(w->mnu_upload->isEnabled());
        w->mnu_upload->trigger();
        // Proves that the handler got past its threshold; without this, its checks could be
        // skipped unnoticed.
        EXPECT_TRUE(shot);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(w->probbar_single->isVisible());
        // The result is expected in English in both rounds, whatever the interface language.
        EXPECT_EQ(w->lbl_status->text(), "Uploaded Successfully to FTP Server");
        EXPECT_EQ(testing_support::read_all(stub.ftp_root() + "/member_submissions/vex_gus_" + language +
                                            "/big cover.jpg"),
                  bytes);
    }
}

// The reason shows before the line is cut, however long the picture's name; the whole text is in its tooltip.
TEST_F(OnlineMainWindow, ARefusedNameIsNamedInTheStatusBar) {
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        use_shipped_language(places, language);
        program_settings().UserName = QStringLiteral("ivy_%1").arg(QLatin1String(language));
        const QString name = QStringLiteral("Night Train (Director's Cut).jpg");
        const QString folder = stub.ftp_root() + "/member_submissions/vex_ivy_" + language;
        QDir().mkpath(folder);
        // An empty file under the picture's name takes the place beforehand. It must still be
        // empty at the end, which shows that the 17 bytes of the new picture did not replace it.
        QFile taken(folder + "/" + name);
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.close();
        auto w = open_window();
        dialogs.script.answer_open({places.write("covers/" + name, "a picture of mine")});
        w->mnu_upload->trigger();
        const QString status = "Not uploaded: your folder already holds \"" + name + "\"";
        EXPECT_EQ(w->lbl_status->toolTip(), status);
        EXPECT_TRUE(w->lbl_status->text().startsWith("Not uploaded: your folder already holds \"Night"))
            << w->lbl_status->text().toStdString();
        EXPECT_LE(w->lbl_status->sizeHint().width(), w->lbl_status->width()) << w->lbl_status->text().toStdString();
        EXPECT_TRUE(testing_support::read_all(folder + "/" + name).isEmpty());
        testing_support::keep_screenshot(w.get(), QStringLiteral("upload_name_taken_%1").arg(QLatin1String(language)));
    }
}

TEST_F(OnlineMainWindow, UsageStatisticsOpensTheWindowAndReportsWatchWithTheWindowsTimer) {
    auto w = open_window();
    w->mnu_zendrastats->trigger();
    ASSERT_NE(statistics_window(), nullptr);
    EXPECT_TRUE(statistics_window()->isVisible());
    statistics_window()->cmd_close->click();
    print_testing::let_unloaded_windows_go();

    // The timer is idle before anything is counted, so its later start comes from the ten records
    // below.
    EXPECT_FALSE(w->tmr_stats->isActive());
    for (int i = 0; i < 10; ++i) online_services().record_stat(QStringLiteral("sent_to_printer"));
    EXPECT_TRUE(testing_support::run_until([&] { return w->tmr_stats->isActive(); }));
    EXPECT_EQ(w->tmr_stats->interval(), 2000);
    // An assertion, because the checks after it only mean something once the report is over: the
    // timer has stopped and the pending counters equal a newly made set.
    ASSERT_TRUE(testing_support::run_until([this] { return !online->statistics().report_in_flight(); }));
    EXPECT_FALSE(w->tmr_stats->isActive());
    EXPECT_EQ(program_settings().stats, StatCounters{});
}
