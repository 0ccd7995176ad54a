#include "common/mod_fileio.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace common;
using testing_support::TestPlaces;

// A file appended to over the years may change its encoding from one line to
// the next (Windows-1252 lines from an older program, UTF-8 lines since):
// every line reads right whichever of the two it has.
TEST(ReadTextLines, EachLineIsDecodedInTheEncodingItHas) {
    TestPlaces places;
    const QString koeln = QString::fromUtf8("K\xc3\xb6ln");
    const QString zuerich = QString::fromUtf8("Z\xc3\xbcrich \xe2\x82\xac 5");
    const struct {
        const char* name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"1252 then UTF-8", "K\xf6ln\r\nZ\xc3\xbcrich \xe2\x82\xac 5", koeln + "\r\n" + zuerich},
        {"UTF-8 then 1252", "Z\xc3\xbcrich \xe2\x82\xac 5\r\nK\xf6ln", zuerich + "\r\n" + koeln},
        {"1252 euro and UTF-8 euro", "\x80 1\n\xe2\x82\xac 2\n", QString::fromUtf8("\xe2\x82\xac 1\n\xe2\x82\xac 2\n")},
        {"BOM then a 1252 line", "\xEF\xBB\xBF" "a\r\nK\xf6ln", "a\r\n" + koeln},
        {"all UTF-8", "Z\xc3\xbcrich \xe2\x82\xac 5\r\nK\xc3\xb6ln", zuerich + "\r\n" + koeln},
        {"all 1252", "K\xf6ln\r\nM\xfcnchen", koeln + "\r\n" + QString::fromUtf8("M\xc3\xbcnchen")},
        {"UTF-16 LE stays whole", QByteArray("\xFF\xFE" "a\0\r\0\n\0\xF6\0", 10), QString::fromUtf8("a\r\n\xc3\xb6")},
    };
    for (const auto& c : cases) {
        const QString path = places.write(QStringLiteral("case.txt"), c.bytes);
        EXPECT_EQ(read_text_file(path), c.expected) << c.name;
    }
}
