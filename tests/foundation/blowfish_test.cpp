#include "foundation/clsBlowfish.h"
#include "platform/cp1252.h"

#include "blowfish_test_support.h"
#include "support/test_env.h"

#include <QProcess>

#include <gtest/gtest.h>
#include <vector>

using tarvex::clsBlowfish;
using tarvex::DecryptStatus;
using tarvex::SboxLayout;

using namespace blowfish_test;

namespace {

const QString known_key = QStringLiteral("5QUARTZ");

QString key_from_hex(const char* hex) { return platform::decode_cp1252(QByteArray::fromHex(hex)); }

QByteArray frame_with_length(qsizetype total, qint32 descriptor) {
    QByteArray frame(total, 'x');
    for (int i = 0; i < 4; ++i) frame[8 + i] = char(uchar(quint32(descriptor) >> (8 * i)));
    return frame;
}

}  // namespace

TEST(BlowfishBlock, PublishedVectorsWithTheStandardLayout) {
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"6162636465666768696A6B6C6D6E6F707172737475767778797A", "424C4F5746495348", "324ED0FEF413A203"},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.key);
        clsBlowfish c(SboxLayout::published);
        c.Key(key_from_hex(v.key));
        auto [l, r] = block_from_hex(v.plain);
        c.blowfish_encrypt_block(l, r);
        EXPECT_EQ(std::make_pair(l, r), block_from_hex(v.cipher));
        c.blowfish_decrypt_block(l, r);
        EXPECT_EQ(std::make_pair(l, r), block_from_hex(v.plain));
    }
}

TEST(BlowfishTables, StartingArrangementOfTheSettingsFile) {
    clsBlowfish c;  // the product's layout
    EXPECT_EQ(c.p(0), 0x243F6A88u);
    EXPECT_EQ(c.s(0, 0), 0xD1310BA6u);
    EXPECT_EQ(c.s(1, 0), 0x98DFB5ACu);
    EXPECT_EQ(c.s(2, 0), 0x2FFD72DBu);
    EXPECT_EQ(c.s(3, 0), 0xD01ADFB7u);
    EXPECT_EQ(c.s(0, 1), 0xB8E1AFEDu);
    EXPECT_EQ(c.s(3, 255), 0x3AC372E6u);

    clsBlowfish standard(SboxLayout::published);
    EXPECT_EQ(standard.s(0, 1), 0x98DFB5ACu);
    EXPECT_EQ(standard.s(3, 255), 0x3AC372E6u);
    EXPECT_EQ(standard.s(1, 0), c.s(0, 64));  // published word 256
}

TEST(BlowfishTables, KeyedWithTheSettingsKey) {
    clsBlowfish c;
    c.Key(known_key);
    EXPECT_EQ(c.p(0), 0xC1D13E1Fu);
    EXPECT_EQ(c.p(17), 0x49BCB204u);
    EXPECT_EQ(c.s(0, 0), 0x845B3780u);
    EXPECT_EQ(c.s(3, 255), 0x08EFE5A3u);
    quint32 l = 0, r = 0;
    c.blowfish_encrypt_block(l, r);
    EXPECT_EQ(l, 0xF16B89B0u);
    EXPECT_EQ(r, 0xB8ECE285u);

    // A standard Blowfish under the same key gives other output.
    clsBlowfish standard(SboxLayout::published);
    standard.Key(known_key);
    quint32 sl = 0, sr = 0;
    standard.blowfish_encrypt_block(sl, sr);
    EXPECT_EQ(sl, 0xEB5F3EEAu);
    EXPECT_EQ(sr, 0xF2BD34F4u);
}

TEST(BlowfishFrame, OneByteWithFixedRandomWords) {
    clsBlowfish c;
    c.random_word = [] { return 0u; };
    QByteArray bytes("A");
    c.EncryptByte(bytes, known_key);
    EXPECT_EQ(bytes.toHex().toUpper(), QByteArray("F16B89B0B8ECE28545BDCC9096D3DAE3"));
}

