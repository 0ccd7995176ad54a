/*
 * Drives tarvex::Main through whole runs: the order of its steps, what an unload saves, and the
 * starts that end at once and save nothing. The neighbours object records the calls made to other
 * modules, and most tests compare that list with normal_order. Main alone stops short of the
 * update check; start() also carries out what follows the first paint. restart() separates two
 * runs within a test, keeping settings.dat and the registry, so a later run sees what the earlier
 * one saved.
 */
#include "shell/frm_main.h"
#include "shell/print_commands.h"
#include "shell/single_instance.h"
#include "desktop_entries.h"
#include "options/mod_shell.h"
#include "startup_world.h"
#include "platform/ini_reader.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <functional>

using namespace startup_testing;
using tarvex::main_state;
using tarvex::program_settings;

namespace {

class Startup : public StartupWorld {};

// The calls of an ordinary start. Tests take the first four for a start whose update check has not
// gone out, and skip the whole length to see only what an unload added.
const QStringList normal_order = {
    "set_startup_mode", "apply_settings", "clear_mode_change_skip", "check_cover_list_age(false)",
    "start_update_check",
};

TEST_F(Startup, RunsItsStepsInOrderAndCountsTheRunInMemoryOnly) {
    tarvex::Main({});
    ASSERT_TRUE(tarvex::main_form_loaded());
    EXPECT_TRUE(tarvex::loaded_main_form()->isVisible());
    // The update check goes out once the window has painted.
    EXPECT_EQ(neighbours.calls, normal_order.mid(0, 4));
    finish_start();
    EXPECT_EQ(neighbours.calls, normal_order);
    EXPECT_TRUE(main_state().startup_complete);
    EXPECT_EQ(main_state().common_files_path, places.common_files_dir());
    EXPECT_EQ(program_settings().Times_Run, 2);  // no settings.dat yet: 1, and this start
    EXPECT_EQ(ended_at_once, 0);
    EXPECT_TRUE(dialogs.script.questions().empty());
    // Nothing is saved before the main window unloads.
    EXPECT_FALSE(QFile::exists(settings_file()));
    EXPECT_FALSE(QFile::exists(log_file()));
    EXPECT_FALSE(has_reg(hkcu, program_key, "frm_main_top"));
    // The installation records of every start.
    EXPECT_EQ(reg(hklm, program_key, "install_dir"), places.program_dir());
    // The language file's own version, as its [LANGUAGE_INFO] states it.
    EXPECT_EQ(reg(hklm, program_key + "\\Language", "version"),
              platform::profile_string(places.program_dir() + "/language.dat", "LANGUAGE_INFO", "Version", "none"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Tarvex");
}

// Only -1 and "True" select the other title. A DWORD of 1 does not, although it is not zero.
TEST_F(Startup, TitleValueSwitchesToTheOtherTitle) {
    const struct {
        common::RegVariant value;
        long type;
        const char* title;
    } cases[] = {
        {qint32(-1), common::REG_DWORD, "ZendraPrint"}, {"True", common::REG_SZ, "ZendraPrint"},
        {"-1", common::REG_SZ, "ZendraPrint"},           {qint32(1), common::REG_DWORD, "Tarvex"},
        {"False", common::REG_SZ, "Tarvex"},             {"", common::REG_SZ, "Tarvex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.to_text().toStdString());
        restart();
        common::reg_save_setting(hklm, program_key, "title", c.value, c.type);
        tarvex::Main({});
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), c.title);
    }
    // The display name belongs to the application object, which outlives this test, so it is put
    // back for the tests that follow.
    QGuiApplication::setApplicationDisplayName("Tarvex");
}

// A list download takes the place of the update check, the fifth call, so startup_complete must be
// set without that call.
TEST_F(Startup, ListDownloadAtStartSkipsTheUpdateCheckAndCompletesTheStart) {
    neighbours.list_download_starts = true;
    start({});
    EXPECT_EQ(neighbours.calls, normal_order.mid(0, 4));
    EXPECT_TRUE(main_state().startup_complete);
}

// The largest value has to travel through settings.dat: the unload saves it and the second Main
// loads it. Adding one more there would overflow a signed 32-bit count, so it must stay as it is.
TEST_F(Startup, TimesRunStopsAtItsLargestValue) {
    tarvex::Main({});
    program_settings().Times_Run = std::numeric_limits<qint32>::max();
    tarvex::force_unload();
    restart();
    tarvex::Main({});
    EXPECT_EQ(program_settings().Times_Run, std::numeric_limits<qint32>::max());
}

// Every way the main window unloads saves the whole run.
TEST_F(Startup, EveryUnloadSavesEverything) {
    const struct {
        const char* how;
        std::function<void(tarvex::frm_main&)> unload;
    } cases[] = {
        {"File > Exit", [](tarvex::frm_main& w) { w.mnu_exit->trigger(); }},
        {"close box", [](tarvex::frm_main& w) { w.close(); }},
        {"Help > Novarel", [](tarvex::frm_main& w) { w.mnu_novarel->trigger(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        restart();
        QFile::remove(settings_file());
        QFile::remove(log_file());
        start({});
        ASSERT_TRUE(tarvex::main_form_loaded());
        tarvex::frm_main* window = tarvex::loaded_main_form();
        // Read before the unload, to compare the count in memory with the one that reaches
        // settings.dat.
        const int runs = program_settings().Times_Run;
        c.unload(*window);
        EXPECT_FALSE(tarvex::main_form_loaded());
        // The pointer is used after the unload, so unloading must hide the window without deleting
        // it at once.
        EXPECT_FALSE(window->isVisible());
        // Cuts off the five calls of the start; exactly one connection close may follow them.
        EXPECT_EQ(neighbours.calls.mid(normal_order.size()), QStringList{"close_connection"});
        EXPECT_FALSE(neighbours.settings_saved_before_close);  // connections end before anything is saved
        EXPECT_EQ(saved_settings().Times_Run, runs);
        EXPECT_TRUE(QFile::exists(log_file()));
        EXPECT_EQ(reg(hklm, program_key, "version"), tarvex::running_version());
        EXPECT_TRUE(has_reg(hkcu, program_key, "frm_main_top"));
        EXPECT_TRUE(has_reg(hkcu, program_key, "frm_main_left"));
        EXPECT_EQ(ended_at_once, 0);
    }
    // The updater menu started Novarel for the user.
    EXPECT_EQ(launches(), QStringList{places.shared_dir() + "/novarel"});
}

// The first close() does the unload. The later force_unload() and close() must find it done and
// not close the connection again.
TEST_F(Startup, UnloadRunsOnce) {
    tarvex::Main({});
    tarvex::frm_main* window = tarvex::loaded_main_form();
    window->close();
    tarvex::force_unload();
    window->close();
    EXPECT_EQ(neighbours.calls.count("close_connection"), 1);
}

// All three flags are on when the window unloads. The unload has to clear them before it saves, or
// the next start would read the two module settings back as on.
TEST_F(Startup, UnloadInTheMultiUploadModuleStartsTheNextRunWithoutModules) {
    tarvex::Main({});
    program_settings().multi_print_on = true;
    program_settings().download_module_on = true;
    tarvex::module_state().multi_upload_on = true;
    tarvex::force_unload();
    const tarvex::ProgramSettings saved = saved_settings();
    EXPECT_FALSE(saved.multi_print_on);
    EXPECT_FALSE(saved.download_module_on);
    EXPECT_FALSE(tarvex::module_state().multi_upload_on);
}

// A fresh installation's first start, in its own order: the installation
// set-up writes the desktop files before the user has chosen a language (and
// before the languages are loaded). They still name and explain Tarvex in
// German, and a later start keeps them so.
TEST_F(Startup, TheFirstStartsDesktopFilesCarryTheLanguagesOfTheLanguageFile) {
    // Answers in place of the user by storing the language directly, with no dialog.
    struct ChoosesGerman final : tarvex::LanguageChooser {
        void show_language_chooser() override { tarvex::store_user_language(QStringLiteral("Deutsch")); }
    } chooser;
    // The scope refers to the chooser, so it is declared after it and ends before it. The
    // associations and their scope below follow the same order.
    const tarvex::LanguageChooserScope choosing(chooser);
    tarvex::mod_shell::ShellAssociations associations;
    const tarvex::FileAssociationsScope associating(associations);
    // Both trees are deleted before the loop, not inside it: the first pass is a fresh
    // installation, the second finds the records and the language that the first one left.
    common::reg_delete_tree(hklm, program_key);
    common::reg_delete_tree(hkcu, program_key);
    const QString applications = places.home_dir() + "/.local/share/applications";
    for (const char* run : {"first start", "later start"}) {
        SCOPED_TRACE(run);
        restart();
        // Drops the languages loaded by the pass before, as a new process would have none.
        tarvex::reset_languages();
        start({});
        ASSERT_TRUE(tarvex::main_form_loaded());
        EXPECT_EQ(reg(hkcu, program_key, "user_language"), "Deutsch");
        EXPECT_EQ(missing_german_lines(applications), "");
        tarvex::force_unload();
    }
}

// The failed launch is reported in one box, and the unload goes on after it: the window is gone
// and settings.dat is written.
TEST_F(Startup, NovarelThatCannotStartIsToldAndTarvexStillCloses) {
    QFile::remove(places.shared_dir() + "/novarel");
    dialogs.script.answer_message(platform::Answer::ok);
    tarvex::Main({});
    tarvex::loaded_main_form()->mnu_novarel->trigger();
    EXPECT_TRUE(launches().isEmpty());
    ASSERT_EQ(message_boxes().size(), 1);
    EXPECT_TRUE(message_boxes()[0].startsWith("Novarel could not be started"));
    EXPECT_FALSE(tarvex::main_form_loaded());
    EXPECT_TRUE(QFile::exists(settings_file()));
}

// --- Ending at once -------------------------------------------------------

struct EndAtOnce {
    const char* what;
    std::function<void(StartupWorld&)> prepare;
    QStringList arguments;
    // Compared with loaded_main_form(), so it says whether the form is still loaded, not whether
    // it can be seen.
    bool window_shown;
};

class EndingAtOnce : public StartupWorld {
protected:
    // An ordinary unload would leave settings.dat, a log and a window position, and would close
    // the connection; none of these may appear.
    void expect_nothing_saved(const EndAtOnce& c) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ended_at_once, 1);
        EXPECT_FALSE(QFile::exists(settings_file()));
        EXPECT_FALSE(QFile::exists(log_file()));
        // A missing position and a stored "0" both pass; only another value counts as a saved
        // position.
        EXPECT_FALSE(has_reg(hkcu, program_key, "frm_main_top") &&
                     reg(hkcu, program_key, "frm_main_top") != QLatin1String("0"));
        EXPECT_EQ(tarvex::loaded_main_form() != nullptr, c.window_shown);
        EXPECT_FALSE(neighbours.calls.contains("close_connection"));
    }
};

TEST_F(EndingAtOnce, MissingComponentsAndResetSaveNothing) {
    const EndAtOnce cases[] = {
        {"language file missing", [](StartupWorld&) {}, {}, false},
        {"updater missing", [](StartupWorld&) {}, {}, false},
        {"templates missing", [](StartupWorld&) {}, {}, false},
        {"/reset", [](StartupWorld&) {}, {"/reset"}, true},
    };
    // Matched to cases by index. The null entry belongs to "/reset", which runs on a complete
    // installation.
    const char* removed[] = {"program/language.dat", "common/Orlenda Shared/updater",
                             "common/Orlenda Shared/Templates.dat", nullptr};
    for (size_t i = 0; i < std::size(cases); ++i) {
        restart();
        lay_out_installation();
        if (removed[i]) QFile::remove(places.root() + "/" + removed[i]);
        if (i == 2) dialogs.script.answer_message(platform::Answer::ok);  // the templates loader says so first
        // Answers are queued in the order the boxes appear. The language file and updater rows use
        // Cancel, then OK; the templates row has one more OK in front; "/reset" needs a single OK.
        dialogs.script.answer_message(i < 3 ? platform::Answer::cancel : platform::Answer::ok);
        if (i < 3) dialogs.script.answer_message(platform::Answer::ok);
        start(cases[i].arguments);
        expect_nothing_saved(cases[i]);
        EXPECT_EQ(dialogs.script.unscripted(), 0) << cases[i].what;
    }
}

// The first instance is held in this same process, so Main finds it taken, hands over its files
// and returns before any call to a neighbour.
TEST_F(EndingAtOnce, SecondInstanceEndsSilentlyAndHandsOverItsFiles) {
    tarvex::SingleInstance first;
    ASSERT_TRUE(first.acquire());
    QStringList received;
    first.on_file = [&received](const QString& file) { received << file; };

    // A name may hold a line end: it stays one name.
    const QStringList files{"/covers/a.jpg", "/covers/new\nline.jpg", "/covers/b.zpl"};
    tarvex::Main(files);
    expect_nothing_saved({"second instance", {}, {}, false});
    EXPECT_TRUE(dialogs.script.questions().empty());
    EXPECT_TRUE(neighbours.calls.isEmpty());

    // The names arrive through the event loop, so it is run until three are in. The deadline turns
    // a lost name into a failed comparison instead of a test that hangs.
    const QDeadlineTimer deadline(10000);
    while (received.size() < 3 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(received, files);
}

// Three runs in a row: a normal one that leaves settings.dat, the reset that deletes it and sets
// the installation up again, and a start that must find nothing left to set up.
TEST_F(EndingAtOnce, ResetThenTheNextStartRunsOnDefaultsWithoutSettingUpAgain) {
    // This value has to survive the reset. It also switches the display name, which is why the
    // name is put back further down.
    common::reg_save_setting(hklm, program_key, "title", qint32(-1), common::REG_DWORD);
    set_reg(hkcu, program_key, "frm_main_left", "1500");
    tarvex::Main({});
    tarvex::force_unload();  // a normal run leaves settings.dat behind
    ASSERT_TRUE(QFile::exists(settings_file()));
    restart();

    dialogs.script.answer_message(platform::Answer::ok);
    start({"/RESET"});
    EXPECT_EQ(ended_at_once, 1);
    EXPECT_EQ(message_boxes(), QStringList{"Program Settings Reset"});
    EXPECT_FALSE(QFile::exists(settings_file()));
    // The installation setup ran again: per-user values are gone, the records are back.
    EXPECT_FALSE(has_reg(hkcu, program_key, "frm_main_left"));
    // With no stored language the next start has to ask for one, hence the language chooser ahead
    // of the normal order below.
    EXPECT_FALSE(has_reg(hkcu, program_key, "user_language"));
    EXPECT_EQ(reg(hkcu, program_key, "existing_user"), "1");
    EXPECT_EQ(reg(hklm, program_key, "installed"), "1");
    EXPECT_EQ(common::reg_get_setting(hklm, program_key, "title").to_number(), -1);
    EXPECT_TRUE(neighbours.calls.contains("register_file_type"));
    QGuiApplication::setApplicationDisplayName("Tarvex");

    // The next start.
    restart();
    start({});
    ASSERT_TRUE(tarvex::main_form_loaded());
    EXPECT_EQ(neighbours.calls, QStringList{"show_language_chooser"} + normal_order);
    EXPECT_TRUE(launches().isEmpty());  // no "setupreg" runs: nothing to set up
    // Counted from 1 again, plus this start. Had the settings of the first run survived, their 2
    // would have become 3.
    EXPECT_EQ(program_settings().Times_Run, 2);
    QGuiApplication::setApplicationDisplayName("Tarvex");
}

}  // namespace
