#include "platform/diagnostics.h"
#include "platform/ini_reader.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <thread>

using platform::profile_string;
using testing_support::TestPlaces;

namespace {

const char* const sample_ini =
    "[LANGUAGE_INFO]\n"
    "Version = 2.1.0 \n"
    "\n"
    "[English]\n"
    "2501=Logs\n"
    "  1001  =  Cover list  \n"
    "1002=\"  quoted keeps its blanks  \"\n"
    "1003=\"only an opening quote\n"
    "1004=\"\"twice\"\"\n"
    "1005=a=b=c\n"
    "1006=\n"
    "2501=Second logs\n"
    "no equals sign here\n"
    "1007=last\n"
    "[german]\n"
    "2501=Protokolle\n"
    "[ENGLISH]\n"
    "2501=A repeated section is not read\n"
    "9999=Nor its new keys\n";

}  // namespace

TEST(IniReader, LookupRules) {
    TestPlaces places;
    const QString file = places.write("program/language.dat", sample_ini);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"English", "2501", "Logs"},                     // first key of a name wins
        {"english", "2501", "Logs"},                     // section names ignore case
        {"LANGUAGE_INFO", "version", "2.1.0"},           // key names ignore case, value trimmed
        {"English", "1001", "Cover list"},               // blanks around key and value
        {"English", "1002", "  quoted keeps its blanks  "},
        {"English", "1003", "\"only an opening quote"},  // a lone quote stays
        {"English", "1004", "\"twice\""},                // one pair only
        {"English", "1005", "a=b=c"},                    // after the first "="
        {"English", "1006", ""},                         // present but empty: not the default
        {"English", "1007", "last"},
        {"GERMAN", "2501", "Protokolle"},
        {"English", "9999", "default"},                  // only in a repeated section
        {"English", "4242", "default"},                  // missing key
        {"French", "2501", "default"},                   // missing section
        {"no equals sign here", "", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profile_string(file, c.section, c.key, "default"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(profile_string(places.root() + "/program/missing.dat", "English", "2501", "1.0.0"), "1.0.0");
    EXPECT_EQ(profile_string(places.root() + "/program", "English", "2501", "x"), "x");  // a folder
}

// What a file holds, as the lookups see it: a repeated section adds nothing.
TEST(IniReader, SectionNamesAndKeysFollowTheLookupRules) {
    TestPlaces places;
    const QString file = places.write("program/language.dat", sample_ini);
    QStringList sections = platform::profile_section_names(file);
    sections.sort();
    EXPECT_EQ(sections, (QStringList{"english", "german", "language_info"}));
    QStringList keys = platform::profile_section_keys(file, "ENGLISH");
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"1001", "1002", "1003", "1004", "1005", "1006", "1007", "2501"}));
    EXPECT_TRUE(platform::profile_section_keys(file, "French").isEmpty());
    EXPECT_TRUE(platform::profile_section_names(places.root() + "/program/missing.dat").isEmpty());
}

TEST(IniReader, ValuesAreCutAt254CharactersWithoutSplittingACharacter) {
    TestPlaces places;
    const QString long_value(300, QLatin1Char('x'));
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString pair_at_cut = QString(253, QLatin1Char('y')) + smiley + "tail";
    const QString file = places.write(
        "t.dat", ("[S]\nlong=" + long_value + "\nexact=" + long_value.left(254) + "\npair=" + pair_at_cut +
                  "\nquoted=\"" + long_value + "\"\n").toUtf8());
    EXPECT_EQ(profile_string(file, "S", "long"), long_value.left(254));
    EXPECT_EQ(profile_string(file, "S", "exact"), long_value.left(254));
    EXPECT_EQ(profile_string(file, "S", "pair"), pair_at_cut.left(253));
    EXPECT_EQ(profile_string(file, "S", "quoted"), long_value.left(254));
    EXPECT_EQ(profile_string(file, "S", "missing", long_value), long_value.left(254));
}

TEST(IniReader, EncodingsAndLineEnds) {
    TestPlaces places;
    const QString text = QString::fromUtf8("[Langue]\r\nNom=Fran\u00e7ais \u20ac\r\n");
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"utf8", text.toUtf8()},
        {"utf8 mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"utf16le mark", "\xFF\xFE" + QByteArray(utf16(text))},
        {"cp1252", "[Langue]\r\nNom=Fran\xE7" "ais \x80\r\n"},
        {"lf only", QString(text).remove('\r').toUtf8()},
    };
    for (const Case& c : cases) {
        const QString file = places.write(QStringLiteral("enc/%1.dat").arg(c.name), c.bytes);
        EXPECT_EQ(profile_string(file, "langue", "nom"), QString::fromUtf8("Fran\u00e7ais \u20ac")) << c.name;
    }
}

