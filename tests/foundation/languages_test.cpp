#include "common/mod_reg.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs_scripted.h"
#include "platform/names.h"
#include "platform/process_launcher.h"
#include "platform/terminate.h"
#include "support/test_env.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace tarvex;
using testing_support::TestPlaces;

namespace {

// Fresh places, fresh tables, and fakes for the dialogs, the launcher and the
// end of the program; a test may make one run per case. `events` lists
// messages, starts and the end in order.
struct LanguageRun {
    TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
    platform::RecordingLauncherScope launcher;
    platform::TerminateHook previous_terminate;
    QStringList ended_after;  // what had happened when the program was ended

    LanguageRun() {
        reset_languages();
        reset_program_settings();
        program_settings().English = true;
        previous_terminate = platform::set_terminate_hook([this](int) { ended_after = events(); });
    }
    ~LanguageRun() { platform::set_terminate_hook(previous_terminate); }
    QStringList events() const {
        QStringList out;
        for (const auto& q : dialogs.script.questions()) out << "message: " + q.text;
        for (const auto& l : launcher.launcher.launches) out << "start: " + l.program;
        return out;
    }
    void language_dat(const QByteArray& text) const { places.write("program/language.dat", text); }
    void filtercovers_dat(const QByteArray& text) const {
        places.write("common/Orlenda Shared/Filtercovers.dat", text);
    }
};

QByteArray list_file(const char* count_section, int count, int sections, const QByteArray& extra = {}) {
    QByteArray out = "[LANGUAGE_INFO]\r\nVersion=2.4.1\r\n[" + QByteArray(count_section) + "]\r\nCount=" +
                     QByteArray::number(count) + "\r\n";
    for (int i = 1; i <= sections; ++i)
        out += "[" + QByteArray::number(i) + "]\r\nCover=Lang" + QByteArray::number(i) + "\r\n";
    return out + extra;
}

QString hklm(const QString& key, const QString& value) {
    return common::reg_text(common::reg_get_setting(common::HKEY_LOCAL_MACHINE, key, value));
}

const QByteArray three_languages =
    "[LANGUAGE_INFO]\nVersion=1.2.0\n[Language_Count]\nCount=3\n"
    "[1]\nCover=English\n[2]\nCover=Deutsch\n[3]\nCover=Francais\n"
    "[English]\n2501=Logs\n1001=  Ready  \n1002=\"  quoted  \"\n3000=" +
    QByteArray(300, 'x') +
    "\n[Deutsch]\n2501=Protokoll\n";

}  // namespace

TEST(GetText, ReadsTheCurrentLanguagesSection) {
    LanguageRun run;
    run.language_dat(three_languages);
    struct Case {
        QString language, id, expected;
    };
    const std::vector<Case> cases = {
        {"English", "2501", "Logs"},
        {"english", "2501", "Logs"},
        {"ENGLISH", "1001", "Ready"},
        {"English", "1002", "  quoted  "},
        {"English", "3000", QString(254, 'x')},
        {"English", "9999", ""},
        {"Deutsch", "2501", "Protokoll"},
        {"Deutsch", "1001", ""},
        {"Francais", "2501", ""},
        {"Klingon", "2501", ""},
        {"", "2501", ""},
    };
    for (const Case& c : cases) {
        language_state().current_language = c.language;
        EXPECT_EQ(get_text(c.id), c.expected) << c.language.toStdString() << "/" << c.id.toStdString();
    }
}

TEST(GetText, MissingFileGivesEmptyTextAndAChangedFileIsSeenAtOnce) {
    LanguageRun run;
    language_state().current_language = "English";
    EXPECT_EQ(get_text("2501"), "");
    run.language_dat("[English]\n2501=Logs\n");
    EXPECT_EQ(get_text("2501"), "Logs");
    run.language_dat("[English]\n2501=Log\n");  // same moment, other size
    EXPECT_EQ(get_text("2501"), "Log");
    run.language_dat("[English]\n2501=Gol\n");  // same size as well
    EXPECT_EQ(get_text("2501"), "Gol");
}

