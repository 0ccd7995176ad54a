/*
 * Drives the image tool's Open URL command, and the loader behind it, against a local stub server.
 * A test sets the stub's scenario, queues the answers the dialogs will need, triggers the menu
 * item and runs the event loop until a picture or an error arrives. Afterwards the document, the
 * progress window, the busy flag and the number of questions asked show whether the tool is back
 * in its idle state. Answers have to be queued before the trigger, because the command asks for
 * the address itself.
 */
#include "common/event_wait.h"
#include "common/request_url.h"
#include "image_tool/frm_img_progress.h"
#include "image_tool/frm_imgtool.h"
#include "image_tool/image_url_loader.h"
#include "foundation/mod_languages.h"
#include "support/print_world.h"
#include "support/screenshot.h"
#include "support/test_env.h"
#include "support/vendor_stub.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvex;
using testing_support::VendorStub;

namespace {

// Gives each test a fresh tool window, while the stub server is one shared instance whose scenario
// has to be reset.
class OpenUrl : public print_testing::DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        ASSERT_TRUE(stub.started()) << stub.start_error().toStdString();
        // An empty scenario clears whatever an earlier test set on the shared server.
        ASSERT_TRUE(stub.set_scenario(""));
        window = new frm_imgtool();
        window->show();
    }
    void TearDown() override {
        stub.set_scenario("");
        // Deleted before the base class takes down what it set up. The QPointer turns null if the
        // window is already gone, and deleting null does nothing.
        delete window.data();
        DispatcherTest::TearDown();
    }
    QString cover_url(const QString& title) const {
        return common::build_request_url(stub.retrieve_url(), {{"&Name=", "Demo"}, {"&PW=", ""}, {"&Type=", "dvd-movie"},
                                                               {"&Title=", title}});
    }
    // Opens `address` and waits until a picture arrived or an error was shown.
    void open(const QString& address, bool expect_error) {
        dialogs.script.answer_input(address);
        if (expect_error) dialogs.script.answer_message(platform::Answer::ok);
        // The address prompt brings the count to asked + 1, so only a further question, the error
        // message, exceeds that. The wait therefore ends on either outcome, or at the time limit.
        const size_t asked = dialogs.script.questions().size();
        window->mnu_open_url->trigger();
        testing_support::run_until([&] {
            return !window->document.empty() || dialogs.script.questions().size() > asked + 1;
        }, 20000);
        QCoreApplication::processEvents();
    }
    // Needs at least one question on record; after open() the address prompt is one.
    QString last_text() const { return dialogs.script.questions().back().text; }

    VendorStub& stub = VendorStub::instance();
    QPointer<frm_imgtool> window;
};

}  // namespace

// Besides the picture itself, checks that it counts as modified under no file name, and that the
// window is usable again once the download ends.
TEST_F(OpenUrl, APictureFromTheWebBecomesOneUnsavedStep) {
    open(cover_url(QStringLiteral("Romeo_+_Juliet_full.jpg")), false);
    ASSERT_FALSE(window->document.empty()) << last_text().toStdString();
    EXPECT_EQ(window->document.undo_name(0), QStringLiteral("Open URL"));
    EXPECT_TRUE(window->document.file_name().isEmpty());
    EXPECT_EQ(window->document.type(), platform::ImageType::other) << "Save asks for a name";
    EXPECT_TRUE(window->document.modified());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->progress_window->isVisible());
    EXPECT_FALSE(frm_imgtool::busy());
}

// The server announces the picture's length: the download shows how far it is.
TEST_F(OpenUrl, ADownloadOfKnownLengthReportsItsPercentage) {
    // Keeps the percentages in the order they arrive and leaves the bool untouched. Declared
    // before the loader, so it outlives the loader that reports to it.
    struct Recorder : platform::ProgressSink {
        void progress(int percent, const QString&, bool&) override { seen.push_back(percent); }
        std::vector<int> seen;
    } sink;
    ImageUrlLoader loader;
    bool finished = false;
    QObject::connect(&loader, &ImageUrlLoader::finished, [&](const ImageUrlResult& r) {
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        finished = true;
    });
    loader.start(cover_url(QStringLiteral("Romeo_+_Juliet_full.jpg")), &sink);
    ASSERT_TRUE(testing_support::run_until([&] { return finished; }, 20000));
    // With fewer than three reports the loop below would have nothing between the first and the
    // last to check.
    ASSERT_GE(sink.seen.size(), 3u);
    EXPECT_EQ(sink.seen.front(), 0);
    EXPECT_EQ(sink.seen.back(), 100);
    // Skips the first report, 0, and the last, 100; those between must be from 0 to 99.
    for (size_t i = 1; i + 1 < sink.seen.size(); ++i) {
        EXPECT_GE(sink.seen[i], 0) << "a known length gives a percentage";
        EXPECT_LT(sink.seen[i], 100);
    }
}

