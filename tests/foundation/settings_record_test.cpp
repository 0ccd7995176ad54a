/*
 * Checks how the settings record turns into text and back. Text placed in
 * secure_state().settings_text is parsed by read_settings into the shared program_settings()
 * record and into the flags of the sandbox's language rows; settings_text_for builds the text from
 * both. The golden-text tests fix the order of sections, keys and empty lines, and the others
 * cover round trips, values that do not convert, and language lines. The text has to be set before
 * read_settings runs, and the sandbox has to exist before either.
 */
#include "settings_test_support.h"

#include "platform/paths.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// Stops inside [PRINTER], after the last key that does not depend on Save_Printer; each test
// appends the rest of that section itself. First_Run is written as False even when the record
// holds true, so the text of a first start does not announce another one.
QStringList default_lines_up_to_printer(const QString& covers_path) {
    return {"[REGISTRATION]", "UserName=", "Password=", "",
            "[PROG_STATS]", "First_Run=False", "Installed=False", "Personalized_Stats=False", "Times_Run=1",
            "PrevList_Date=2026-03-14", "Last_Update=", "",
            "[SETTINGS]", "Current_Skin=Paper.skn", "Mode=DVD Full Cover", "Alternate_Path=False",
            "Covers_Path=" + covers_path, "Case_Type=1 or 2 Disc Case", "Multiprint=False", "Downloads=False",
            "Download_Mode=DVD-MOVIE", "Logging=True", "Sorting=None", "Logging_Level=2", "Check_Update=True",
            "Cover_Segment=A", "List_Frequency=30", "CutLines=True", "FoldLines=False", "Jpeg_Quality=70",
            "Options_Tab=0", "Delete_Covers=False", "No_Statistics=False", "No_Statistics_Forever=False",
            "Search_Mode=QD, then MegaSearch", "Search_Type=DVD Covers", "",
            "[COVERS_NEEDED]", "CN_Exact_Match=True", "CN_Load=True", "",
            "[PRINTER]", "CMD_Close_Print_Success=True"};
}

// The number of empty strings matters, because the result is compared with the whole text:
// [TEMPLATE], [Languages] and [SHELL_EXTENSIONS] end with two empty lines, the two statistics
// sections with one.
QStringList default_lines_from_template() {
    QStringList lines = {"[TEMPLATE]", "Disc_Template=Avery [US] Regular",
                         "DVD_Template=Alpha Single DVD Case [Letter]", "Inlay_Template=No Fold Inlay [Letter]",
                         "Jewel_Template=Avery [US] Regular",
                         "MiniDisc_Jewel_Template=Generic Mini-Disc Case [Letter]",
                         "VHS_Template=Generic VHS [Letter]", "ZipDisc_Template=Generic Zip Cover [Letter]",
                         "Disc_Paper=8 1/2 x 11", "DVD_Paper=8 1/2 x 14", "Inlay_Paper=8 1/2 x 11",
                         "Jewel_Paper=8 1/2 x 11", "MiniDisc_Jewel_Paper=8 1/2 x 11", "VHS_Paper=8 1/2 x 11",
                         "ZipDisc_Paper=8 1/2 x 11", "Show_A3=True", "Show_A4=True", "Show_A5=True",
                         "Show_Legal=True", "Show_Letter=True", "", "",
                         "[Languages]", "English=True", "German=False", "Filter_Languages=False", "", "",
                         "[SHELL_EXTENSIONS]", "Shell_Tab=0", "EXT_Open=True", "EXT_Print=True",
                         "Default_APP=False", "", ""};
    // Both sections have the same seven keys, all starting at 0. Uploads_failed is written with a
    // small f; the reader also accepts Uploads_Failed, as a case further down shows.
    for (const char* section : {"[STATS]", "[TOTAL_STATS]"}) {
        lines << section;
        for (const char* key : {"Downloads", "Downloads_Failed", "ListUpdate", "ListUpdate_Failed", "Uploads",
                                "Uploads_failed", "Sent_To_Printer"})
            lines << QString(key) + "=0";
        lines << "";
    }
    return lines;
}

// Passes no previous text, unlike the test for language choices without a row, which needs that
// third argument.
QString text_of_current_record(SettingsSandbox& box) { return settings_text_for(program_settings(), box.rows()); }

}  // namespace

TEST(SettingsRecord, DefaultsWithoutASavedPrinterGiveTheGoldenText) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    read_settings();
    EXPECT_TRUE(program_settings().First_Run);
    // One read is expected to raise the sandbox's counter by exactly one.
    EXPECT_EQ(box.ensure_calls, 1);
    QStringList lines = default_lines_up_to_printer(places.program_dir() + "/Covers/");
    // Without a saved printer the section ends after No_8x11_Nag with one empty line. The next
    // test expects four more keys and two empty lines.
    lines << "Save_Printer=False" << "No_8x11_Nag=False" << "" << default_lines_from_template();
    EXPECT_EQ(text_of_current_record(box), crlf_lines(lines));
}

