#include "platform/cp1252.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1252, TableSpotChecks) {
    const struct {
        uchar byte;
        char16_t expected;
    } cases[] = {
        {0x41, u'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F},  {0x90, 0x0090}, {0x93, 0x201C}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
        {0xA0, 0x00A0},  {0xA3, 0x00A3}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x00, 0x0000},
    };
    for (const auto& c : cases) EXPECT_EQ(cp1252_to_unicode(c.byte).unicode(), c.expected) << int(c.byte);
}

TEST(Cp1252, EveryByteRoundTripsLosslessly) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = decode_cp1252(all);
    ASSERT_EQ(text.size(), 256);
    bool lossless = false;
    EXPECT_EQ(encode_cp1252(text, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1252, UnmappableCharactersBecomeOneQuestionMarkEach) {
    bool lossless = true;
    // U+0416 (Cyrillic), U+0080 (a C1 control the code page does not hold), U+1F600 (a pair).
    EXPECT_EQ(encode_cp1252(QString::fromUtf8("a\xD0\x96") + QChar(0x80) + QString::fromUtf8("\xF0\x9F\x98\x80z"),
                            &lossless),
              QByteArray("a???z"));
    EXPECT_FALSE(lossless);
}

TEST(Cp1252, DecodeTextFileChoosesTheEncoding) {
    const struct {
        const char* what;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"ascii", "plain", u"plain"_qs},
        {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC", QString::fromUtf8("café €")},
        {"utf-8 bom stripped", "\xEF\xBB\xBFx\xC3\xA9", QString::fromUtf8("xé")},
        {"windows-1252", "caf\xE9 \x80", QString::fromUtf8("café €")},
        {"lone lead byte at the end", "ab\xC3", QString::fromUtf8("abÃ")},
        {"overlong form is not utf-8", "\xC0\xAF", QString::fromUtf8("À¯")},
        {"encoded surrogate is not utf-8", "\xED\xA0\x80", QString::fromUtf8("í\xC2\xA0€")},
        {"utf-16 le bom", QByteArray("\xFF\xFE" "A\0\x16\x04", 6), QString::fromUtf8("AЖ")},
        {"utf-16 be bom", QByteArray("\xFE\xFF\0A\x04\x16", 6), QString::fromUtf8("AЖ")},
        // Only the mark at the very start of the file is a mark; one after it is text.
        {"utf-8: a second mark stays", "\xEF\xBB\xBF\xEF\xBB\xBFx", u"\uFEFFx"_qs},
        {"utf-16: a second mark stays", QByteArray("\xFF\xFE\xFF\xFEx\0", 6), u"\uFEFFx"_qs},
        {"utf-8: a mark starting a later line stays", "a\n\xEF\xBB\xBF" "b", u"a\n\uFEFFb"_qs},
        // A surrogate without its partner costs that character only.
        {"utf-16 lone high surrogate", QByteArray("\xFF\xFE" "A\0\x00\xD8\n\0B\0", 10), QString::fromUtf8("A\uFFFD\nB")},
        {"utf-16 lone low surrogate", QByteArray("\xFF\xFE\x00\xDC" "A\0", 6), QString::fromUtf8("\uFFFDA")},
        {"utf-16 pair", QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6), QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"utf-16 odd last byte", QByteArray("\xFF\xFE" "A\0B", 5), QString::fromUtf8("A\uFFFD")},
        {"empty", "", QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_text_file(c.bytes), c.expected) << c.what;
}
