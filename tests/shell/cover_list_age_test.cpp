/*
 * Checks which step the age of the cover list in days leads to, and that stored update times read
 * back as the same moment. The decision gets the present as an argument, so the cases do not
 * depend on the clock, and their dates are made by the same last_update_text that the read-back
 * test covers.
 */
#include "shell/cover_list_age.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// At ten in the morning, 23:59 of the day before is about ten hours back, yet must count as one
// day.
const QDateTime now(QDate(2026, 12, 13), QTime(10, 0));

QString days_ago(int days) { return last_update_text(now.addDays(-days)); }

}  // namespace

TEST(CoverListAge, Decisions) {
    const struct {
        const char* name;
        QString last_update;
        int frequency;
        bool silent;
        bool present;
        AgeDecision expected;
    } cases[] = {
        {"no date", "", 30, false, false, {AgeAction::nothing, 0}},
        {"not a date", "soon", 30, false, false, {AgeAction::nothing, 0}},
        {"as old as the frequency", days_ago(30), 30, false, true, {AgeAction::ask, 30}},
        {"a day younger", days_ago(29), 30, false, true, {AgeAction::complete, 29}},
        {"frequency 0 never asks", days_ago(400), 0, false, true, {AgeAction::complete, 400}},
        {"negative frequency counts as 0", days_ago(400), -5, false, true, {AgeAction::complete, 400}},
        {"silent, a day old", days_ago(1), 30, true, true, {AgeAction::request_quiet, 1}},
        {"silent, today", days_ago(0), 30, true, true, {AgeAction::complete, 0}},
        {"no list", days_ago(1), 30, false, false, {AgeAction::request_missing, 1}},
        {"old and no list asks first", days_ago(31), 30, false, false, {AgeAction::ask, 31}},
        // Whole calendar days: late yesterday is one day ago.
        {"calendar days", last_update_text(QDateTime(QDate(2026, 12, 12), QTime(23, 59))), 1, false, true,
         {AgeAction::ask, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decide_cover_list_age(c.last_update, c.frequency, c.silent, c.present, now), c.expected) << c.name;
}

TEST(CoverListAge, DatesReadBack) {
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(read_last_update(last_update_text(when)), when);
    // Short forms of older settings files.
    EXPECT_EQ(read_last_update("3/4/2026 5:06:07 AM"), when);
    // With points the day comes first, with slashes the month: 4.3.2026 and 3/4/2026 are the same
    // day.
    EXPECT_EQ(read_last_update("4.3.2026 05:06:07"), when);
    EXPECT_EQ(read_last_update("3/4/2026")->date(), when.date());
    EXPECT_FALSE(read_last_update("yesterday"));
    // Blanks alone give no date.
    EXPECT_FALSE(read_last_update("  "));
}
