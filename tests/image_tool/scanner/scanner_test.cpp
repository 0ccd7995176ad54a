/*
 * Runs scans against SANE's test backend, first through the scanner functions and then through the
 * tool window's menu. Requests built by fresh() put the backend into a known state, and the
 * results are checked for format, corner colours, progress and error text. The test of device
 * statuses and cancelling runs those scans in a forked child, which sends a flat record back
 * through a pipe. The window test replaces the scanner dialogs with a scripted one that hands out
 * a prepared request.
 */
#include "image_tool/frm_img_progress.h"
#include "image_tool/frm_imgtool.h"
#include "image_tool/sane_scanner.h"
#include "image_tool/scanner_addon.h"
#include "platform/dialogs_scripted.h"
#include "support/print_world.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvex;

namespace {

// SANE sees only its test backend, through the fixture's dll.conf.
void use_test_backend() { qputenv("SANE_CONFIG_DIR", TARVEX_SANE_CONFIG_DIR); }

const QString device = QStringLiteral("test:0");

struct Counting : platform::ProgressSink {
    void progress(int percent, const QString&, bool& cancel) override {
        seen.push_back(percent);
        // Asks to stop only strictly between 0 and 100, so neither the opening nor the closing
        // report triggers it.
        if (percent > 0 && percent < 100 && cancel_in_between) cancel = true;
    }
    std::vector<int> seen;
    bool cancel_in_between = false;
};

using Options = std::vector<std::pair<QString, QString>>;

// The test backend keeps its settings between scans, so every request starts
// from its defaults and then sets what the case needs.
ScanRequest fresh(const QString& mode, const Options& options) {
    // An option can stand in the list twice: for a case with depth 1 the list holds depth 8 and,
    // further on, depth 1. The case's value has to come later to take effect.
    ScanRequest r{mode, 50, {{"read-return-value", "Default"}, {"depth", "8"}, {"hand-scanner", "false"}}};
    // Without this a colour scan that follows a three-pass case would still run in three passes.
    if (mode == QLatin1String("Color")) r.options.push_back({"three-pass", "false"});
    r.options.insert(r.options.end(), options.begin(), options.end());
    return r;
}

}  // namespace

TEST(Scanning, TheTestDeviceIsListedWithItsChoices) {
    use_test_backend();
    QString error;
    const auto devices = scanner_devices(&error);
    ASSERT_FALSE(devices.empty()) << error.toStdString();
    EXPECT_EQ(devices.front().name, device);
    // A device of another backend here would mean that the configuration folder was not picked up.
    for (const auto& d : devices) EXPECT_TRUE(d.name.startsWith(QStringLiteral("test:"))) << d.name.toStdString();
    ScannerChoices choices;
    ASSERT_TRUE(scanner_choices(device, choices, &error)) << error.toStdString();
    EXPECT_TRUE(choices.modes.contains(QStringLiteral("Gray")));
    EXPECT_TRUE(choices.modes.contains(QStringLiteral("Color")));
    EXPECT_FALSE(choices.resolutions.empty());
    EXPECT_EQ(choices.resolutions.front(), 50);
}

TEST(Scanning, EveryKindOfFrameBecomesAPicture) {
    use_test_backend();
    struct Case {
        const char* name;
        QString mode;
        Options options;
        // The format expected of the finished picture, not of the frame: gray of 1, 8 or 16 bits
        // ends as 8-bit gray, and colour of 8 or 16 bits as RGB888.
        QImage::Format format;
        QRgb corner;
    };
    const QString black = QStringLiteral("Solid black");
    const QString white = QStringLiteral("Solid white");
    // In SANE's one-bit gray a set bit means black, the reverse of 8-bit samples, so depth 1 is
    // tried with both black and white to catch an inverted picture.
    const std::vector<Case> cases = {
        {"gray 8", "Gray", {{"test-picture", black}}, QImage::Format_Grayscale8, qRgb(0, 0, 0)},
        {"gray 8 white", "Gray", {{"test-picture", white}}, QImage::Format_Grayscale8, qRgb(255, 255, 255)},
        {"gray 1 black", "Gray", {{"depth", "1"}, {"test-picture", black}}, QImage::Format_Grayscale8, qRgb(0, 0, 0)},
        {"gray 1 white", "Gray", {{"depth", "1"}, {"test-picture", white}}, QImage::Format_Grayscale8, qRgb(255, 255, 255)},
        {"gray 16", "Gray", {{"depth", "16"}, {"test-picture", white}}, QImage::Format_Grayscale8, qRgb(255, 255, 255)},
        {"colour 8", "Color", {{"test-picture", white}}, QImage::Format_RGB888, qRgb(255, 255, 255)},
        {"colour 16", "Color", {{"depth", "16"}, {"test-picture", white}}, QImage::Format_RGB888, qRgb(255, 255, 255)},
        {"three-pass", "Color", {{"three-pass", "true"}, {"test-picture", white}}, QImage::Format_RGB888,
         qRgb(255, 255, 255)},
        {"three-pass 16", "Color", {{"three-pass", "true"}, {"depth", "16"}, {"test-picture", white}},
         QImage::Format_RGB888, qRgb(255, 255, 255)},
        {"hand scanner", "Gray", {{"hand-scanner", "true"}, {"test-picture", black}}, QImage::Format_Grayscale8,
         qRgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counting progress;
        const ScanResult r = scan(device, fresh(c.mode, c.options), &progress);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.image.format(), c.format);
        EXPECT_GT(r.image.width(), 100);
        EXPECT_GT(r.image.height(), 100);
        EXPECT_EQ(r.image.pixel(0, 0), c.corner);
        // The far corner depends on the last row and column having arrived; the first pixel alone
        // would also pass for a scan cut short.
        EXPECT_EQ(r.image.pixel(r.image.width() - 1, r.image.height() - 1), c.corner);
        // An assertion, because front() and back() below are undefined on an empty vector.
        ASSERT_GE(progress.seen.size(), 2u);
        EXPECT_EQ(progress.seen.front(), 0);
        EXPECT_EQ(progress.seen.back(), 100);
    }
}