TEST_F(OpenUrl, FailuresAreReportedAndTheWindowIsFreedAgain) {
    struct Case {
        const char* name;
        const char* scenario;
        QString address;
    };
    // The failures range from a missing page, a broken or endless transfer and data that is no
    // picture to file addresses, typed directly or reached by a redirect.
    const std::vector<Case> cases = {
        {"404", "", stub.base_url() + QStringLiteral("/no/such/picture.jpg")},
        {"cut", "cover = cut\n", cover_url(QStringLiteral("Romeo_+_Juliet_full.jpg"))},
        {"not a picture", "cover = text hello\n", cover_url(QStringLiteral("Romeo_+_Juliet_full.jpg"))},
        {"endless", "cover = endless\n", cover_url(QStringLiteral("Romeo_+_Juliet_full.jpg"))},
        {"file address", "", QStringLiteral("file:///etc/passwd")},
        {"redirect to a file address", "", cover_url(QStringLiteral("redirect_x.jpg"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(stub.set_scenario(c.scenario));
        open(c.address, true);
        // Also needed by the next round: open() stops waiting as soon as the document holds a
        // picture, so one left over would end its wait early.
        EXPECT_TRUE(window->document.empty());
        EXPECT_TRUE(last_text().startsWith(QStringLiteral("Error: "))) << last_text().toStdString();
        EXPECT_TRUE(last_text().endsWith(QStringLiteral("Source: Open URL")));
        EXPECT_TRUE(window->isEnabled());
        EXPECT_FALSE(window->progress_window->isVisible());
        EXPECT_FALSE(frm_imgtool::busy());
    }
    // No dialog came up beyond those the cases had queued an answer for.
    EXPECT_EQ(dialogs.script.unscripted(), 0);
}

// A server that takes the request and then sends nothing: Cancel in the
// progress window ends the download at once and nothing more is said, though
// the server would only answer long after the transfer's own time-outs.
TEST_F(OpenUrl, CancelStopsAStalledDownloadAtOnceAndSaysNothing) {
    places.write("program/language.dat", testing_support::read_all(testing_support::source_dir() + "/data/language.dat"));
    // Without a scenario the title stalls by itself.
    for (const auto& [scenario, title, language] :
         {std::tuple{"cover = stall 90\n", "Romeo_+_Juliet_full.jpg", "English"},
          std::tuple{"", "stall_Cover.jpg", "Deutsch"}}) {
        SCOPED_TRACE(scenario);
        language_state().current_language = QLatin1String(language);
        ASSERT_TRUE(stub.set_scenario(scenario));
        // Without this the second round would find the first round's request in the log and click
        // Cancel too early.
        stub.clear_request_log();
        dialogs.script.answer_input(cover_url(QLatin1String(title)));
        const size_t asked = dialogs.script.questions().size();
        window->mnu_open_url->trigger();
        frm_img_progress* progress = window->progress_window;
        // Once the request is logged the transfer is under way, so Cancel meets a stalled download
        // and not one still to be sent.
        ASSERT_TRUE(testing_support::run_until([&] { return !stub.request_log().isEmpty(); }, 10000));
        ASSERT_TRUE(progress->isVisible());
        ASSERT_FALSE(window->isEnabled());
        testing_support::keep_screenshot(progress, QStringLiteral("image_tool_download_stalled_%1").arg(language));
        QTest::mouseClick(progress->btnCancel, Qt::LeftButton);
        // The limit here is far shorter than the one for a normal download: Cancel has to end the
        // transfer without waiting for the server.
        EXPECT_TRUE(testing_support::run_until([&] { return !frm_imgtool::busy(); }, 5000))
            << "Cancel did not stop the download";
        QCoreApplication::processEvents();
        EXPECT_FALSE(progress->isVisible());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(window->document.empty());
        EXPECT_EQ(dialogs.script.questions().size(), asked + 1) << "only the address was asked; nothing was said";
        // A second click on a hidden window changes nothing.
        QTest::mouseClick(progress->btnCancel, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.script.questions().size(), asked + 1);
    }
    EXPECT_EQ(dialogs.script.unscripted(), 0);
}

TEST_F(OpenUrl, AnEmptyAnswerDoesNothing) {
    dialogs.script.answer_input(QString());
    window->mnu_open_url->trigger();
    QCoreApplication::processEvents();
    // The prompt is the only question: an empty address counts as backing out, with no error
    // message.
    EXPECT_EQ(dialogs.script.questions().size(), 1u);
    EXPECT_EQ(dialogs.script.questions().front().text, QStringLiteral("Enter URL to open:"));
    EXPECT_TRUE(window->document.empty());
    EXPECT_FALSE(frm_imgtool::busy());
}
