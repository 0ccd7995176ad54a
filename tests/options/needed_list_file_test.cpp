/*
 * Checks how covers-needed lists are read from bytes, parsed from text and written back. The
 * table-driven tests put literal bytes in a scratch file, call read_needed_list and compare the
 * rows, or the reason given when nothing comes back. Separate tests cover the size limits and a
 * failing write. Two tests also write rows out and read them again, so reader and writer have to
 * agree.
 */
#include "options/needed_list_file.h"
#include "support/print_world.h"
#include "support/test_env.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

struct ReadCase {
    const char* name;
    QByteArray bytes;
    std::vector<NeededRow> rows;
};

// The mark is needed: UTF-16 without it is refused as binary in a later test.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding = QStringConverter::Utf16LE) {
    return QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(text);
}

// The rows a file reads as, or nothing (and why) when it is refused.
std::optional<NeededFile> read_bytes(const QByteArray& bytes, QString* error) {
    testing_support::TestPlaces places;
    return read_needed_list(places.write("list.qcn", bytes), error);
}

}  // namespace

TEST(NeededListFile, ReadsBothFormsAndKeepsCommasInTitles) {
    // The first comma ends the ID. What follows the last comma is the flag when it is True, False
    // or empty, and otherwise belongs to the title: "2,Lock, Stock,True" gives "Lock, Stock",
    // while "3,Lock, Stock and Two" has no flag. The byte E9 before a plain letter is not valid
    // UTF-8, so that case must be read as Windows-1252.
    const std::vector<ReadCase> cases = {
        {"three fields, CR LF", "1,Alien,False\r\n2,Heat,True\r\n", {{"1", "Alien", "False"}, {"2", "Heat", "True"}}},
        {"two fields, LF", "1,Alien\n2,Heat\n", {{"1", "Alien", ""}, {"2", "Heat", ""}}},
        {"empty flag", "7,Heat,\r\n", {{"7", "Heat", ""}}},
        {"comma in a three-field title", "2,Lock, Stock,True\r\n", {{"2", "Lock, Stock", "True"}}},
        {"comma in a two-field title", "3,Lock, Stock and Two\r\n", {{"3", "Lock, Stock and Two", ""}}},
        {"last line without an end", "1,Alien,False\r\n2,Heat", {{"1", "Alien", "False"}, {"2", "Heat", ""}}},
        {"non-ASCII as UTF-8", "1,Amélie,\r\n", {{"1", QStringLiteral("Amélie"), ""}}},
        {"non-ASCII as Windows-1252", "1,Am\xe9lie,\r\n", {{"1", QStringLiteral("Amélie"), ""}}},
        {"blank lines and lines without a comma left out", "\r\nnonsense\r\n1,Alien,\r\n\r\n", {{"1", "Alien", ""}}},
    };
    for (const ReadCase& c : cases) {
        testing_support::TestPlaces places;
        const QString path = places.write("list.qcn", c.bytes);
        QString error;
        const std::optional<NeededFile> file = read_needed_list(path, &error);
        ASSERT_TRUE(file) << c.name << ": " << error.toStdString();
        EXPECT_EQ(file->rows, c.rows) << c.name;
    }
}

TEST(NeededListFile, WritesTheThreeFieldFormAndReadsItBack) {
    testing_support::TestPlaces places;
    // The middle row has a comma in its title and no flag. It is written as "2,Lock, Stock," with
    // a closing comma, so reading splits off an empty flag and leaves the title whole.
    const std::vector<NeededRow> rows = {{"1", "Alien", "False"}, {"2", "Lock, Stock", ""}, {"3", QStringLiteral("Amélie"), "True"}};
    const QString path = places.root() + "/wanted.qcn";
    ASSERT_TRUE(write_needed_list(path, rows));
    EXPECT_EQ(testing_support::read_all(path), QByteArray("1,Alien,False\r\n2,Lock, Stock,\r\n3,Am\xc3\xa9lie,True\r\n"));
    QString error;
    const std::optional<NeededFile> back = read_needed_list(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->rows, rows);
}

