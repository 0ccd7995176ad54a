/*
 * Checks the conversion between UTF-16 text and bytes, for whole texts and for single characters.
 * Bytes are written as hex, and texts that need exact code units are built from numbers. The
 * encoder works one code unit at a time, so a surrogate pair comes out as two three-byte forms;
 * the decoder turns these back into the pair and reads bytes that are not UTF-8 as Windows-1252.
 * The last test joins both directions and expects the text back unchanged.
 */
#include "common/UniFunctions.h"

#include <gtest/gtest.h>

using namespace common;

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }
// Takes the code units as they are, so a lone surrogate or U+0000 gets into the text without any
// check or conversion.
QString units(std::initializer_list<char16_t> codes) {
    QString s;
    for (char16_t c : codes) s.append(QChar(c));
    return s;
}
}  // namespace

TEST(UniFunctions, EncodeTable) {
    // The values sit at the edges between lengths: 0x07FF is the last with two bytes, 0x0800 the
    // first with three. For 0xE9 the bits split into 00011 and 101001, which gives c3 and a9.
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {u"A"_qs, "41"},
        {units({0x00E9}), "c3a9"},
        {units({0x07FF}), "dfbf"},
        {units({0x0800}), "e0a080"},
        {units({0xFFFF}), "efbfbf"},
        {units({0xD83D, 0xDE00}), "eda0bdedb880"},  // U+1F600 as two 3-byte forms
        {units({0x0000}), "00"},
    };
    for (const auto& c : cases) EXPECT_EQ(string_to_utf8(c.text).toHex(), QByteArray(c.expected)) << c.expected;
}

TEST(UniFunctions, DecodeCharFollowsTheBitsForEachLength) {
    EXPECT_EQ(utf8_decode_char(hex("41")), u'A');
    EXPECT_EQ(utf8_decode_char(hex("c3a9")), char16_t(0xE9));
    EXPECT_EQ(utf8_decode_char(hex("e0a080")), char16_t(0x800));
    EXPECT_EQ(utf8_decode_char(hex("eda0bd")), char16_t(0xD83D));
    EXPECT_EQ(utf8_decode_char(QByteArray()), std::nullopt);
    // A four-byte form needs two code units and cannot fit the single one returned here, while
    // utf8_to_string does accept it.
    EXPECT_EQ(utf8_decode_char(hex("f09f9880")), std::nullopt);
    for (char16_t code : {char16_t(0x41), char16_t(0xE9), char16_t(0x7FF), char16_t(0x800), char16_t(0xFFFF)})
        EXPECT_EQ(utf8_decode_char(utf8_encode_char(code)), code) << int(code);
}

TEST(UniFunctions, DecodeTable) {
    const struct {
        const char* bytes;
        QString expected;
    } cases[] = {
        {"e941", QString::fromUtf8("éA")},                    // not UTF-8: Windows-1252
        {"80", QString::fromUtf8("€")},
        {"81", units({0x0081})},
        {"c3", QString::fromUtf8("Ã")},                       // lead byte cut off at the end
        {"41c3", QString::fromUtf8("AÃ")},
        {"e282", QString::fromUtf8("â‚")},                    // three-byte lead cut off
        {"c341", QString::fromUtf8("ÃA")},                    // lead without continuation
        {"c2a3", QString::fromUtf8("£")},                     // outside the old narrow ranges
        {"d096", QString::fromUtf8("Ж")},
        {"e282ac", QString::fromUtf8("€")},
        {"e4b8ad", QString::fromUtf8("中")},
        {"eda0bdedb880", units({0xD83D, 0xDE00})},          // surrogate forms back to the pair
        {"f09f9880", units({0xD83D, 0xDE00})},              // the four-byte form too
        {"c0af", QString::fromUtf8("À¯")},                    // overlong: two ANSI characters
        {"ff", QString::fromUtf8("ÿ")},
        {"", QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_to_string(hex(c.bytes)), c.expected) << c.bytes;
}

TEST(UniFunctions, EveryTextSurvivesARoundTrip) {
    // The settings text is saved and loaded again at every start: nothing may drift.
    const QString samples[] = {
        QString::fromUtf8("Covers_Path=/home/user/Обложки"),
        QString::fromUtf8("£ ° ½ « » € ™ œ Ÿ"),
        QString::fromUtf8("中文 ελληνικά 😀"),
        units({0xD800}) + u"lone"_qs + units({0xDFFF}),
        units({0x0080, 0x00BF, 0x01C0, 0x0FFF, 0x2000, 0xFFFD}),
    };
    // U+0080 shows why the encoder must write two bytes: c2 80 comes back as U+0080, but a bare 80
    // would be read as the euro sign.
    for (const QString& s : samples) {
        QString text = s;
        for (int round = 0; round < 3; ++round) text = utf8_to_string(string_to_utf8(text));
        EXPECT_EQ(text, s) << s.toStdString();
    }
}