TEST(GetText, FileNameIsMatchedWithoutRegardToCase) {
    LanguageRun run;
    run.places.write("program/Language.dat", "[English]\n2501=Logs\n");
    language_state().current_language = "English";
    EXPECT_EQ(get_text("2501"), "Logs");
}

// The loaded languages remember where language.dat is; the file changed,
// replaced under another spelling of its name, removed and delivered again is
// still seen on the next call.
TEST(GetText, AfterLoadingEveryChangeOfTheFileIsSeenOnTheNextCall) {
    LanguageRun run;
    const QString program = run.places.program_dir();
    run.language_dat(three_languages);
    load_languages();
    ASSERT_EQ(language_state().language_count, 2);
    language_state().current_language = "English";
    EXPECT_EQ(get_text("2501"), "Logs");

    struct Step {
        const char* what;
        const char* remove;  // file name taken away first, or nullptr
        const char* write;   // file name then written, or nullptr
        QByteArray text;
        QString expected;
    };
    const Step steps[] = {
        {"same name, new text", nullptr, "language.dat", "[English]\n2501=Log\n", "Log"},
        {"replaced under another case", "language.dat", "Language.dat", "[English]\n2501=Protokoll\n", "Protokoll"},
        {"that file changed", nullptr, "Language.dat", "[English]\n2501=Protokolle\n", "Protokolle"},
        {"removed", "Language.dat", nullptr, {}, ""},
        {"delivered again", nullptr, "LANGUAGE.DAT", "[English]\n2501=Back\n", "Back"},
        {"back to its own name", "LANGUAGE.DAT", "language.dat", "[English]\n2501=Home\n", "Home"},
    };
    for (const Step& step : steps) {
        if (step.remove) { ASSERT_TRUE(QFile::remove(program + "/" + step.remove)) << step.what; }
        if (step.write) run.places.write(QStringLiteral("program/") + step.write, step.text);
        EXPECT_EQ(get_text("2501"), step.expected) << step.what;
    }
}

TEST(LoadLanguages, FillsSlotsAndRecordsTheComponent) {
    struct Case {
        int count, sections, expected_count;
        QStringList names;
        bool message;
    };
    const std::vector<Case> cases = {
        {3, 3, 2, {"Lang1", "Lang2", "Lang3"}, false},
        // A file that names nothing leaves the program without texts: said so.
        {0, 3, -1, {}, true},
        {-4, 3, -1, {}, true},
        {5, 3, 2, {"Lang1", "Lang2", "Lang3"}, false},  // sections 4 and 5 missing: skipped
        {31, 31, 30, {}, false},
        {40, 40, 30, {}, true},
    };
    for (const Case& c : cases) {
        LanguageRun run;
        run.language_dat(list_file("Language_Count", c.count, c.sections));
        load_languages();
        const LanguageState& s = language_state();
        EXPECT_EQ(s.language_count, c.expected_count) << "Count " << c.count;
        for (int i = 0; i < c.names.size(); ++i) EXPECT_EQ(s.language_list[size_t(i)], c.names[i]);
        if (c.expected_count == 30) {
            EXPECT_EQ(s.language_list[30], "Lang31");
        }
        EXPECT_EQ(run.events().size(), c.message ? 1 : 0) << run.events().join("|").toStdString();
        EXPECT_EQ(hklm("Software\\Orlenda\\Tarvex\\Language", "installed"), "1");
        EXPECT_EQ(hklm("Software\\Orlenda\\Tarvex\\Language", "version"), "2.4.1");
    }
}

TEST(LoadLanguages, BadCountShowsTheLoadErrorInTheKnownLanguageOrInEnglish) {
    LanguageRun run;
    run.language_dat("[Language_Count]\nCount=x\n[1]\nCover=English\n[English]\n21115=Broken language file\n");
    load_languages();
    EXPECT_EQ(language_state().language_count, -1);
    language_state().current_language = "English";
    load_languages();
    EXPECT_EQ(run.events(), QStringList({"message: The language file could not be read completely.",
                                         "message: Broken language file"}));
}

