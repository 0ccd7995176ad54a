/*
 * Builds the surroundings that the options tests share: files on disk, program state, scripted
 * dialogs and a main window. SetUp resets the state first, since it is global and would carry over
 * from an earlier test, then copies the files, loads the languages and creates the window last.
 * Derived fixtures add their own services after that and release them before the base TearDown.
 */
#pragma once
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs_scripted.h"
#include "shell/frm_main.h"
#include "shell/mod_skins.h"
#include "shell/print_commands.h"
#include "shell/shell_services.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

// A program folder with the shipped language.dat and skins, a main window,
// scripted questions and a cover-modes spy: what the preferences window works
// against.
namespace options_test {

// Stands in for the cover modes and counts apply_settings calls, so a test can tell whether and
// how often settings were applied; the other calls do nothing.
class ApplySpy final : public tarvex::CoverModes {
public:
    void apply_settings() override { ++applied; }
    void apply_module_panels() override {}
    void set_startup_mode() override {}
    void clear_mode_change_skip() override {}
    void start_without_window() override {}
    int applied = 0;
};

inline const QStringList shipped_skins = {"Meadow.skn", "Paper.skn", "Slate.skn"};

class OptionsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        tarvex::reset_program_settings();
        tarvex::reset_languages();
        tarvex::reset_log();
        tarvex::main_window_state().active_dialog.clear();
        ASSERT_TRUE(QDir().mkpath(places.program_dir() + "/skins"));
        ASSERT_TRUE(QFile::copy(testing_support::source_dir() + "/data/language.dat",
                                places.program_dir() + "/language.dat"));
        for (const QString& skin : shipped_skins)
            ASSERT_TRUE(QFile::copy(testing_support::source_dir() + "/data/skins/" + skin,
                                    places.program_dir() + "/skins/" + skin));
        ASSERT_TRUE(QDir().mkpath(tarvex::settings_folder()));
        tarvex::load_languages();
        use_language("English");
        set_cover_languages({"English", "Deutsch", "Francais"});
        window = std::make_unique<tarvex::frm_main>();
    }
    void TearDown() override {
        // The window goes first, while the languages and skin it was using are still loaded.
        window.reset();
        tarvex::skin_service().load(QString());
        tarvex::reset_languages();
    }

    static void use_language(const QString& name) { tarvex::language_state().current_language = name; }

    // Cover languages, each switched on.
    static void set_cover_languages(const QStringList& names) {
        tarvex::LanguageState& l = tarvex::language_state();
        // Clearing each row keeps a shorter list from leaving old names behind. The names must fit
        // the fixed rows of the filter, as nothing here checks it.
        for (auto& row : l.language_filter) row = {};
        for (int i = 0; i < names.size(); ++i) l.language_filter[size_t(i)] = {names[i], "True"};
        // This is the index of the last language, not how many there are: three names give 2, and
        // an empty list gives -1.
        l.filter_count = int(names.size()) - 1;
    }

    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
    ApplySpy modes;
    tarvex::CoverModesScope modes_installed{modes};
    std::unique_ptr<tarvex::frm_main> window;
};

}  // namespace options_test