TEST(SettingsRecord, SavedPrinterDefaultsAndTheSecondEmptyLine) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    secure_state().settings_text = crlf_lines({"[PRINTER]", "Save_Printer=True", ""});
    read_settings();
    // With Save_Printer on and no Paper_Size line the paper code becomes 5, not the 0 it has when
    // Save_Printer is off.
    EXPECT_EQ(program_settings().paper_code, 5);
    EXPECT_EQ(program_settings().saved_paper_code, 5);
    QStringList lines = default_lines_up_to_printer(places.program_dir() + "/Covers/");
    lines << "Save_Printer=True" << "No_8x11_Nag=False" << "Print_Copies=1" << "Paper_Size=5"
          << "Selected_Printer=Disabled" << "Quality=-4" << "" << "" << default_lines_from_template();
    EXPECT_EQ(text_of_current_record(box), crlf_lines(lines));
}

// Each field gets a value other than its default, so a key that the writer or the reader forgets
// comes back as the default and breaks the comparison. A new setting needs a line here as well, or
// its loss would go unnoticed.
TEST(SettingsRecord, EveryFieldReadsBackWhatWasWritten) {
    testing_support::TestPlaces places;
    SettingsSandbox box({{"English", "False"}, {"Fran\u00e7ais", "True"}, {"\u65e5\u672c\u8a9e", "False"}});
    ProgramSettings s;
    // The value contains an equals sign and a section name. It survives only if the key ends at
    // the first "=" and a header counts only on a line of its own.
    s.UserName = "a=b [SETTINGS] c";
    s.Password = "Password=secret=\u00a3";
    s.First_Run = false;
    s.Installed = true;
    s.Personalized_Stats = true;
    s.Times_Run = 2147483647;
    // A leap day with a time of day: the written form has to keep hours, minutes and seconds, not
    // just the date.
    s.PrevList_Date = QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10));
    s.Last_Update = "2025-12-01";
    s.Current_Skin = "Dark.skn";
    s.Mode = "VHS Full Cover";
    s.Alternate_Path = true;
    // Ends with a slash because the reader adds a missing one; "/x/y" would come back as "/x/y/"
    // and the records would differ.
    s.Covers_Path = "/home/u/\u041e\u0431\u043b\u043e\u0436\u043a\u0438/[x]=y/";
    s.Case_Type = "Slim Case";
    s.multi_print_on = true;
    s.download_module_on = true;
    s.download_section = "PS2";
    s.Logging = false;
    s.Sorting = "Name";
    s.Logging_Level = -1;
    s.Check_Update = false;
    s.Cover_Segment = "Q";
    s.List_Frequency = 7;
    s.CutLines = false;
    s.FoldLines = true;
    s.Jpeg_Quality = 95;
    s.Options_Tab = 5;
    s.Delete_Covers = true;
    s.No_Statistics = true;
    s.No_Statistics_Forever = true;
    s.Search_Mode = "MegaSearch only";
    s.Search_Type = "CD Covers";
    s.CN_Exact_Match = false;
    s.CN_Load = false;
    s.CMD_Close_Print_Success = false;
    s.Save_Printer = true;
    s.No_8x11_Nag = true;
    s.Print_Copies = 3;
    s.paper_code = 9;
    // Has to equal paper_code, since a read with Save_Printer on gives both fields the same
    // number.
    s.saved_paper_code = 9;
    s.Selected_Printer = "Drucker \u2605 \U0001F5A8";
    s.Quality = "600";
    s.Disc_Template = "Disc \u00e9";
    s.DVD_Template = "DVD [A4]";
    s.Inlay_Template = "Inlay [A4]";
    s.Jewel_Template = "\u65e5\u672c\u8a9e [A4]";
    s.MiniDisc_Jewel_Template = "Mini [A4]";
    s.VHS_Template = "VHS [A4]";
    s.ZipDisc_Template = "Zip [A4]";
    s.Disc_Paper = "A4";
    s.DVD_Paper = "A3";
    s.Inlay_Paper = "A5";
    s.Jewel_Paper = "8 1/2 x 14";
    // The trailing blank is part of the value and has to survive the round trip, here and in the
    // next two papers.
    s.MiniDisc_Jewel_Paper = "A4 ";
    s.VHS_Paper = "A3 ";
    s.ZipDisc_Paper = "A5 ";
    s.Show_A3 = false;
    s.Show_A4 = false;
    s.Show_A5 = false;
    s.Show_Legal = false;
    s.Show_Letter = false;
    s.English = false;  // follows the English row's flag
    s.Filter_Languages = true;
    s.Shell_Tab = 2;
    s.EXT_Open = false;
    s.EXT_Print = false;
    s.Default_APP = true;
    s.stats = {1, 2, 3, 4, 5, 6, 7};
    // The last number is the smallest int. It is written as a subtraction because the literal
    // 2147483648 does not fit in an int.
    s.total_stats = {11, 12, 13, 14, 15, 16, -2147483647 - 1};

    secure_state().settings_text = settings_text_for(s, box.rows());
    // A copy, because the next line empties the flags in the sandbox's own rows. Whatever flags
    // stand there after the read must then have come from the text.
    const std::vector<LanguageFlag> written_rows = box.rows();
    for (auto& r : box.rows()) r.flag.clear();
    read_settings();
    // This comparison covers the whole record but prints only true or false. The single fields
    // below are repeated so that a failure shows their values.
    EXPECT_TRUE(program_settings() == s);
    EXPECT_EQ(program_settings().UserName, s.UserName);
    EXPECT_EQ(program_settings().Password, s.Password);
    EXPECT_EQ(program_settings().Covers_Path, s.Covers_Path);
    EXPECT_EQ(program_settings().Selected_Printer, s.Selected_Printer);
    EXPECT_EQ(program_settings().PrevList_Date, s.PrevList_Date);
    for (size_t i = 0; i < written_rows.size(); ++i) EXPECT_EQ(box.rows()[i].flag, written_rows[i].flag) << i;
}

