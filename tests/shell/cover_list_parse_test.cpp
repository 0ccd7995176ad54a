#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "platform/cp1252.h"
#include "shell/cover_list_download.h"
#include "shell/mod_covers.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

using namespace tarvex;

namespace {

// Several sections, one size in each form, a title repeated but not on
// consecutive lines, and a line that names no picture.
const QByteArray fixture =
    "[JEWEL-PSX]\n"
    "20k\t./Dark_Run-back.jpg\n"
    "22k\t./Dark_Run-front.jpg\n"
    "[/JEWEL-PSX]\n"
    "[DVD-MOVIE]\n"
    "12k\t./Night_Train-back.jpg\n"
    "14k\t./Night_Train-front.jpg\n"
    "1.5M\t./Blue_Harbour_full.jpg\n"
    "700\t./7_Seas_full.jpg\n"
    "33K\t./amber_Sky_full.jpg\n"
    "40k\t./Blue_Harbour_full.jpg\n"
    "9.9M\t.\n"
    "[/DVD-MOVIE]\n"
    "[NEWDVD-MOVIE]\n"
    "40k\t./Zero_Hour_full.jpg\n"
    "[/NEWDVD-MOVIE]\n";

const QList<CoverRow> dvd_movie = {
    {"Night Train", "12"}, {"Blue Harbour", "1536"}, {"7 Seas", "700"}, {"amber Sky", "33"}, {"Blue Harbour", "40"}};

QList<CoverRow> rows_of(const QByteArray& text, const QString& key = "DVD-MOVIE", bool fresh = false) {
    const std::optional<QByteArrayView> block = cut_cover_section(text, key, fresh);
    if (!block) return {};
    return parse_cover_rows(key, *block);
}

class CoverListFileTest : public ::testing::Test {
protected:
    void write_list(const QByteArray& bytes) { places.write("program/cover_list.dat", bytes); }
    testing_support::TestPlaces places;
};

}  // namespace

TEST(CoverListParse, SectionsOfTheFixture) {
    EXPECT_EQ(rows_of(fixture), dvd_movie);
    EXPECT_EQ(rows_of(fixture, "DVD-MOVIE", true), (QList<CoverRow>{{"Zero Hour", "40"}}));
    EXPECT_EQ(rows_of(fixture, "JEWEL-PSX"), (QList<CoverRow>{{"Dark Run", "20"}}));
}

