/*
 * Checks the progress window and the progress guard by sending percentages and looking at what
 * comes out. The window tests call progress() directly on a real window whose parent plays the
 * tool window, and read its bar, caption and visibility. The guard tests put a recording sink
 * behind the guard and compare the whole list it received. In both, 0 opens a run, 100 closes it,
 * and a cancel travels back through the bool reference of a report.
 */
#include "image_tool/frm_img_progress.h"
#include "foundation/mod_languages.h"
#include "support/test_env.h"

#include <QFrame>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

using tarvex::frm_img_progress;
using tarvex::get_text;

namespace {

// Records the reports a guard sends.
struct Recorder : platform::ProgressSink {
    void progress(int percent, const QString&, bool& cancel) override {
        seen.push_back(percent);
        // Written on each report, so one below the limit sets the flag to false. With the default
        // of -1 a sink never cancels.
        cancel = cancel_at >= 0 && percent >= cancel_at;
    }
    std::vector<int> seen;
    int cancel_at = -1;
};

}  // namespace

TEST(ProgressWindow, ReportsMoveTheBarAndLockTheToolWindow) {
    testing_support::TestPlaces places;
    places.write("program/language.dat", "[English]\r\n3703=\"Progress \"\r\n");
    tarvex::language_state().current_language = QStringLiteral("English");
    ASSERT_EQ(get_text(3703), QStringLiteral("Progress "));
    QWidget tool;
    tool.show();
    frm_img_progress window(&tool);
    struct Step {
        int percent;
        int bar;  // expected width; -1: half the frame
        QString caption;
        bool tool_enabled;
        bool shown;
    };
    // Taken before the first report, as the widths expected in the table derive from it.
    const int frame = window.picProgress->width();
    const std::vector<Step> steps = {
        {0, 1, "Progress", false, true},
        {50, frame / 2, "", false, true},
        {100, frame, "Progress 100%", true, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.percent);
        bool cancel = false;
        window.progress(s.percent, QStringLiteral("Resampling"), cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(window.picInner->width(), s.bar);
        // The empty caption marks the 50 row: the entry ends in a space, so the title is "Progress
        // 50%".
        const QString expected = s.caption.isEmpty() ? get_text(3703) + QStringLiteral("50%") : s.caption;
        EXPECT_EQ(window.windowTitle(), expected);
        EXPECT_EQ(tool.isEnabled(), s.tool_enabled);
        EXPECT_EQ(window.isVisible(), s.shown);
    }
}

TEST(ProgressWindow, CancelTakesEffectAtTheNextReportAndANewStartClearsIt) {
    QWidget tool;
    frm_img_progress window(&tool);
    bool cancel = false;
    window.progress(0, QStringLiteral("Downloading Image"), cancel);
    window.progress(30, QString(), cancel);
    window.btnCancel->click();
    // The click alone leaves the caller's flag as it was; the report of 40 hands the cancel over,
    // hides the window and enables the tool again.
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(window.isVisible());
    window.progress(40, QString(), cancel);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tool.isEnabled());

    cancel = false;
    window.progress(0, QStringLiteral("Again"), cancel);
    EXPECT_FALSE(window.Cancelled);
    window.progress(40, QString(), cancel);
    EXPECT_FALSE(cancel);
    window.progress(100, QString(), cancel);
}

TEST(ProgressGuard, AlwaysEndsWithOneHundredHoweverTheWorkEnds) {
    struct Case {
        const char* name;
        std::function<void(platform::ProgressGuard&)> work;
        std::vector<int> expected;
    };
    // The guard sends the opening 0 itself. Later reports are held within 1 to 99, so report(0)
    // arrives as 1 and report(250) as 99. After finish() neither report(50) nor the destructor
    // sends anything more.
    const std::vector<Case> cases = {
        {"returns early", [](platform::ProgressGuard&) {}, {0, 100}},
        {"reports", [](platform::ProgressGuard& g) { g.report(0); g.report(50); g.report(250); }, {0, 1, 50, 99, 100}},
        {"finishes itself", [](platform::ProgressGuard& g) { g.finish(); g.report(50); }, {0, 100}},
        {"throws", [](platform::ProgressGuard&) { throw std::runtime_error("failed"); }, {0, 100}},
        {"unknown amount", [](platform::ProgressGuard& g) { g.report_unknown(); }, {0, -1, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder sink;
        // The guard lives inside the try block, so its destructor has run before the checks below,
        // also when the work throws.
        try {
            platform::ProgressGuard guard(&sink, QStringLiteral("work"));
            EXPECT_TRUE(platform::ProgressGuard::busy());
            c.work(guard);
        } catch (const std::exception&) {
        }
        EXPECT_FALSE(platform::ProgressGuard::busy());
        EXPECT_EQ(sink.seen, c.expected);
    }
}

TEST(ProgressGuard, ACancelIsKeptAndNoMoreReportsGoOut) {
    Recorder sink;
    sink.cancel_at = 40;
    platform::ProgressGuard guard(&sink, QStringLiteral("work"));
    EXPECT_FALSE(guard.report(20));
    EXPECT_TRUE(guard.report(40));
    EXPECT_TRUE(guard.report(60));
    EXPECT_TRUE(guard.cancelled());
    guard.finish();
    // The 60 is absent because the cancel at 40 stops further reports, yet the closing 100 still
    // goes out.
    EXPECT_EQ(sink.seen, (std::vector<int>{0, 20, 40, 100}));
}