TEST(SettingsRecord, ValuesThatDoNotConvertTakeTheKeysDefault) {
    testing_support::TestPlaces places;
    struct Case {
        const char* line;
        const char* section;
        std::function<QString()> field;
        QString expected;
    };
    // A reference to the shared record, so the lambdas in the table see what the latest
    // read_settings stored and not a snapshot from before the loop.
    const auto& s = program_settings();
    // The accepted range depends on the key: Jpeg_Quality=40000 falls back to 70, while Times_Run
    // takes 2147483647 in the test above and refuses 99999999999. A fraction is no failure for
    // List_Frequency, where 2.5 gives 2. An empty value is treated by key too: Search_Mode and
    // Covers_Path go back to their defaults, but Search_Type stays empty.
    const std::vector<Case> cases = {
        {"Logging_Level=abc", "SETTINGS", [&] { return QString::number(s.Logging_Level); }, "2"},
        {"Jpeg_Quality=40000", "SETTINGS", [&] { return QString::number(s.Jpeg_Quality); }, "70"},
        {"List_Frequency=2.5", "SETTINGS", [&] { return QString::number(s.List_Frequency); }, "2"},
        {"Times_Run=99999999999", "PROG_STATS", [&] { return QString::number(s.Times_Run); }, "1"},
        {"Times_Run=41", "PROG_STATS", [&] { return QString::number(s.Times_Run); }, "41"},
        {"CutLines=0", "SETTINGS", [&] { return bool_to_setting(s.CutLines); }, "False"},
        {"FoldLines=TRUE", "SETTINGS", [&] { return bool_to_setting(s.FoldLines); }, "True"},
        {"FoldLines=-1", "SETTINGS", [&] { return bool_to_setting(s.FoldLines); }, "True"},
        {"CutLines=yes", "SETTINGS", [&] { return bool_to_setting(s.CutLines); }, "True"},
        {"PrevList_Date=2024-02-30", "PROG_STATS", [&] { return date_to_setting(s.PrevList_Date); }, "2026-03-14"},
        {"PrevList_Date=2024-02-28", "PROG_STATS", [&] { return date_to_setting(s.PrevList_Date); }, "2024-02-28"},
        {"Covers_Path=/x/y", "SETTINGS", [&] { return s.Covers_Path; }, "/x/y/"},
        {"Covers_Path=", "SETTINGS", [&] { return s.Covers_Path; }, places.program_dir() + "/Covers/"},
        {"Search_Mode=", "SETTINGS", [&] { return s.Search_Mode; }, "QD, then MegaSearch"},
        {"Search_Type=", "SETTINGS", [&] { return s.Search_Type; }, ""},
        {"Uploads_Failed=4", "STATS", [&] { return QString::number(s.stats.Uploads_failed); }, "4"},
        {"Sent_To_Printer=x", "TOTAL_STATS", [&] { return QString::number(s.total_stats.Sent_To_Printer); }, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SettingsSandbox box;
        secure_state().settings_text = crlf_lines({QString("[") + c.section + "]", c.line, ""});
        read_settings();
        EXPECT_EQ(c.field(), c.expected);
    }
}

TEST(SettingsRecord, SavedPrinterValuesCountOnlyWhenSavePrinterIsTrue) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    // The printer values are valid but switched off, so the record keeps 0 for them and the
    // written text drops their keys: Paper_Size=9 is gone after a save.
    const QStringList printer = {"[PRINTER]", "Save_Printer=False", "Print_Copies=4", "Paper_Size=9", "Quality=300", ""};
    secure_state().settings_text = crlf_lines(printer);
    read_settings();
    EXPECT_EQ(program_settings().paper_code, 0);
    EXPECT_EQ(program_settings().Print_Copies, 0);
    EXPECT_FALSE(text_of_current_record(box).contains("Paper_Size"));

    SettingsSandbox again;
    // Only the paper is given, so Quality and Print_Copies have to come from the defaults for a
    // saved printer, "-4" and 1.
    secure_state().settings_text = crlf_lines({"[PRINTER]", "Save_Printer=True", "Paper_Size=9", ""});
    read_settings();
    EXPECT_EQ(program_settings().paper_code, 9);
    EXPECT_EQ(program_settings().saved_paper_code, 9);
    EXPECT_EQ(program_settings().Quality, "-4");
    EXPECT_EQ(program_settings().Print_Copies, 1);
}

