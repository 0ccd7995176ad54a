/*
 * Checks what open_web_address passes on and how failures come back. The first two tests put a
 * RecordingUrlOpener in place through UrlOpenerScope, so no browser is started. The last test uses
 * the desktop's own opener with a script named xdg-open on the path, and waits in the event loop
 * until the started process is gone.
 */
#include "common/url_opener.h"
#include "common/event_wait.h"
#include "common/recording_url_opener.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using testing_support::RecordingUrlOpener;

TEST(UrlOpener, HandsOnlyWebAddressesToTheBrowser) {
    RecordingUrlOpener recorder;
    // Declared after the recorder so that it is destroyed first and never outlives the opener it
    // refers to.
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
        // Clears the address of the previous row, so that the count below belongs to this row
        // alone.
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
    // The recorder notes an address before it answers, so this entry proves that the false came
    // from the opener and not from the check of the address.
    EXPECT_EQ(recorder.opened.size(), 1);
}

// The desktop's own opener hands the address to xdg-open, as a desktop runs
// it, and reports when xdg-open gives up (no browser found), not only when it
// could not be started. A stand-in xdg-open on the path plays the desktop.
TEST(UrlOpener, TheDesktopsHandlerThatFindsNoBrowserIsReported) {
    testing_support::TestPlaces places;
    // The destructor puts PATH back even when a failed assertion leaves the test early.
    struct PathScope {
        QByteArray before = qgetenv("PATH");
        ~PathScope() { qputenv("PATH", before); }
    } path_scope;
    const QString bin = places.root() + "/bin";
    // With this folder as the whole path, an xdg-open installed on the machine cannot be found.
    // The script still runs, as it names /bin/sh in full.
    qputenv("PATH", bin.toLocal8Bit());
    const QString handed = places.root() + "/handed.txt";
    const struct {
        const char* name;
        int exit_code;
        bool reported;
    } cases[] = {{"a browser opens", 0, false}, {"no browser found", 3, true}, {"the action failed", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the file left by the previous row could pass for this row's address.
        QFile::remove(handed);
        // printf adds no line break, so the file can be compared with the address byte for byte.
        places.write("bin/xdg-open", QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                                         .arg(handed)
                                         .arg(c.exit_code)
                                         .toUtf8());
        QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QStringList reasons;
        // True in each row, even where the handler fails: the address was handed on, and the
        // failure comes later through the callback.
        EXPECT_TRUE(common::open_web_address("https://example.com/a%20b?x=1",
                                             [&reasons](const QString& why) { reasons << why; }));
        // The handler has ended once no watched process is left.
        ASSERT_TRUE(testing_support::run_until([] {
            return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
        }));
        EXPECT_EQ(testing_support::read_all(handed), "https://example.com/a%20b?x=1");
        EXPECT_EQ(reasons.size(), c.reported ? 1 : 0) << reasons.join('|').toStdString();
        if (c.reported) {
            EXPECT_TRUE(reasons[0].contains(QString::number(c.exit_code)));
        }
    }
}

}  // namespace