TEST(NeededListFile, AHugeFileIsRefusedAndTooManyRowsAreCut) {
    testing_support::TestPlaces places;
    // One byte over the limit. The content has no comma and would be refused for that too, so the
    // check for "larger" shows that size was the reason.
    const QString huge = places.write("huge.qcn", QByteArray(needed_file_limit + 1, 'x'));
    QString error;
    EXPECT_FALSE(read_needed_list(huge, &error));
    EXPECT_TRUE(error.contains("larger")) << error.toStdString();
    EXPECT_FALSE(read_needed_list(places.root() + "/missing.qcn", &error));

    QString many;
    // Counting from 0 up to and including the limit makes one row too many. Both %1 marks take the
    // same number, so the first line is "0,T0,". The surplus is cut and flagged, not refused.
    for (int i = 0; i <= needed_rows_limit; ++i) many += QStringLiteral("%1,T%1,\r\n").arg(i);
    const NeededFile cut = parse_needed_list(many);
    EXPECT_EQ(int(cut.rows.size()), needed_rows_limit);
    EXPECT_TRUE(cut.cut);
}

TEST(NeededListFile, AWriteThatCannotHappenSaysSo) {
    testing_support::TestPlaces places;
    EXPECT_FALSE(write_needed_list(places.root() + "/no such folder/list.qcn", {{"1", "Alien", ""}}));
}

// Files that are no covers-needed list are refused whole; every list a person
// or a program writes is read, an empty one and one in Windows-1252 too.
TEST(NeededListFile, WhatIsAListAndWhatIsNot) {
    // An empty file is a list with no rows, which differs from the empty optional of a refusal. A
    // line without a comma, such as "my list", is dropped when another line is an entry.
    const std::vector<ReadCase> genuine = {
        {"empty file", "", {}},
        {"blank lines only", "\r\n\r\n", {}},
        {"windows-1252", "1,Am\xe9lie,\r\n2,Caf\xe9 \x80 \x8a,True\r\n",
         {{"1", QStringLiteral("Amélie"), ""}, {"2", QStringLiteral("Café € Š"), "True"}}},
        {"utf-8", "1,\xc3\x89t\xc3\xa9,False\n", {{"1", QStringLiteral("Été"), "False"}}},
        {"utf-16 le", utf16(QStringLiteral("1,Amélie,\r\n2,Heat,True\r\n")),
         {{"1", QStringLiteral("Amélie"), ""}, {"2", "Heat", "True"}}},
        {"utf-16 be", utf16(QStringLiteral("1,Heat,\r\n"), QStringConverter::Utf16BE), {{"1", "Heat", ""}}},
        {"a tab in a title", "1,Heat\t2,\r\n", {{"1", "Heat\t2", ""}}},
        {"a closing Ctrl-Z", "1,Heat,\r\n\x1a", {{"1", "Heat", ""}}},
        {"a note among entries", "my list\r\n1,Heat,\r\n", {{"1", "Heat", ""}}},
    };
    for (const ReadCase& c : genuine) {
        QString error;
        const std::optional<NeededFile> file = read_bytes(c.bytes, &error);
        ASSERT_TRUE(file) << c.name << ": " << error.toStdString();
        EXPECT_EQ(file->rows, c.rows) << c.name;
    }

    // Literals holding a NUL give their length, since QByteArray built from a bare literal stops
    // at the first one: "1\0,\0H\0" would shrink to "1". The why text tells unreadable bytes from
    // readable text without an entry.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* why;
    } hostile[] = {
        {"a JPEG", print_testing::picture_bytes("jpeg", Qt::darkCyan, {48, 32}), "binary"},
        {"a PNG", print_testing::picture_bytes("png"), "binary"},
        {"15 bytes with NULs", QByteArray("\x8a\x03\x00\x7f\xe1,\x13\x99\x00\x44\x05\xfe\x10,\x12", 15), "binary"},
        {"15 bytes without a NUL", QByteArray("\xc7\x1f\x93\x02,\xa4\x0e\xb5\x17\x88,\xd1\x1b\xe2\x04", 15), "binary"},
        {"a NUL in one line of text", QByteArray("1,Heat,\r\n2,Ro\0nin,\r\n", 20), "binary"},
        {"utf-16 mark, then binary", QByteArray("\xff\xfe\x01\x00,\x00\x02\x00", 8), "binary"},
        {"utf-16 without its mark", QByteArray("1\0,\0H\0", 6), "binary"},
        {"text without an entry", "Dear diary\r\nno list here\r\n", "none of its lines"},
        {"high bytes, no comma", "\xe9\xe8\xf6\xfc\xa0\xb0", "none of its lines"},
    };
    for (const auto& c : hostile) {
        QString error;
        EXPECT_FALSE(read_bytes(c.bytes, &error)) << c.name;
        EXPECT_TRUE(error.contains("is not a covers-needed list") && error.contains(c.why))
            << c.name << ": " << error.toStdString();
    }
}