TEST(BlowfishFrame, LengthsDescriptorAndPadding) {
    const std::pair<int, int> table[] = {{0, 16}, {1, 16}, {4, 16}, {5, 24}, {12, 24}, {13, 32}, {20, 32}, {100, 112}};
    clsBlowfish c;
    c.Key(known_key);
    c.random_word = [] { return 0x7FFFFFFFu; };
    for (const auto& [n, total] : table) {
        SCOPED_TRACE(n);
        QByteArray data(n, '\xA5');
        QByteArray bytes = data;
        c.EncryptByte(bytes);
        ASSERT_EQ(bytes.size(), total);
        const QByteArray frame = cbc_decipher(c, bytes);
        EXPECT_EQ(frame.left(8), QByteArray::fromHex("FFFFFF7FFFFFFF7F"));
        EXPECT_EQ(frame.mid(8, 4), QByteArray(1, char(n)) + QByteArray(3, '\0'));
        EXPECT_EQ(frame.mid(12, n), data);
        EXPECT_EQ(frame.mid(12 + n), QByteArray(total - 12 - n, '\0'));
    }
}

TEST(BlowfishFrame, RoundTripDiffersEachTimeAndReadsBack) {
    clsBlowfish c;
    for (int n = 0; n <= 64; ++n) {
        SCOPED_TRACE(n);
        QByteArray data;
        for (int i = 0; i < n; ++i) data.append(char(i * 37 + n));
        QByteArray first = data, second = data;
        c.EncryptByte(first, known_key);
        c.EncryptByte(second, known_key);
        EXPECT_NE(first, second);
        EXPECT_EQ(c.DecryptByte(first, known_key), DecryptStatus::ok);
        EXPECT_EQ(c.DecryptByte(second, known_key), DecryptStatus::ok);
        EXPECT_EQ(first, data);
        EXPECT_EQ(second, data);
    }
}

TEST(BlowfishDecrypt, RobustOnAnyInput) {
    clsBlowfish c;
    c.Key(known_key);
    struct Case {
        const char* what;
        QByteArray bytes;
        DecryptStatus status;
        qsizetype length_after;
    };
    const std::vector<Case> cases = {
        {"empty", {}, DecryptStatus::too_short, 0},
        {"7 bytes", QByteArray(7, '\x11'), DecryptStatus::partial_block, 7},
        {"8 bytes", QByteArray(8, '\x11'), DecryptStatus::too_short, 8},
        {"11 bytes", QByteArray(11, '\x11'), DecryptStatus::partial_block, 11},
        {"13 bytes", QByteArray(13, '\x11'), DecryptStatus::partial_block, 13},
        {"descriptor -1", cbc_encipher(c, frame_with_length(24, -1)), DecryptStatus::bad_length, 24},
        {"descriptor past the end", cbc_encipher(c, frame_with_length(24, 100)), DecryptStatus::bad_length, 24},
        {"descriptor total-11", cbc_encipher(c, frame_with_length(24, 13)), DecryptStatus::bad_length, 24},
        {"descriptor total-12", cbc_encipher(c, frame_with_length(24, 12)), DecryptStatus::ok, 12},
        {"descriptor total-19", cbc_encipher(c, frame_with_length(24, 5)), DecryptStatus::ok, 5},
        {"descriptor total-20", cbc_encipher(c, frame_with_length(24, 4)), DecryptStatus::bad_length, 24},
        {"descriptor 2^31-1", cbc_encipher(c, frame_with_length(16, 0x7FFFFFFF)), DecryptStatus::bad_length, 16},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QByteArray bytes = k.bytes;
        EXPECT_EQ(c.DecryptByte(bytes), k.status);
        EXPECT_EQ(bytes.size(), k.length_after);
    }
}

TEST(BlowfishDecrypt, WrongKeyKeepsTheWholeFrameDeciphered) {
    clsBlowfish writer;
    QByteArray bytes("[SETTINGS]\r\nMode=DVD Full Cover\r\n");
    writer.EncryptByte(bytes, known_key);
    const QByteArray enciphered = bytes;

    clsBlowfish reader;
    EXPECT_EQ(reader.DecryptByte(bytes, QStringLiteral("OTHER")), DecryptStatus::bad_length);
    EXPECT_EQ(bytes.size(), enciphered.size());
    EXPECT_EQ(bytes, cbc_decipher(reader, enciphered));
}