TEST(LoadLanguages, EmptyNamesAreSkipped) {
    LanguageRun run;
    run.language_dat("[Language_Count]\nCount=3\n[1]\nCover=\n[2]\nCover=Deutsch\n[3]\nCover=English\n");
    load_languages();
    EXPECT_EQ(language_state().language_count, 1);
    EXPECT_EQ(language_state().language_list[0], "Deutsch");
    EXPECT_EQ(language_state().language_list[1], "English");
}

TEST(LoadLanguages, MissingFileRecordsTheComponentStartsNovarelAndEnds) {
    LanguageRun run;
    load_languages();
    const QString novarel = run.places.shared_dir() + "/" + platform::names::novarel_exe;
    EXPECT_EQ(run.ended_after,
              QStringList({"message: Language File Missing, acquire from Novarel", "start: " + novarel}));
    EXPECT_EQ(run.dialogs.script.questions().at(0).buttons, platform::Buttons::ok);
    EXPECT_EQ(hklm("Software\\Orlenda\\Tarvex\\Language", "installed"), "1");
    EXPECT_EQ(hklm("Software\\Orlenda\\Tarvex\\Language", "version"), "0.0.0");
    EXPECT_EQ(language_state().language_count, -1);
}

TEST(LoadFiltercovers, ReadsTheSharedFileIntoTheFilterTable) {
    LanguageRun run;
    run.filtercovers_dat(list_file("Filter_Count", 35, 35));
    load_filtercovers();
    const LanguageState& s = language_state();
    EXPECT_EQ(s.filter_count, 30);
    EXPECT_EQ(s.language_filter[0][0], "Lang1");
    EXPECT_EQ(s.language_filter[30][0], "Lang31");
    EXPECT_EQ(s.language_filter[30][1], "False");
    EXPECT_EQ(run.events().size(), 1);
    EXPECT_EQ(hklm("Software\\Orlenda\\SHARED\\Filtercovers", "version"), "2.4.1");
}

TEST(LoadFiltercovers, MissingFileTakesTheMissingFilePath) {
    LanguageRun run;
    run.language_dat(three_languages);  // only the interface file is there
    load_filtercovers();
    EXPECT_EQ(run.ended_after.size(), 2);
    EXPECT_EQ(hklm("Software\\Orlenda\\SHARED\\Filtercovers", "version"), "0.0.0");
}

namespace {
void filter_rows(const std::vector<std::array<QString, 2>>& rows) {
    LanguageState& s = language_state();
    for (size_t i = 0; i < rows.size(); ++i) s.language_filter[i] = rows[i];
    s.filter_count = int(rows.size()) - 1;
}
}  // namespace

TEST(LanguageFilter, FirstNamedRowDecidesElseTheEnglishSetting) {
    LanguageRun run;
    filter_rows({{"German", "True"}, {"French", "False"}, {"English", "False"}});
    struct Case {
        QString title;
        bool english, expected;
    };
    const std::vector<Case> cases = {
        {"Night Train (French)", true, false},
        {"Night Train GERMAN", false, true},
        {"german and french", false, true},
        {"Night Train", true, true},
        {"Night Train", false, false},
        {"", true, true},
        {"Night Train (English)", true, false},
    };
    for (const Case& c : cases) {
        program_settings().English = c.english;
        EXPECT_EQ(language_filter_allows(c.title), c.expected) << c.title.toStdString();
    }
}

TEST(LanguageFilter, FlagsAreNormalisedToTrueOrFalse) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"True", "True"}, {"true", "True"}, {" TRUE ", "True"}, {"-1", "True"}, {"1", "True"},
        {"False", "False"}, {"0", "False"}, {"", "False"}, {"yes", "False"}, {"Tru", "False"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(normalized_flag(in), out) << in.toStdString();
}