TEST(Scanning, TheColourPatternKeepsItsChannelsApart) {
    use_test_backend();
    // The same pattern in one pass and in three must come out the same.
    const Options pattern = {{"test-picture", "Color pattern"}};
    Options three = pattern;
    // fresh() puts its own "three-pass" of false ahead of these options, so this true still comes
    // after it.
    three.insert(three.begin(), {"three-pass", "true"});
    const ScanResult one = scan(device, fresh("Color", pattern), nullptr);
    const ScanResult passes = scan(device, fresh("Color", three), nullptr);
    ASSERT_TRUE(one.ok()) << one.error.toStdString();
    ASSERT_TRUE(passes.ok()) << passes.error.toStdString();
    EXPECT_EQ(one.image, passes.image);
    QSet<QRgb> colours;
    // Two blank pictures would also be equal, so the middle row must show at least three different
    // colours.
    for (int x = 0; x < one.image.width(); ++x) colours.insert(one.image.pixel(x, one.image.height() / 2));
    EXPECT_GE(colours.size(), 3);
}

namespace {

// What a scan in a child process reports back.
struct EarlyEnd {
    bool answered = false;
    bool ok = false;
    bool cancelled = false;
    int last_progress = -1;
    char error[512] = {};
};

// A scan that ends early, run in a child process. The test backend ends its
// reader thread with an asynchronous cancel, and now and then that lands while
// the thread is inside malloc: the backend's cancel then waits for ever (about
// one scan in fifty here). That is the backend's fault, not the scan's, so a
// child that hangs is killed and the scan tried again.
EarlyEnd scan_ending_early(const ScanRequest& request, bool cancel_in_between) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0) return {};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe_fds[0]);
            Counting progress;
            progress.cancel_in_between = cancel_in_between;
            const ScanResult r = scan(device, request, &progress);
            EarlyEnd end{true, r.ok(), r.cancelled, progress.seen.empty() ? -1 : progress.seen.back(), {}};
            // Cuts a long message to 511 bytes and always ends it with a null, so the parent can
            // read it as a string.
            qstrncpy(end.error, r.error.toUtf8().constData(), sizeof end.error);
            // The record goes out in one write, matching the parent's single read. The child then
            // leaves through _exit, so that it does not go on with the remaining tests or run the
            // exit handlers inherited from the parent.
            const bool written = ::write(pipe_fds[1], &end, sizeof end) == sizeof end;
            ::_exit(written ? 0 : 1);
        }
        ::close(pipe_fds[1]);
        EarlyEnd end;
        pollfd readable{pipe_fds[0], POLLIN, 0};
        // Waits up to five seconds. A child that dies without writing closes the pipe: poll
        // returns 1, read returns 0 bytes, and the attempt counts as unanswered. This needs the
        // parent's own write end closed first, or the hang-up would not be seen.
        const bool answered = child > 0 && ::poll(&readable, 1, 5000) == 1 &&
                              ::read(pipe_fds[0], &end, sizeof end) == sizeof end;
        ::close(pipe_fds[0]);
        // After a failed fork child is -1, and kill(-1) would signal every process this user may
        // reach.
        if (child > 0) {
            // Must come before waitpid, which would otherwise block for as long as the child
            // hangs.
            if (!answered) ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (answered) return end;
    }
    return {};
}

}  // namespace

