/*
 * Checks that settings text with LF, CR LF or mixed line ends is looked up alike, and that a save
 * turns every line end into CR LF. The first test calls get_setting on small texts in memory. The
 * second goes through the disk: an enciphered LF file is loaded into the shared program settings,
 * saved from there, and deciphered with the same key so that its raw bytes can be inspected.
 */
#include "settings_test_support.h"

#include "foundation/clsBlowfish.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace tarvex;

namespace {

const QString line_ends_key = QString::fromLatin1(settings_key);

// Takes the bytes by value because DecryptByte works in place. A bad status fails the running test
// but does not stop it, so the caller still gets the bytes to compare.
QByteArray deciphered(QByteArray bytes) {
    clsBlowfish c;
    EXPECT_EQ(c.DecryptByte(bytes, line_ends_key), DecryptStatus::ok);
    return bytes;
}

}  // namespace

TEST(SettingsLineEnds, LookupReadsLfAndCrLfAlikeAndHeadersWithBlanks) {
    struct Case {
        const char* what;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"CR LF", "[PRINTER]\r\nSave_Printer=True\r\n", "True"},
        {"LF", "[PRINTER]\nSave_Printer=True\n", "True"},
        {"mixed", "[SETTINGS]\r\nMode=x\n\n[PRINTER]\nSave_Printer=True\r\n", "True"},
        {"header with a trailing blank", "[PRINTER] \r\nSave_Printer=True\r\n", "True"},
        {"header with blanks and a tab", " \t[PRINTER]  \nSave_Printer=True\n", "True"},
        {"byte-order mark before the first header", QString(QChar(0xFEFF)) + "[PRINTER]\nSave_Printer=True\n", "True"},
        {"value keeps its blanks", "[PRINTER]\nSave_Printer= True \n", " True "},
        {"lone CR stays in the value", "[PRINTER]\nSave_Printer=a\rb\n", "a\rb"},
        {"last line without a line end", "[PRINTER]\nSave_Printer=True", "default"},
        {"next section ends the search", "[PRINTER]\n[SETTINGS] \nSave_Printer=True\n", "default"},
        {"blank inside the brackets is another name", "[ PRINTER]\nSave_Printer=True\n", "default"},
    };
    // The fallback "default" is no value in these texts, so getting it back means the lookup found
    // no line.
    for (const Case& c : cases) {
        EXPECT_EQ(get_setting("PRINTER", "Save_Printer", "default", c.text), c.expected) << c.what;
    }
}

// A settings.dat edited with Unix tools (LF line ends, a header with a blank)
// keeps its values, and the next save writes the file with CR LF again.
TEST(SettingsLineEnds, AnLfFileLoadsWithItsValuesAndIsSavedWithCrLf) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    // The [PRINTER] header carries a trailing blank on purpose: the reader has to accept it, and
    // the saved file is expected to have the header without it.
    const QByteArray lf_text =
        "[REGISTRATION]\nUserName=alice\nPassword=pw\n\n[SETTINGS]\nMode=VHS Full Cover\nJpeg_Quality=88\n\n"
        "[PRINTER] \nSave_Printer=True\nPrint_Copies=3\nPaper_Size=9\n\n[Languages]\nGerman=True\n\n";
    places.write("appdata/Tarvex/settings.dat", enciphered_settings(lf_text));
    ASSERT_TRUE(load_settings());
    const ProgramSettings& s = program_settings();
    EXPECT_EQ(s.UserName, "alice");
    EXPECT_EQ(s.Mode, "VHS Full Cover");
    EXPECT_EQ(s.Jpeg_Quality, 88);
    EXPECT_TRUE(s.Save_Printer);
    EXPECT_EQ(s.Print_Copies, 3);
    EXPECT_EQ(s.paper_code, 9);
    EXPECT_EQ(box.rows()[1].flag, "True");

    save_settings();
    const QByteArray saved = deciphered(testing_support::read_all(settings_file_path()));
    EXPECT_TRUE(saved.startsWith("[REGISTRATION]\r\nUserName=alice\r\nPassword=pw\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\n[PRINTER]\r\n")) << saved.toStdString();
    // Each CR LF pair holds one LF, so equal counts mean that no LF stands alone. The next line
    // shows the same for CR.
    EXPECT_EQ(saved.count('\n'), saved.count("\r\n")) << "every line ends with CR LF";
    EXPECT_EQ(saved.count('\r'), saved.count("\r\n"));
}