// One character that is no UTF-16 costs that character, never the line
// structure; a byte-order mark counts as one only at the very start of a file.
TEST(NeededListFile, ABadCharacterOrAMarkCostsNoRow) {
    const QString lone_high(QChar(0xD800)), mark(QChar(0xFEFF)), replaced(QChar::ReplacementCharacter);
    QByteArray wide = utf16(QStringLiteral("1,Alien,False\r\n2,He") + lone_high + QStringLiteral("at,\r\n") + mark +
                            QStringLiteral("3,Ronin,True\r\n"));
    // In little-endian order U+D800 is the bytes 00 D8. The literal is split before the a because
    // the hex escape would otherwise take that letter as another digit.
    ASSERT_TRUE(wide.contains(QByteArray("e\0\x00\xD8" "a\0", 6)));  // the surrogate is in the file as it stands
    // The encoder in utf16() has already written one mark, so a mark at the start of the text is
    // the second in the file and stays in the ID.
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<NeededRow> rows;
    } cases[] = {
        {"utf-16, one unpaired surrogate",
         wide,
         {{"1", "Alien", "False"}, {"2", "He" + replaced + "at", ""}, {mark + "3", "Ronin", "True"}}},
        {"utf-16, a second mark starts the first ID", utf16(mark + QStringLiteral("1,Heat,\r\n")), {{mark + "1", "Heat", ""}}},
        {"utf-8, a second mark starts the first ID", "\xef\xbb\xbf\xef\xbb\xbf" "1,Heat,\r\n", {{mark + "1", "Heat", ""}}},
        {"utf-8, a mark starts a later line", "1,Heat,\r\n\xef\xbb\xbf" "2,Ronin,\r\n",
         {{"1", "Heat", ""}, {mark + "2", "Ronin", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestPlaces places;
        const QString path = places.write("list.qcn", c.bytes);
        QString error;
        const std::optional<NeededFile> file = read_needed_list(path, &error);
        ASSERT_TRUE(file) << error.toStdString();
        EXPECT_EQ(file->rows, c.rows);
        EXPECT_EQ(file->skipped_lines, 0);
        // Saved and read again, the list is the same: no row lost, none added.
        ASSERT_TRUE(write_needed_list(path, file->rows));
        // The writer puts out UTF-8, where a first ID beginning with U+FEFF adds the bytes EF BB
        // BF. They must not be lost as the file's own mark, or the ID would come back one
        // character short.
        const std::optional<NeededFile> again = read_needed_list(path, &error);
        ASSERT_TRUE(again) << error.toStdString();
        EXPECT_EQ(again->rows, c.rows);
    }

    // Text that holds the bad character itself splits into its lines as well.
    const NeededFile parsed = parse_needed_list(QStringLiteral("1,A") + lone_high + QStringLiteral(",\r\n2,B,\n3,C,"));
    EXPECT_EQ(parsed.rows.size(), 3u);
}