TEST(SettingsRecord, LanguageFlagsAndTheEnglishSetting) {
    testing_support::TestPlaces places;
    {
        // The row without a name stands between German and Dutch, so that a line written for it
        // would split the run of lines expected below.
        SettingsSandbox box({{"English", "False"}, {"German", "False"}, {"", "True"}, {"Dutch", "False"}});
        secure_state().settings_text =
            crlf_lines({"[Languages]", "English=False", "German=1", "=True", "Dutch=maybe", "Filter_Languages=True", ""});
        read_settings();
        EXPECT_FALSE(program_settings().English);
        EXPECT_TRUE(program_settings().Filter_Languages);
        // The text says German=1. The flag is stored in its normal form "True", and that is what
        // the next save writes.
        EXPECT_EQ(box.rows()[1].flag, "True");
        EXPECT_EQ(box.rows()[3].flag, "False");
        EXPECT_EQ(box.ensure_calls, 1);
        const QString text = text_of_current_record(box);
        // One unbroken stretch of text: it shows the order of the rows, that "maybe" was written
        // as False, and that Filter_Languages follows directly after the last row.
        EXPECT_TRUE(text.contains("\r\nGerman=True\r\nDutch=False\r\nFilter_Languages=True\r\n"));
        EXPECT_FALSE(text.contains("\r\n=True"));  // a row without a name is no key
    }
    {
        SettingsSandbox box(std::vector<LanguageFlag>{{"German", "False"}});
        secure_state().settings_text = crlf_lines({"[Languages]", "German=False", ""});
        read_settings();
        EXPECT_TRUE(program_settings().English);  // no English row: the default
    }
}

// A language file that could not be read (no rows) or that lost a language
// must not take the user's choices with it: their lines are written again.
TEST(SettingsRecord, LanguageChoicesWithoutARowAreKept) {
    testing_support::TestPlaces places;
    const QString previous =
        crlf_lines({"[Languages]", "English=True", "French=True", "german=True", "Filter_Languages=True", ""});
    // With no rows, the three old lines are copied as they stand, in their old order. With a
    // German row, "german=True" matches it regardless of case, so the language is written once, in
    // the row's spelling and ahead of the kept lines.
    const struct {
        std::vector<LanguageFlag> rows;
        const char* section;
    } cases[] = {
        {{}, "English=True\r\nFrench=True\r\ngerman=True\r\n"},
        // The row's own flag, once; the others as they were.
        {{{"German", "False"}}, "German=True\r\nEnglish=True\r\nFrench=True\r\n"},
    };
    for (const auto& c : cases) {
        SettingsSandbox box(c.rows);
        secure_state().settings_text = previous;
        read_settings();
        // The previous text is the only source for languages without a row, as neither the rows
        // nor the record can hold them.
        const QString text = settings_text_for(program_settings(), box.rows(), previous);
        EXPECT_TRUE(text.contains("[Languages]\r\n" + QString::fromLatin1(c.section) + "Filter_Languages=True\r\n"))
            << text.toStdString();
    }
}

TEST(SettingsRecord, LineBreaksInValuesCannotAddLinesToTheText) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    read_settings();
    // CR and LF are dropped when the text is written, so the pieces join into the single line
    // "UserName=evil[PRINTER]Save_Printer=Truex". Left in, they would start a [PRINTER] section of
    // their own.
    program_settings().UserName = "evil\r\n[PRINTER]\r\nSave_Printer=True\nx";
    const QString text = text_of_current_record(box);
    EXPECT_TRUE(text.contains("\r\nUserName=evil[PRINTER]Save_Printer=Truex\r\n"));
    // Reading the text back shows the effect that counts: Save_Printer is still False, because the
    // header inside the name is not at the start of a line.
    secure_state().settings_text = text;
    read_settings();
    EXPECT_FALSE(program_settings().Save_Printer);
}
