#include "common/url_opener.h"
#include "common/recording_url_opener.h"

#include <gtest/gtest.h>

namespace {

using testing_support::RecordingUrlOpener;

TEST(UrlOpener, HandsOnlyWebAddressesToTheBrowser) {
    RecordingUrlOpener recorder;
    common::UrlOpenerScope scope(recorder);
    const std::pair<const char*, bool> cases[] = {
        {"http://www.example.com/search.php?terms=Night%20Train&group=dvd", true},
        {"https://example.com/", true},
        {"file:///etc/passwd", false},
        {"ftp://example.com/", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& [address, opened] : cases) {
        SCOPED_TRACE(address);
        recorder.opened.clear();
        EXPECT_EQ(common::open_web_address(QString::fromLatin1(address)), opened);
        if (opened) {
            ASSERT_EQ(recorder.opened.size(), 1);
            EXPECT_EQ(recorder.opened.front().toEncoded(), QByteArray(address));
        } else {
            EXPECT_TRUE(recorder.opened.isEmpty());
        }
    }
}

TEST(UrlOpener, ABrowserThatDidNotStartIsReported) {
    RecordingUrlOpener recorder;
    recorder.answer = false;
    common::UrlOpenerScope scope(recorder);
    EXPECT_FALSE(common::open_web_address("http://example.com/"));
    EXPECT_EQ(recorder.opened.size(), 1);
}

}  // namespace
