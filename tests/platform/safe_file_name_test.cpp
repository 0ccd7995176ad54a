#include "platform/safe_file_name.h"
#include "support/test_env.h"

#include <QDir>
#include <gtest/gtest.h>

using platform::safe_file_name;

TEST(SafeFileName, StaysOneComponentInsideItsFolder) {
    const std::pair<QString, QString> cases[] = {
        {"Star Wars", "Star Wars"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"a\\b", "a_b"},
        {"..", ""},
        {"   ", ""},
        {"", ""},
        {".hidden", "hidden"},
        {"Line\r\nBreak", "Line__Break"},
        {QString("nul") + QChar(0) + "x", "nul_x"},
        {"trailing. . ", "trailing"},
        {"Amélie: ½", "Amélie: ½"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(safe_file_name(text), expected) << text.toStdString();
}

TEST(SafeFileName, LongNamesAreCutAtACharacterWithinTheLimit) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xAC");  // 4 bytes, a surrogate pair
    QString title;
    for (int i = 0; i < 100; ++i) title += emoji;
    const QString name = safe_file_name(title);
    EXPECT_EQ(name.toUtf8().size(), 200);
    EXPECT_FALSE(name.back().isHighSurrogate());
    EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name);
}

// Where a long name is cut: whole characters of any UTF-8 width, a surrogate
// pair never split, blanks and dots at the new end dropped, and a lone half of
// a pair counting as the one "?" it is written as.
TEST(SafeFileName, CutsLongNamesAtTheLastWholeCharacterThatFits) {
    const QString a = QString(198, QLatin1Char('a'));
    const QString e_acute = QString::fromUtf8("\xC3\xA9");      // 2 bytes
    const QString euro = QString::fromUtf8("\xE2\x82\xAC");     // 3 bytes
    const QString clapper = QString::fromUtf8("\xF0\x9F\x8E\xAC");  // 4 bytes, a pair
    const QChar high(0xD83C);
    const QChar low(0xDFAC);
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {a + e_acute, a + e_acute},                      // 200 bytes: kept whole
        {a + "b" + e_acute, a + "b"},                    // 201: the last character goes
        {a + euro, a},                                   // 201
        {a.left(196) + clapper, a.left(196) + clapper},  // 200
        {a.left(197) + clapper, a.left(197)},            // 201: the pair goes whole
        {a.left(197) + clapper + "b", a.left(197)},
        {a + ". " + e_acute, a},                         // the cut leaves dots and blanks at the end
        {a + "bb" + high, a + "bb"},                     // a lone high half is one byte
        {a + "b" + high + "cc", a + "b" + high},
        {a + high + clapper, a + high},                  // a pair cut away leaves the lone half before it
        {a + "bb" + low, a + "b"},                       // a lone low half goes with the unit before it
        {a + "b" + clapper + low, a + "b" + high},       // ... even when that splits a pair
        {QString(160000, QLatin1Char('x')) + "/", QString(200, QLatin1Char('x'))},
        {QString(80000, euro[0]), QString(66, euro[0])},
    };
    for (const auto& [text, expected] : cases) {
        const QString name = safe_file_name(text);
        EXPECT_EQ(name, expected) << text.size() << " units ending " << text.right(4).toStdString();
        EXPECT_LE(name.toUtf8().size(), 200);
    }
}

TEST(SafeFileName, UnusedPathNumbersTheNextFreeName) {
    testing_support::TestPlaces places;
    const QString folder = places.root();
    EXPECT_EQ(platform::unused_file_path(folder, "Cover", ".pdf"), folder + "/Cover.pdf");
    places.write("Cover.pdf", "1");
    places.write("Cover (2).pdf", "2");
    EXPECT_EQ(platform::unused_file_path(folder, "Cover", ".pdf"), folder + "/Cover (3).pdf");
}
