/*
 * Calls tarvex::check_components() directly and checks what it decides from the registry and the
 * installed files. The table tests put registry values or files into a given state, make the call,
 * then compare the flags in main_state(), the registry records and the recorded launches. A
 * passing check returns true and refreshes the records; a missing component returns false and ends
 * the program at once. restart() clears the state of a run but leaves registry and files alone, so
 * a row must undo what the row before it left there.
 */
#include "common/versions.h"
#include "startup_world.h"

#include <QDir>
#include <QFileInfo>

using namespace startup_testing;
using tarvex::main_state;

namespace {

// Sets the server constants and the common files path by hand, since no test here goes through
// tarvex::Main.
class Components : public StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        tarvex::set_server_constants();
        main_state().common_files_path = places.common_files_dir();
        // A passing check launches this updater last, so it closes the list of expected launches
        // unless a test removes the file.
        program(places.program_dir() + "/updater");
    }
    QString shared(const char* name) const { return places.shared_dir() + "/" + name; }
};

TEST_F(Components, RegistryStatesTable) {
    const QString running = tarvex::running_version();
    // Appended to both the version and existing_user in one row, which expects no flag: the
    // comparisons must ignore a trailing NUL.
    const QString nul(QChar(0));
    const struct {
        const char* what;
        const char* installed;  // nullptr: missing
        QString version;
        // With nullopt the value is left out of the registry altogether, not stored empty.
        std::optional<QString> existing_user;
        bool fresh, upgrade, first_user;
    } cases[] = {
        {"nothing installed", nullptr, "", std::nullopt, true, false, false},
        {"older than 2.5.0", "1", "2.4.9", "1", true, false, false},
        {"upgrade", "1", "2.5.0", "1", false, true, false},
        {"same version", "1", running, "1", false, false, false},
        {"first run of this user", "1", running, std::nullopt, false, false, true},
        {"values stored with a NUL", "1", running + nul, "1" + nul, false, false, false},
        {"downgrade", "1", "9.0.0", "1", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        main_state().common_files_path = places.common_files_dir();
        common::reg_delete_tree(hklm, program_key);
        common::reg_delete_tree(hkcu, program_key);
        // The first-user row makes this folder. Left in place, it would fail the rows after it,
        // which expect none.
        QDir(places.program_dir() + "/Covers").removeRecursively();
        if (c.installed) set_reg(hklm, program_key, "installed", c.installed);
        // Written even for "nothing installed", where it is an empty string rather than a missing
        // value.
        set_reg(hklm, program_key, "version", c.version);
        common::reg_save_setting(hklm, program_key, "title", qint32(-1), common::REG_DWORD);
        if (c.existing_user) set_reg(hkcu, program_key, "existing_user", *c.existing_user);
        // A marker for the wipe of the per-user values: only the fresh rows may lose it.
        set_reg(hkcu, program_key, "frm_main_top", "1234");

        EXPECT_TRUE(tarvex::check_components());
        EXPECT_EQ(main_state().fresh_install, c.fresh);
        EXPECT_EQ(main_state().version_upgrade, c.upgrade);
        EXPECT_EQ(main_state().first_user_run, c.first_user);
        const bool set_up = c.fresh || c.upgrade;
        // Written at every start.
        EXPECT_EQ(reg(hklm, program_key, "version"), running);
        EXPECT_EQ(reg(hklm, program_key, "install_dir"), places.program_dir());
        // The || is evaluated before the ?:, so a row expects "1" if it was installed already or
        // is set up now. The first row starts without the value and gets it through the set-up.
        EXPECT_EQ(reg(hklm, program_key, "installed"), set_up || c.installed ? "1" : "");
        // A fresh installation wipes the per-user values; "title" stays.
        EXPECT_EQ(has_reg(hkcu, program_key, "frm_main_top"), !c.fresh);
        EXPECT_EQ(common::reg_get_setting(hklm, program_key, "title").to_number(), -1);
        EXPECT_EQ(reg(hkcu, program_key, "existing_user"), "1");
        EXPECT_EQ(QFileInfo(places.program_dir() + "/Covers").isDir(), c.first_user);
        QStringList expected_calls;
        QStringList expected_launches;
        // Fresh and upgrade rows share the same registration steps; a first user run has none of
        // them. The lists are compared whole, so order and repeats count too.
        if (set_up) {
            expected_calls = {"fill_file_type_list", "check_print_list_type", "register_file_type",
                              "associate_extension(true)"};
            expected_launches = {shared("novarel") + " setupreg", shared("updater") + " setupreg"};
        }
        expected_launches << places.program_dir() + "/updater";
        EXPECT_EQ(neighbours.calls, expected_calls);
        EXPECT_EQ(launches(), expected_launches);
        EXPECT_EQ(ended_at_once, 0);
    }
}

// Absent helpers are passed over without failing the check: of the three launches a fresh
// installation normally makes, only the shared updater's remains.
TEST_F(Components, SetupSkipsTheHelpersThatAreNotThere) {
    QFile::remove(shared("novarel"));
    QFile::remove(places.program_dir() + "/updater");
    common::reg_delete_tree(hklm, program_key);
    EXPECT_TRUE(tarvex::check_components());
    EXPECT_TRUE(main_state().fresh_install);
    EXPECT_EQ(launches(), QStringList{shared("updater") + " setupreg"});
}

// A missing component is recorded as installed with version 0.0.0, then the user is offered
// Novarel. Either answer ends the program; OK launches Novarel first, Cancel shows a second box
// instead.
TEST_F(Components, MissingComponentsAreRecordedAndOfferNovarel) {
    const QString language_key = program_key + "\\Language";
    const struct {
        const char* what;
        QStringList removed;
        QString key;         // the record of version 0.0.0
        bool install_dir;    // written with the record
        platform::Answer answer;
    } cases[] = {
        {"language file, OK", {"program/language.dat"}, language_key, true, platform::Answer::ok},
        {"language file, Cancel", {"program/language.dat"}, language_key, true, platform::Answer::cancel},
        {"updater, OK", {"common/Orlenda Shared/updater"}, "Software\\Orlenda\\SHARED\\Updater", false,
         platform::Answer::ok},
        {"templates, Cancel", {"common/Orlenda Shared/Templates.dat"}, "Software\\Orlenda\\SHARED\\Templates", false,
         platform::Answer::cancel},
        {"language file and updater: only the first", {"program/language.dat", "common/Orlenda Shared/updater"},
         language_key, true, platform::Answer::cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        main_state().common_files_path = places.common_files_dir();
        // Clears the records of earlier rows, so that the 0.0.0 found below was written by this
        // row. The next step puts back the files the row before removed.
        common::reg_delete_tree(hklm, "Software\\Orlenda");
        lay_out_installation();
        tarvex::set_server_constants();
        for (const QString& file : c.removed) QFile::remove(places.root() + "/" + file);
        dialogs.script.answer_message(c.answer);
        // Cancel leads to the closing notice, which needs an answer of its own.
        if (c.answer == platform::Answer::cancel) dialogs.script.answer_message(platform::Answer::ok);

        EXPECT_FALSE(tarvex::check_components());
        EXPECT_EQ(ended_at_once, 1);
        EXPECT_EQ(reg(hklm, c.key, "installed"), "1");
        EXPECT_EQ(reg(hklm, c.key, "version"), "0.0.0");
        EXPECT_EQ(reg(hklm, c.key, "install_dir"), c.install_dir ? places.program_dir() : QString());
        // In the last row both files are gone, yet the updater must have no record: the check
        // stops at the language file.
        EXPECT_FALSE(has_reg(hklm, "Software\\Orlenda\\SHARED\\Updater", "version") && c.key == language_key);
        QStringList expected_boxes{"Orlenda Needs Additional Component to Function, Launch Novarel Now?"};
        if (c.answer == platform::Answer::cancel)
            expected_boxes << "Closing Now, Must Get Update From covers.orlenda.example";
        EXPECT_EQ(message_boxes(), expected_boxes);
        EXPECT_EQ(dialogs.script.questions().front().buttons, platform::Buttons::ok_cancel);
        const bool novarel_started = launches().contains(shared("novarel"));
        EXPECT_EQ(novarel_started, c.answer == platform::Answer::ok);
    }
}

// Without a [LANGUAGE_INFO] section the version falls back to 1.0.0. The record is rewritten by
// each call, so the rows need no restart().
TEST_F(Components, LanguageFileVersionIsRecorded) {
    const struct {
        const char* text;
        const char* version;
    } cases[] = {
        {"[LANGUAGE_INFO]\r\nVersion=2.3.4\r\n[English]\r\n101=&File\r\n", "2.3.4"},
        {"[English]\r\n101=&File\r\n", "1.0.0"},
    };
    for (const auto& c : cases) {
        places.write("program/language.dat", c.text);
        EXPECT_TRUE(tarvex::check_components());
        EXPECT_EQ(reg(hklm, program_key + "\\Language", "version"), c.version);
        EXPECT_EQ(reg(hklm, program_key + "\\Language", "installed"), "1");
    }
    // The file is found whatever the case of its name.
    QFile::remove(places.program_dir() + "/language.dat");
    // The record still holds 1.0.0 from the last row, so 4.0.1 can only come from this file.
    places.write("program/Language.DAT", "[LANGUAGE_INFO]\r\nVersion=4.0.1\r\n");
    EXPECT_TRUE(tarvex::check_components());
    EXPECT_EQ(reg(hklm, program_key + "\\Language", "version"), "4.0.1");
    EXPECT_EQ(ended_at_once, 0);
}

// The check stores the running version at every start, so a lower number would be read back as too
// old by the very next one.
TEST(RunningVersion, IsAtLeastTheOldestKeptInstallation) {
    // Below 2.5.0 every start would count as a fresh installation and wipe the keys.
    EXPECT_FALSE(common::compare_versions(tarvex::running_version(), "2.5.0")) << tarvex::running_version().toStdString();
    EXPECT_EQ(tarvex::running_version().split('.').size(), 3);
}

}  // namespace