TEST(IniReader, AChangedFileIsSeenOnTheNextCall) {
    TestPlaces places;
    const QString file = places.write("program/language.dat", "[English]\n2501=Logs\n");
    EXPECT_EQ(profile_string(file, "English", "2501"), "Logs");
    // Same size, rewritten in place at once: size and time may both look unchanged.
    places.write("program/language.dat", "[English]\n2501=Logz\n");
    EXPECT_EQ(profile_string(file, "English", "2501"), "Logz");
    // Replaced by another file, as the updater does.
    const QString fresh = places.write("program/fresh.dat", "[English]\n2501=Log window\n");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(fresh, file));
    EXPECT_EQ(profile_string(file, "English", "2501"), "Log window");
    // An old file edited in place with the same size and an unchanged time.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    const timespec old_times[2] = {{st.st_atim.tv_sec - 3600, 0}, {st.st_mtim.tv_sec - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), old_times, 0), 0);
    EXPECT_EQ(profile_string(file, "English", "2501"), "Log window");
    places.write("program/language.dat", "[English]\n2501=Log Window\n");
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), old_times, 0), 0);
    EXPECT_EQ(profile_string(file, "English", "2501"), "Log Window");
    // Removed, then delivered again.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(profile_string(file, "English", "2501", "gone"), "gone");
    places.write("program/language.dat", "[English]\n2501=Back\n");
    EXPECT_EQ(profile_string(file, "English", "2501"), "Back");
    // Its whole folder removed and made anew.
    ASSERT_TRUE(QDir(places.root() + "/program").removeRecursively());
    places.write("program/language.dat", "[English]\n2501=Anew\n");
    EXPECT_EQ(profile_string(file, "English", "2501"), "Anew");
    places.write("program/language.dat", "[English]\n2501=Again\n");
    EXPECT_EQ(profile_string(file, "English", "2501"), "Again");
}

TEST(IniReader, AHugeFileIsRefusedWithAReport) {
    TestPlaces places;
    const QString file = places.write("huge.dat", "[English]\n2501=Logs\n");
    QFile f(file);
    ASSERT_TRUE(f.resize(platform::profile_file_max_bytes + 1));
    QStringList reports;
    platform::set_diagnostic_sink([&](platform::Severity, const QString& m) { reports << m; });
    EXPECT_EQ(profile_string(file, "English", "2501", "default"), "default");
    EXPECT_EQ(profile_string(file, "English", "2501", "default"), "default");
    platform::set_diagnostic_sink({});
    ASSERT_EQ(reports.size(), 1) << reports.join("\n").toStdString();
    EXPECT_TRUE(reports[0].contains("huge.dat"));
}

// The cache asks the folder watch on every lookup; these are the changes made
// elsewhere than on the looking thread that must still be seen at once.
TEST(IniReader, ChangesFromOtherThreadsAndProcessesAreSeenOnTheNextCall) {
    TestPlaces places;
    const QString file = places.write("program/language.dat", "[English]\n2501=Logs\n");
    EXPECT_EQ(profile_string(file, "English", "2501"), "Logs");

    // Replaced by another program (the updater), which has ended when we look.
    QProcess updater;
    updater.start("/bin/sh", {"-c", "printf '[English]\\n2501=From the updater\\n' > \"$1.new\" && mv \"$1.new\" \"$1\"",
                              "sh", file});
    ASSERT_TRUE(updater.waitForFinished(30000));
    ASSERT_EQ(updater.exitCode(), 0);
    EXPECT_EQ(profile_string(file, "English", "2501"), "From the updater");

    // Written by another thread of this program.
    std::thread([&] { places.write("program/language.dat", "[English]\n2501=From a thread\n"); }).join();
    EXPECT_EQ(profile_string(file, "English", "2501"), "From a thread");

    // Looked up on another thread, after a change made here.
    places.write("program/language.dat", "[English]\n2501=Seen there\n");
    QString seen;
    std::thread([&] { seen = profile_string(file, "English", "2501"); }).join();
    EXPECT_EQ(seen, "Seen there");
}