TEST(Scanning, DeviceStatusesBecomeMessagesAndCancelIsSilent) {
    use_test_backend();
    const std::vector<std::pair<const char*, QString>> statuses = {
        {"SANE_STATUS_JAMMED", QStringLiteral("jammed")},
        {"SANE_STATUS_NO_DOCS", QStringLiteral("out of documents")},
        {"SANE_STATUS_COVER_OPEN", QStringLiteral("cover")},
        {"SANE_STATUS_IO_ERROR", QStringLiteral("I/O")},
    };
    for (const auto& [status, words] : statuses) {
        SCOPED_TRACE(status);
        // The name of the status is itself the option's value: it tells the backend what its read
        // call is to return.
        const EarlyEnd r = scan_ending_early(fresh("Gray", {{"read-return-value", QString::fromLatin1(status)}}), false);
        ASSERT_TRUE(r.answered) << "the scan hung three times";
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.cancelled);
        EXPECT_TRUE(QString::fromUtf8(r.error).contains(words, Qt::CaseInsensitive)) << r.error;
        EXPECT_EQ(r.last_progress, 100);
    }
    const EarlyEnd stopped = scan_ending_early(fresh("Gray", {}), true);
    ASSERT_TRUE(stopped.answered) << "the scan hung three times";
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.cancelled);
    // A cancel leaves the error empty although ok is false, so a caller has to look at cancelled
    // to tell it from a failure.
    EXPECT_EQ(stopped.error[0], '\0');
    EXPECT_EQ(stopped.last_progress, 100);

    // Built without fresh(), so the unknown option is the only one in the request.
    const ScanResult unknown = scan(device, {"Gray", 50, {{"no-such-option", "1"}}}, nullptr);
    EXPECT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.error.contains(QStringLiteral("no-such-option")));
}

namespace {

class ScriptedScanner : public ScannerUi {
public:
    std::optional<QString> choose_device(const std::vector<ScannerDevice>& devices, const QString&, QWidget*) override {
        listed = int(devices.size());
        // Takes the last device, which differs from the first one in the list, so the test can
        // tell that the choice was stored. The list must not be empty.
        return devices.back().name;
    }
    std::optional<ScanRequest> choose_options(const ScannerChoices&, QWidget*) override { return request; }
    // Left empty it plays an options dialog that the user cancelled.
    std::optional<ScanRequest> request;
    int listed = 0;
};

class ImageToolScanning : public print_testing::DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        use_test_backend();
        window = new frm_imgtool();
        window->show();
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down. If it has already been deleted,
        // the QPointer gives null and the delete does nothing.
        delete window.data();
        DispatcherTest::TearDown();
    }
    ScriptedScanner ui;
    // Declared after ui because it is built from it: members are destroyed in reverse order, so
    // the scope ends while ui still exists.
    ScannerUiScope ui_installed{ui};
    QPointer<frm_imgtool> window;
};

}  // namespace

TEST_F(ImageToolScanning, AcquireLoadsTheScanAsOneStepAndUnlocksTheWindow) {
    ui.request = fresh("Color", {{"test-picture", "Solid white"}});
    window->mnu_acquire->trigger();
    ASSERT_FALSE(window->document.empty());
    EXPECT_EQ(window->document.undo_name(0), QStringLiteral("Acquire"));
    EXPECT_TRUE(window->document.modified()) << "a scan is in no file yet";
    EXPECT_TRUE(window->document.file_name().isEmpty());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->progress_window->isVisible());

    window->mnu_select_twain->trigger();
    EXPECT_GE(ui.listed, 1);
    EXPECT_EQ(chosen_scanner(), QStringLiteral("test:1"));

    ui.request = fresh("Gray", {{"read-return-value", "SANE_STATUS_JAMMED"}});
    // The answer is queued first because trigger() returns only after the message has been asked.
    dialogs.script.answer_message(platform::Answer::ok);
    window->mnu_acquire->trigger();
    ASSERT_FALSE(dialogs.script.questions().empty());
    EXPECT_TRUE(dialogs.script.questions().back().text.endsWith(QStringLiteral("Source: Scanner")));
    EXPECT_EQ(window->document.undo_count(), 1) << "the failed scan changed nothing";
    EXPECT_TRUE(window->isEnabled());

    ui.request.reset();  // the options dialog cancelled
    // Counted beforehand, since the jammed scan has left its question in the list; a cancelled
    // dialog must add neither a question nor an undo step.
    const size_t asked = dialogs.script.questions().size();
    window->mnu_acquire->trigger();
    EXPECT_EQ(dialogs.script.questions().size(), asked);
    EXPECT_EQ(window->document.undo_count(), 1);
}
