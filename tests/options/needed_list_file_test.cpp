#include "options/needed_list_file.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

struct ReadCase {
    const char* name;
    QByteArray bytes;
    std::vector<NeededRow> rows;
};

}  // namespace

TEST(NeededListFile, ReadsBothFormsAndKeepsCommasInTitles) {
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
    const QString huge = places.write("huge.qcn", QByteArray(needed_file_limit + 1, 'x'));
    QString error;
    EXPECT_FALSE(read_needed_list(huge, &error));
    EXPECT_TRUE(error.contains("larger")) << error.toStdString();
    EXPECT_FALSE(read_needed_list(places.root() + "/missing.qcn", &error));

    QString many;
    for (int i = 0; i <= needed_rows_limit; ++i) many += QStringLiteral("%1,T%1,\r\n").arg(i);
    const NeededFile cut = parse_needed_list(many);
    EXPECT_EQ(int(cut.rows.size()), needed_rows_limit);
    EXPECT_TRUE(cut.cut);
}

TEST(NeededListFile, AWriteThatCannotHappenSaysSo) {
    testing_support::TestPlaces places;
    EXPECT_FALSE(write_needed_list(places.root() + "/no such folder/list.qcn", {{"1", "Alien", ""}}));
}