TEST(EnsureLanguageSelected, AFlagOrAnEnglishRowOrAMessage) {
    {
        LanguageRun run;
        filter_rows({{"German", "False"}, {"French", "True"}});
        EXPECT_TRUE(ensure_language_selected());
        EXPECT_TRUE(run.events().isEmpty());
    }
    {
        LanguageRun run;
        program_settings().English = false;
        filter_rows({{"German", "False"}, {"English", "False"}});
        EXPECT_TRUE(ensure_language_selected());
        EXPECT_EQ(language_state().language_filter[1][1], "True");
        EXPECT_TRUE(program_settings().English);
        EXPECT_TRUE(run.events().isEmpty());
    }
    {
        LanguageRun run;
        filter_rows({{"German", "False"}, {"english", "False"}});  // the name must match exactly
        EXPECT_FALSE(ensure_language_selected());
        ASSERT_EQ(run.events().size(), 1);
        EXPECT_TRUE(run.events()[0].startsWith("message: No cover language is selected."))
            << run.events()[0].toStdString();
        EXPECT_EQ(language_state().language_filter[1][1], "False");
    }
    {
        LanguageRun run;
        run.language_dat("[English]\n1084=No language.\n901=Really none.\n1085=Pick one.\n");
        language_state().current_language = "English";
        EXPECT_FALSE(ensure_language_selected());
        EXPECT_EQ(run.events(), QStringList({"message: No language. Really none. Pick one."}));
    }
}

TEST(LoadUserLanguage, StoredChosenOrFirstLanguage) {
    struct Case {
        std::optional<QString> stored;
        std::optional<QString> chooser_sets;  // what the user sets in the chooser, if it is shown
        QString expected;
        bool chooser_shown;
        QString stored_after;
    };
    const std::vector<Case> cases = {
        {QString("Deutsch"), {}, "Deutsch", false, "Deutsch"},
        {QString("Deutsch") + QChar(0), {}, "Deutsch", false, QString("Deutsch") + QChar(0)},
        {QString("Klingon"), {}, "English", false, "Klingon"},
        {QString("deutsch"), {}, "deutsch", false, "deutsch"},
        {{}, QString("Francais"), "Francais", true, "Francais"},
        {{}, {}, "English", true, ""},
    };
    for (const Case& c : cases) {
        LanguageRun run;
        run.language_dat(three_languages);
        if (c.stored)
            common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key, "user_language", *c.stored, common::REG_SZ);
        struct Chooser : LanguageChooser {
            const Case& c;
            bool shown = false;
            explicit Chooser(const Case& c) : c(c) {}
            void show_language_chooser() override {
                shown = true;
                if (c.chooser_sets) store_user_language(*c.chooser_sets);
            }
        } chooser(c);
        const LanguageChooserScope installed(chooser);
        load_user_language();
        const bool shown = chooser.shown;
        EXPECT_EQ(language_state().current_language, c.expected);
        EXPECT_EQ(shown, c.chooser_shown);
        EXPECT_EQ(common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, "user_language").to_text(),
                  c.stored_after);
    }
}

TEST(LanguageSettingsHooks, SettingsSeeTheRowsAndStoreNormalisedFlags) {
    LanguageRun run;
    filter_rows({{"German", "False"}, {"English", "False"}});
    CoverLanguageFlags& hooks = cover_language_flags();
    hooks.set_language_flag(0, "true");
    hooks.set_language_flag(1, "maybe");
    hooks.set_language_flag(2, "True");  // no such row: ignored
    hooks.set_language_flag(-1, "True");
    const std::vector<LanguageFlag> rows = hooks.language_filter();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "German");
    EXPECT_EQ(rows[0].flag, "True");
    EXPECT_EQ(rows[1].flag, "False");
    EXPECT_EQ(language_state().language_filter[2][1], "");
    EXPECT_TRUE(hooks.ensure_language_selected());
}
