#include "shell/mod_covers.h"

#include <gtest/gtest.h>

using namespace tarvex;

// Paths whose parts overlap, repeat or meet once another part is taken out:
// each part is taken out of the whole path in turn, in a fixed order.
TEST(CoverListTitles, PartsTakenOutInTurn) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"./Mr._Smith_full.jpg", "Mr. Smith"},
        {"Plain-cd.jpg", "Plain"},
        {"./_full.jpg", ""},
        {"./.jpg", ".jpg"},
        {".//Root.jpg", "/Root.jpg"},
        {"./a./b_full.jpg", "ab"},
        {"../Up_full.jpg", ".Up"},
        {".../Up", "..Up"},
        {"./././Deep", "Deep"},
        {"./Two-back.jpg-front.jpg", "Two"},
        {"./Join-fr-back.jpgont.jpg", "Join"},       // a later part made whole by an earlier one
        {"./Late-ba-front.jpgck.jpg", "Late-back.jpg"},  // an earlier part made whole too late
        {"./Mid-cd.jpgdle", "Middle"},
        {"./Blank-cd.jpg ", "Blank "},
        {"./Dot.jpg_full.jpg", "Dot.jpg"},
        {"./Case-CD.jpg", "Case-CD.jpg"},
        {"./Tail.jpgx", "Tail.jpgx"},
    };
    for (const auto& c : cases) EXPECT_EQ(cover_title_bytes(c.path), QByteArray(c.title)) << c.path;
}

TEST(CoverListTitles, RowsOfTrickyBlocks) {
    const struct {
        const char* name;
        const char* block;
        QList<CoverRow> rows;
    } cases[] = {
        // Repeats are told apart by the title, "_" and blank alike.
        {"repeat by title", "1k\t./Night_Train-back.jpg\n2k\t./Night Train-front.jpg\n", {{"Night Train", "1"}}},
        {"dot title", "1k\t./._full.jpg\n2k\t./.-cd.jpg\n3k\t./Next_full.jpg\n", {{"Next", "3"}}},
        // A size seen before keeps its own text.
        {"sizes again", "12k\t./A_full.jpg\n1.5M\t./B_full.jpg\n12k\t./C_full.jpg\n1.5m\t./D_full.jpg\n",
         {{"A", "12"}, {"B", "1536"}, {"C", "12"}, {"D", "1536"}}},
        {"no size", "./A_full.jpg\n7k\t./B_full.jpg\n./C_full.jpg\n", {{"A", ""}, {"B", "7"}, {"C", "7"}}},
        // Tags are taken out wherever they stand, not only at the start.
        {"tag inside", "[DVD-MOVIE]\n1k\t./A_full.jpg\n[dvd-movie]\r\n2k\t./B[/NEWDVD-MOVIE]_full.jpg\n",
         {{"A", "1"}, {"B", "2"}}},
        {"no tag", "1k\t./A_full.jpg\r\n2k\t./B_full.jpg\r\n", {{"A", "1"}, {"B", "2"}}},
        {"only a tag", "[DVD-MOVIE]", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_cover_rows("DVD-MOVIE", c.block), c.rows) << c.name;
}
