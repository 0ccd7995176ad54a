/*
 * Checks how request addresses are built and which addresses count as web addresses. The encoder
 * is tested alone, then through build_request_url, whose result also goes through request_url to
 * see that QUrl keeps its bytes. The last test sorts addresses by scheme and host. The tests share
 * no state.
 */
#include "common/request_url.h"

#include <gtest/gtest.h>

namespace {

struct EncodeCase {
    QString value;
    QByteArray encoded;
};

// Text outside ASCII is escaped byte by byte from its UTF-8 form, so the single character é gives
// two escapes, %C3%A9. A space becomes %20 and not +, while a real + becomes %2B.
TEST(RequestUrl, EncodesEverythingButTheUnreservedCharacters) {
    const EncodeCase cases[] = {
        {"Night_Train_full.jpg", "Night_Train_full.jpg"},
        {"dvd-movie", "dvd-movie"},
        {"Demo", "Demo"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"", ""},
        {"p&q#1", "p%26q%231"},
        {"Romeo + Juliet", "Romeo%20%2B%20Juliet"},
        {"x&Product=Other", "x%26Product%3DOther"},
        {"100% Pure?", "100%25%20Pure%3F"},
        {"AC/DC\\Live", "AC%2FDC%5CLive"},
        {"Don't", "Don%27t"},
        {"Amélie", "Am%C3%A9lie"},
        {QString::fromUtf8("七人の侍"), "%E4%B8%83%E4%BA%BA%E3%81%AE%E4%BE%8D"},
        {"a\r\nb", "a%0D%0Ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(common::encode_query_value(c.value), c.encoded);
    }
}

TEST(RequestUrl, KeysAndBaseStayAsGivenAndTheBytesSurviveQUrl) {
    const QString url = common::build_request_url("http://127.0.0.1:8080/modules.php?name=Retrieve",
                                                  {{"&Name=", "bob"}, {"&PW=", "p&q#1"}, {"&Title=", "Tom_&_Jerry's"}});
    EXPECT_EQ(url, "http://127.0.0.1:8080/modules.php?name=Retrieve&Name=bob&PW=p%26q%231&Title=Tom_%26_Jerry%27s");
    // Catches a QUrl that decodes or re-encodes: if %26 in the Title came back as a bare &, the
    // value would be split in two.
    EXPECT_EQ(common::request_url(url).toEncoded(), url.toLatin1());
}

TEST(RequestUrl, OnlyHttpAndHttpsWithAHostAreWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com/", true},   {"HTTPS://example.com/x?y", true}, {"file:///etc/passwd", false},
        {"ftp://example.com/", false},   {"javascript:alert(1)", false},    {"http://", false},
        {"", false},                     {"example.com", false},
    };
    for (const auto& [address, web] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(common::is_web_address(QUrl(QString::fromLatin1(address))), web);
    }
}

}  // namespace