TEST(BlowfishDecrypt, TruncatedFrameKeepsWholeBlocksDecipheredAndTheTailAsItWas) {
    clsBlowfish c;
    const QByteArray text("[PRINTER]\r\nSave_Printer=False\r\nNo_8x11_Nag=True\r\n");
    QByteArray bytes = text;
    c.EncryptByte(bytes, known_key);
    QByteArray cut = bytes.left(bytes.size() - 3);
    const QByteArray raw_tail = cut.right(5);
    EXPECT_EQ(c.DecryptByte(cut), DecryptStatus::partial_block);
    EXPECT_EQ(cut.size(), bytes.size() - 3);
    EXPECT_EQ(cut.mid(12, 16), text.left(16));
    EXPECT_EQ(cut.right(5), raw_tail);
}

TEST(BlowfishKey, SameKeyAgainChangesNothingAndEarlierKeysLeaveNoTrace) {
    clsBlowfish once;
    once.Key(known_key);
    const quint32 p0 = once.p(0), s_last = once.s(3, 255);
    once.Key(known_key);
    EXPECT_EQ(once.p(0), p0);
    EXPECT_EQ(once.s(3, 255), s_last);

    clsBlowfish other_first;
    other_first.Key(QStringLiteral("another key"));
    EXPECT_NE(other_first.p(0), p0);
    other_first.Key(known_key);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(other_first.p(i), once.p(i)) << i;
    for (int box = 0; box < 4; ++box)
        for (int e = 0; e < 256; ++e) ASSERT_EQ(other_first.s(box, e), once.s(box, e)) << box << "," << e;

    // An empty key given with the data uses the tables as they stand.
    QByteArray bytes("abc");
    other_first.EncryptByte(bytes);
    EXPECT_EQ(once.DecryptByte(bytes), DecryptStatus::ok);
    EXPECT_EQ(bytes, QByteArray("abc"));
}

TEST(BlowfishProgress, MarksAndTheClosingHundred) {
    clsBlowfish c;
    std::vector<int> seen;
    c.Progress = [&](int percent) { seen.push_back(percent); };
    QByteArray bytes("A");  // one 16-byte frame: blocks at 0 and 8
    c.EncryptByte(bytes, known_key);
    EXPECT_EQ(seen, (std::vector<int>{0, 50, 100}));

    seen.clear();
    EXPECT_EQ(c.DecryptByte(bytes), DecryptStatus::ok);
    EXPECT_EQ(seen, (std::vector<int>{0, 50, 100}));

    seen.clear();
    QByteArray garbage(16, '\x42');
    EXPECT_EQ(c.DecryptByte(garbage), DecryptStatus::bad_length);
    EXPECT_EQ(seen, (std::vector<int>{0, 50}));  // no closing event for a stopped decipher
}

TEST(BlowfishText, HexAndCharacterFormsRoundTrip) {
    clsBlowfish c;
    const QString text = QStringLiteral("Caf\u00e9 \u20ac 5");
    const QString hex = c.EncryptString(text, known_key, true);
    EXPECT_EQ(hex.size(), 2 * 24);
    EXPECT_EQ(hex, hex.toUpper());
    EXPECT_EQ(c.DecryptString(hex, known_key, true), text);

    const QString chars = c.EncryptString(text, known_key);
    EXPECT_EQ(chars.size(), 24);
    EXPECT_EQ(c.DecryptString(chars, known_key), text);
}

TEST(BlowfishText, HexPairsAreReadAsFarAsTheyAreDigits) {
    // Pairs "AZ", "ZA" and the lone "1" give 0x0A, 0x00, 0x01: too short to
    // decipher, so the bytes come back as they were read.
    clsBlowfish c;
    EXPECT_EQ(c.DecryptString(QStringLiteral("AZZA1"), {}, true), QString::fromLatin1("\x0a\x00\x01", 3));
}

TEST(BlowfishTables, SourceTableIsWhatTheGeneratorMakesFromPi) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {testing_support::source_dir() + "/tools/blowfish_pi.py", QStringLiteral("--check"),
             testing_support::source_dir() + "/src/foundation/blowfish_tables.cpp"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}
