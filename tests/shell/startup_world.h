/*
 * Gives start-up tests a throwaway installation and a fixture that runs the start-up inside the
 * test process. SetUp points the instance lock's directory at the temporary places, fills them
 * with data files and registry values, and hooks process termination. A test then calls start, or
 * Main and later finish_start when it wants to look in between, and reads back what the run left:
 * recorded calls, launches, message texts, registry values and saved settings. Program state is
 * global, so restart must come between two starts of one test, and TearDown puts back the hook and
 * the environment.
 */
#pragma once
#include "common/mod_reg.h"
#include "foundation/frm_logs.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs_scripted.h"
#include "platform/names.h"
#include "platform/process_launcher.h"
#include "platform/state_reset.h"
#include "platform/terminate.h"
#include "shell/mod_main.h"
#include "shell/shell_services.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// An installed Tarvex on temporary places: the shipped data files, stand-ins
// for the updater programs, the registry of a user who ran it before, and
// recording stand-ins for everything the start-up reaches beside the shell.
namespace startup_testing {

inline const QString program_key = QLatin1String(platform::names::program_key);
constexpr auto hklm = common::HKEY_LOCAL_MACHINE;
constexpr auto hkcu = common::HKEY_CURRENT_USER;

inline QString reg(quint32 hive, const QString& key, const char* name) {
    return common::reg_text(common::reg_get_setting(hive, key, QLatin1String(name)));
}
inline void set_reg(quint32 hive, const QString& key, const char* name, const QString& value) {
    // Stored as text even for numbers, so a window place of 4200 twips goes in, and is compared,
    // as "4200".
    common::reg_save_setting(hive, key, QLatin1String(name), value, common::REG_SZ);
}
inline bool has_reg(quint32 hive, const QString& key, const char* name) {
    return !common::reg_get_setting(hive, key, QLatin1String(name)).is_empty();
}

// Every call of the start-up's neighbours, in order, into one list.
struct Neighbours : tarvex::CoverModes,
                    tarvex::CoverListAge,
                    tarvex::UpdateCheck,
                    tarvex::FileAssociations,
                    tarvex::UploadConnection,
                    tarvex::LanguageChooser {
    void apply_settings() override { calls << "apply_settings"; }
    void apply_module_panels() override { calls << "apply_module_panels"; }
    void set_startup_mode() override { calls << "set_startup_mode"; }
    void clear_mode_change_skip() override { calls << "clear_mode_change_skip"; }
    void start_without_window() override { calls << "start_without_window"; }
    void check_cover_list_age(bool silent) override {
        calls << QStringLiteral("check_cover_list_age(%1)").arg(silent ? "true" : "false");
        // Plays a start that is interrupted by a list download: the flag is cleared during the
        // call, so whatever the start-up checks afterwards sees an unfinished start.
        if (list_download_starts) tarvex::main_state().startup_complete = false;
    }
    void start_update_check() override { calls << "start_update_check"; }
    void fill_file_type_list() override { calls << "fill_file_type_list"; }
    void check_print_list_type() override { calls << "check_print_list_type"; }
    void register_file_type() override { calls << "register_file_type"; }
    void associate_extension(bool write) override {
        calls << QStringLiteral("associate_extension(%1)").arg(write ? "true" : "false");
    }
    void close_connection() override {
        calls << "close_connection";
        // Looks at the moment of the call, since afterwards the order of saving and closing could
        // no longer be told. Only the file's existence counts, so a file left by an earlier run
        // also gives true, and a second call overwrites the first result.
        settings_saved_before_close = QFile::exists(tarvex::settings_file_path());
    }
    void show_language_chooser() override {
        calls << "show_language_chooser";
        // Answers at once as a user choosing English would, so the start goes on without a window
        // to wait for.
        tarvex::store_user_language(QStringLiteral("English"));
    }

    QStringList calls;
    bool list_download_starts = false;
    bool settings_saved_before_close = false;
};

class StartupWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance lock of these starts is theirs alone, also when tests run side by side.
        previous_runtime_ = qgetenv("XDG_RUNTIME_DIR");
        const QString runtime = places.root() + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        // A runtime directory is expected to belong to its user alone, so group and others get no
        // access.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        lay_out_installation();
        // The hook returns, so a termination request is only counted, whatever its exit code, and
        // the code that asked for it carries on instead of ending the test program.
        previous_hook_ = platform::set_terminate_hook([this](int) { ++ended_at_once; });
    }
    void TearDown() override {
        tarvex::reset_main_state();
        // A new start finds no log window: one left shown would never show again.
        tarvex::close_frm_logs_window();
        // The installed hook captures this fixture, so it has to be gone before the fixture is
        // destroyed.
        platform::set_terminate_hook(previous_hook_);
        qputenv("XDG_RUNTIME_DIR", previous_runtime_);
    }

    // The files and registry values of an installation its user ran before.
    void lay_out_installation() {
        const QString data = testing_support::source_dir() + QStringLiteral("/data/");
        copy(data + "language.dat", places.program_dir() + "/language.dat");
        copy(data + "Filtercovers.dat", places.shared_dir() + "/Filtercovers.dat");
        copy(data + "Templates.dat", places.shared_dir() + "/Templates.dat");
        program(places.shared_dir() + "/" + platform::names::updater_exe);
        program(places.shared_dir() + "/" + platform::names::novarel_exe);
        set_reg(hklm, program_key, "installed", "1");
        set_reg(hklm, program_key, "version", tarvex::running_version());
        // These two values make the user a returning one. A test of a first start deletes the
        // registry trees again after SetUp.
        set_reg(hkcu, program_key, "existing_user", "1");
        set_reg(hkcu, program_key, "user_language", "English");
    }
    // A fresh program on the same places, as a new start finds it.
    void restart() {
        // Files and registry values stay, which lets a test check what one run hands to the next.
        // The two flags of the neighbours also keep their values; only their call list is emptied.
        platform::reset_program_state();
        neighbours.calls.clear();
        launcher.launcher.launches.clear();
        dialogs.script.clear();
        ended_at_once = 0;
    }

    static void copy(const QString& from, const QString& to) {
        // QFile::copy refuses to overwrite, so an existing target must go first. A failed
        // assertion leaves only this helper, and the remaining steps of its caller still run.
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
    }
    // A stand-in program: an executable that does nothing.
    static void program(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        // Added to the permissions the new file already has, so it stays readable and writable
        // while becoming executable.
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }

    // Main, then the events until its command line has been obeyed.
    static void start(const QStringList& arguments) {
        tarvex::Main(arguments);
        finish_start();
    }
    static void finish_start() {
        const QDeadlineTimer deadline(10000);
        // A start that stays goes on until its window has painted.
        const auto starting = [] {
            // The paint counts only while a main window is loaded. A start that ended without one,
            // such as a command-line print, is finished as soon as its command line is no longer
            // waiting.
            return tarvex::command_line_waiting() ||
                   (tarvex::main_form_loaded() && tarvex::main_state().first_paint_pending);
        };
        while (starting() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Tells a finished start from one that ran into the ten-second deadline. It does not stop
        // the test, so later checks still report what state the start was left in.
        EXPECT_FALSE(starting());
    }

    QString settings_file() const { return tarvex::settings_file_path(); }
    QString log_file() const { return places.program_dir() + QStringLiteral("/logs.txt"); }
    // The settings as the next start would read them.
    tarvex::ProgramSettings saved_settings() const {
        // Loading works on the one global settings object, so the running values are set aside,
        // defaults are put in, the file is read over them, and the running values return at the
        // end. The filter covers loaded on the way are not put back.
        tarvex::ProgramSettings running = tarvex::program_settings();
        tarvex::reset_program_settings();
        tarvex::load_filtercovers();
        tarvex::load_settings();
        tarvex::ProgramSettings saved = tarvex::program_settings();
        tarvex::program_settings() = running;
        return saved;
    }
    QStringList launches() const {
        QStringList out;
        // One line for each launch, the program and its arguments joined by spaces: "tool" with
        // "a" and "b" gives "tool a b". Nothing is quoted, so one argument "a b" reads the same.
        for (const auto& l : launcher.launcher.launches)
            out << (l.program + (l.arguments.isEmpty() ? QString() : QLatin1Char(' ') + l.arguments.join(' ')));
        return out;
    }
    QStringList message_boxes() const {
        QStringList texts;
        for (const platform::DialogQuestion& q : dialogs.script.questions()) texts << q.text;
        return texts;
    }

    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
    platform::RecordingLauncherScope launcher;
    Neighbours neighbours;
    // Each scope is handed the same neighbours object, so that must be declared before them: it is
    // then built first and destroyed last. A derived fixture can add a scope of its own, which is
    // built after these and goes before them.
    tarvex::CoverModesScope modes_scope{neighbours};
    tarvex::CoverListAgeScope list_scope{neighbours};
    tarvex::UpdateCheckScope update_scope{neighbours};
    tarvex::FileAssociationsScope associations_scope{neighbours};
    tarvex::UploadConnectionScope upload_scope{neighbours};
    tarvex::LanguageChooserScope chooser_scope{neighbours};
    int ended_at_once = 0;

private:
    platform::TerminateHook previous_hook_;
    QByteArray previous_runtime_;
};

}  // namespace startup_testing