TEST(CoverListParse, VariantsOfTheFile) {
    QByteArray crlf = fixture;
    crlf.replace("\n", "\r\n");
    QByteArray lower_tags = fixture;
    lower_tags.replace("[DVD-MOVIE]", "[dvd-movie]").replace("[/DVD-MOVIE]", "[/Dvd-Movie]");
    QByteArray lone_cr = fixture;
    lone_cr.replace("\n", "\r");
    QByteArray no_closing = fixture;
    no_closing.replace("[/DVD-MOVIE]\n", "").replace("[/NEWDVD-MOVIE]\n", "");
    QByteArray bad_megabytes = fixture;
    bad_megabytes.replace("12k\t", "xyzM\t").replace("1.5M", "1,5M");
    const struct {
        const char* name;
        QByteArray text;
        const char* key;
        QList<CoverRow> expected;
    } cases[] = {
        // The LF of each CR LF never reaches a size.
        {"CR LF", crlf, "DVD-MOVIE", dvd_movie},
        {"lone CR", lone_cr, "DVD-MOVIE", dvd_movie},
        // Tags in another case are found and taken out.
        {"lower-case tags", lower_tags, "DVD-MOVIE", dvd_movie},
        {"no closing tag", no_closing, "DVD-MOVIE", {}},
        {"no such section", fixture, "DVD-PC", {}},
        {"empty file", QByteArray(), "DVD-MOVIE", {}},
        // A size that is not a number stays as written and the rows after it count.
        {"bad megabytes", bad_megabytes, "DVD-MOVIE",
         {{"Night Train", "xyzM"}, {"Blue Harbour", "1,5M"}, {"7 Seas", "700"}, {"amber Sky", "33"}, {"Blue Harbour", "40"}}},
        // A section whose last line has no line end: that line is not taken.
        {"last line open", QByteArray("[DVD-PC]\n5k\t./One_full.jpg\n6k\t./Two_full.jpg[/DVD-PC]"), "DVD-PC",
         {{"One", "5"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(rows_of(c.text, c.key), c.expected) << c.name;
}

TEST(CoverListParse, SizesAndTitles) {
    const struct {
        const char* field;
        const char* size;
    } sizes[] = {{"12k", "12"}, {"33K", "33"}, {"1.5M", "1536"}, {"2.3m", "2355.2"}, {"700", "700"},
                 {"abcM", "abcM"}, {"1,5M", "1,5M"}, {"", ""}, {"M", "M"}, {"kk", ""}};
    for (const auto& s : sizes) EXPECT_EQ(cover_size_bytes(s.field), QByteArray(s.size)) << s.field;

    const struct {
        const char* path;
        const char* title;
    } titles[] = {
        {"./Night_Train-back.jpg", "Night Train"},
        {"./AC/DC_-_Live-cd.jpg", "AC/DC - Live"},
        {"./.._full.jpg", ".."},  // a title, never a file name as it stands
        {"./Tom_&_Jerry_full.jpg", "Tom & Jerry"},
        {"./Mixed-Back.JPG", "Mixed-Back.JPG"},  // the suffixes are taken out in their exact case only
    };
    for (const auto& t : titles) EXPECT_EQ(cover_title_bytes(t.path), QByteArray(t.title)) << t.path;
}

// The service writes its list in Windows-1252: every byte of a title is one
// character of that code page, also where the bytes would pass for UTF-8, so
// each title reads back to the very bytes the list held.
TEST(CoverListParse, NonAsciiTitlesKeepTheirBytes) {
    const struct {
        QByteArray bytes;
        QString title;
    } cases[] = {
        {"Am\xE9lie", QString::fromUtf8("Am\xC3\xA9lie")},
        {"Ma\xD1\x95ha", QString::fromUtf8("Ma\xC3\x91\xE2\x80\xA2ha")},  // "MaÑ•ha", not "Maѕha"
        {"Sm\xC3\xB6rg\xC3\xA5sbord", QString::fromUtf8("Sm\xC3\x83\xC2\xB6rg\xC3\x83\xC2\xA5sbord")},
        {"Odd\x81\x8D\x90", QString::fromUtf8("Odd\xC2\x81\xC2\x8D\xC2\x90")},
    };
    QByteArray list = "[JEWEL-PSX]\n";
    for (const auto& c : cases) list += "1k\t./" + c.bytes + "-front.jpg\n";
    list += "[/JEWEL-PSX]\n";
    const QList<CoverRow> rows = rows_of(list, "JEWEL-PSX");
    ASSERT_EQ(rows.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].title, cases[i].title) << cases[i].bytes.toStdString();
        bool lossless = false;
        EXPECT_EQ(platform::encode_cp1252(rows[i].title, &lossless), cases[i].bytes);
        EXPECT_TRUE(lossless) << cases[i].bytes.toStdString();
    }
}

TEST(CoverListParse, ATableHoldsAtMostTwentyThousandRows) {
    QByteArray text = "[DVD-XBOX]\n";
    for (int i = 0; i < cover_table_rows + 5; ++i) text += "1k\t./Game_" + QByteArray::number(i) + "_full.jpg\n";
    text += "[/DVD-XBOX]\n";
    const QList<CoverRow> rows = rows_of(text, "DVD-XBOX");
    ASSERT_EQ(rows.size(), cover_table_rows);
    EXPECT_EQ(rows.back().title, "Game " + QString::number(cover_table_rows - 1));
}

TEST(CoverListParse, AWholeListHoldsKnownSectionsEachClosed) {
    const QStringList keys = {"DVD-MOVIE", "JEWEL-PSX"};
    const struct {
        const char* text;
        bool whole;
    } cases[] = {
        {"x\n[jewel-psx]\nA\n[/JEWEL-PSX]\n", true},
        {"[DVD-MOVIE]\n[/DVD-MOVIE]\n[NEWDVD-MOVIE]\nB\n[/NEWDVD-MOVIE]\n", true},
        {"BAD PASSWORD", false},
        {"[NEWDVD-MOVIE-X]\n[DVD-MOVI]", false},
        {"", false},
        // Cut off inside a section: the rest of the list is missing.
        {"[JEWEL-PSX]\nA\n[/JEWEL-PSX]\n[DVD-MOVIE]\nAlien\t12\n", false},
        {"[DVD-MOVIE]\n[/DVD-MOVIE]\n[NEWDVD-MOVIE]\nB\n", false},
        {"[/DVD-MOVIE]\n[DVD-MOVIE]\n", false},  // a closing tag before the opening one closes nothing
    };
    for (const auto& c : cases) EXPECT_EQ(holds_whole_sections(c.text, keys), c.whole) << c.text;
}

// A reply that is not taken as the list says why: a list cut off, a
// password refused, or no list at all.
TEST(CoverListParse, AReplyThatIsNoWholeListIsToldApart) {
    const struct {
        std::optional<QByteArray> reply;
        ListReply judged;
    } cases[] = {
        {QByteArray("[DVD-MOVIE]\nAlien\t12\n[/DVD-MOVIE]\n"), ListReply::whole},
        {QByteArray("[DVD-MOVIE]\nAlien\t12\n"), ListReply::cut_off},
        {QByteArray("[JEWEL-PSX]\n[/JEWEL-PSX]\n[NEWJEWEL-PSX]\nB\n"), ListReply::cut_off},
        {QByteArray("BAD PASSWORD"), ListReply::bad_password},
        {QByteArray("BAD PASSWORD\r\n"), ListReply::not_a_list},
        {QByteArray("FILE NO LONGER EXISTS"), ListReply::not_a_list},
        {QByteArray(), ListReply::not_a_list},
        {std::nullopt, ListReply::unreadable},
    };
    for (const auto& c : cases) EXPECT_EQ(judge_cover_list_reply(c.reply), c.judged) << c.reply.value_or("(none)").data();
    EXPECT_EQ(list_sections("[DVD-MOVIE]\nA\n", {"DVD-MOVIE"}), ListSections::cut_off);
    EXPECT_EQ(list_sections("A\n", {"DVD-MOVIE"}), ListSections::none);
}

TEST(CoverListViews, LetterViewsAndCount) {
    CoverTable table;
    table.rows = dvd_movie;
    const struct {
        const char* segment;
        const char* letter;
        std::vector<int> rows;
    } views[] = {
        {"Complete List", "Complete List", {0, 1, 2, 3, 4}},
        {"0-9", "0-9", {2}},
        {"B", "B", {1, 4}},
        {"b", "b", {1, 4}},
        {"A", "A", {3}},
        {"Q", "Q", {}},
        {"zz", "", {}},  // an empty letter matches nothing
        {"New Covers", "Complete List", {0, 1, 2, 3, 4}},
    };
    for (const auto& v : views) EXPECT_EQ(cover_view_rows(table, v.segment, v.letter), v.rows) << v.segment;
    EXPECT_EQ(cover_count_text(1, 5, "DVD-MOVIE"), "1  Covers in Section   5 Total in Category DVD-MOVIE");
}

TEST_F(CoverListFileTest, FilterLoadsTheSectionAndFillsTheView) {
    write_list(fixture);
    program_settings().Cover_Segment = "0-9";
    cover_list_state().letter = "0-9";
    ASSERT_TRUE(filter_cover_list("DVD-MOVIE"));
    const CoverListState& s = cover_list_state();
    EXPECT_EQ(s.current.rows, dvd_movie);
    EXPECT_EQ(s.view.items, (QList<CoverRow>{{"7 Seas", "700"}}));
    EXPECT_EQ(s.view.count_text, "1  Covers in Section   5 Total in Category DVD-MOVIE");

    // "New Covers" lists nothing until the new covers are loaded.
    program_settings().Cover_Segment = "New Covers";
    fill_cover_list("DVD-MOVIE");
    EXPECT_TRUE(s.view.items.empty());
    load_cover_section("DVD-MOVIE", "New");
    fill_cover_list("DVD-MOVIE");
    EXPECT_EQ(s.view.items, (QList<CoverRow>{{"Zero Hour", "40"}}));
    EXPECT_EQ(s.view.count_text, "1  Covers in Section   5 Total in Category DVD-MOVIE");

    // A key of new covers loads but shows nothing of its own.
    EXPECT_FALSE(filter_cover_list("NEWDVD-MOVIE"));
}

TEST_F(CoverListFileTest, FilterReportsAMissingFileOrSection) {
    std::vector<QString> said;
    QObject context;
    QObject::connect(&cover_list_events(), &CoverListEvents::status, &context,
                     [&said](const QString& text) { said.push_back(text); });
    EXPECT_FALSE(filter_cover_list("DVD-MOVIE"));  // no file
    write_list("BAD PASSWORD");
    EXPECT_FALSE(filter_cover_list("DVD-MOVIE"));  // no section
    EXPECT_EQ(said.size(), 2u);
    EXPECT_TRUE(cover_list_state().current.rows.empty());
    EXPECT_TRUE(cover_list_state().view.items.empty());
}

TEST_F(CoverListFileTest, LanguageFilterLeavesTheNewCoversAlone) {
    write_list("[DVD-PC]\n1k\t./Chess_(French)_full.jpg\n2k\t./Chess_full.jpg\n[/DVD-PC]\n"
               "[NEWDVD-PC]\n3k\t./Go_(French)_full.jpg\n[/NEWDVD-PC]\n");
    LanguageState& languages = language_state();
    languages.language_filter[0] = {"French", "False"};
    languages.filter_count = 0;
    program_settings().English = true;
    program_settings().Filter_Languages = true;
    load_cover_section("DVD-PC", "Current");
    load_cover_section("DVD-PC", "New");
    EXPECT_EQ(cover_list_state().current.rows, (QList<CoverRow>{{"Chess", "2"}}));
    EXPECT_EQ(cover_list_state().fresh.rows, (QList<CoverRow>{{"Go (French)", "3"}}));
    // Any other table name loads nothing and empties nothing.
    load_cover_section("DVD-PC", "Old");
    EXPECT_EQ(cover_list_state().current.count(), 1);
}
