// Usage statistics: counting, the report of ten pending events to the
// stand-in's statistics page, and what its answer does to the counters.
#include "common/event_wait.h"
#include "online/mod_stats.h"
#include "online/online_fixture.h"
#include "online/stats_report.h"

#include <climits>

using namespace tarvex;
using online_testing::OnlineTest;
using testing_support::run_until;

namespace {

const QString stats_path = QStringLiteral("/modules.php?name=Print_Stats&op=update");

class Statistics : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // asked about here. Going on regardless would use the online services after a failed
        // start.
        if (HasFatalFailure()) return;
        // The reporter is given the address of the fixture's own timer, so the interval set on the
        // next line applies to it. Both happen before a test records its first event.
        reporter().use_timer(&fast);
        fast.setInterval(10);  // the answer is watched for as the window's timer does, only sooner
    }
    StatsReporter& reporter() { return online->statistics(); }
    // Events go in through the general services call, as the rest of the program sends them, not
    // straight to the reporter. The check for a due report runs inside that call, so
    // report_in_flight() can be asked right after it.
    void record(const char* event, int times) {
        for (int i = 0; i < times; ++i) online_services().record_stat(QLatin1String(event));
    }
    // True means only that no report is out any more. It is equally true after an error page, and
    // at once if nothing was sent, so tests look at the counters and the request log afterwards.
    bool answered() {
        return run_until([this] { return !reporter().report_in_flight(); });
    }
    QByteArrayList stats_requests() const {
        QByteArrayList found;
        for (const QByteArray& line : stub.request_log())
            if (line.contains("name=Print_Stats")) found << line;
        return found;
    }
    static QByteArray request(const char* query) { return "GET " + stats_path.toUtf8() + query; }

    QTimer fast;
};

}  // namespace

TEST(StatCounting, EventsCountByExactNameAndStopAtTheLargestValue) {
    ProgramSettings& s = program_settings();
    s.total_stats.Uploads = INT_MAX;
    for (const char* event : {"upload_success", "upload_failure", "Upload_Success", "bogus", "sent_to_printer"})
        count_total_stat(QLatin1String(event));
    EXPECT_EQ(s.total_stats.Uploads, INT_MAX);
    EXPECT_EQ(s.total_stats.Uploads_failed, 1);
    EXPECT_EQ(s.total_stats.Sent_To_Printer, 1);
    // The parts are INT_MAX + 1 + 1, which no int can hold; the expected value is widened to
    // qint64 before the 2 is added.
    EXPECT_EQ(stat_sum(s.total_stats), qint64(INT_MAX) + 2) << "the sum does not overflow";
    EXPECT_EQ(s.stats, StatCounters{}) << "only the totals";
}

TEST(StatCounting, AReportTakesOnlyWhatItCarriedOffThePendingCounters) {
    StatCounters pending{1, 0, 0, 0, 7, 4, 12};
    // Field by field: 7 pending less 5 reported leaves 2, 12 less 12 leaves 0, and 4 less 6 stops
    // at 0 instead of going negative.
    subtract_reported(pending, StatCounters{1, 0, 0, 0, 5, 6, 12});
    EXPECT_EQ(pending, (StatCounters{0, 0, 0, 0, 2, 0, 0}));
}

TEST(StatRequest, TheAccountIsNamedOnlyWhenAskedForAndAlwaysEncoded) {
    // Only the text of the address is compared, so nothing has to listen on this port. The
    // variable is removed at the end so that later tests do not inherit it.
    qputenv("ORLENDA_WEB_HOST", "127.0.0.1:9");
    struct Case {
        bool personalized;
        const char* user;
        const char* db_user;
    } cases[] = {
        {false, "alice", "anonymous"},
        {true, "alice", "alice"},
        {true, "", "anonymous"},
        {true, "a&d_s=9 b", "a%26d_s%3D9%20b"},
    };
    // Each counter has its own value, so two fields swapped in the query would show.
    const StatCounters pending{1, 2, 3, 4, 5, 6, 70};
    for (const Case& c : cases) {
        ProgramSettings s;
        s.Personalized_Stats = c.personalized;
        s.UserName = QString::fromUtf8(c.user);
        EXPECT_EQ(stats_request_url(pending, s),
                  QStringLiteral("http://127.0.0.1:9/modules.php?name=Print_Stats&op=update&db_user=%1"
                                 "&d_s=1&d_f=2&cl_s=3&cl_f=4&u_s=5&u_f=6&pntd=70")
                      .arg(QLatin1String(c.db_user)))
            << c.user;
    }
    qunsetenv("ORLENDA_WEB_HOST");
}

TEST_F(Statistics, TheTenthPendingEventSendsOneReportAndTheEmptyAnswerClearsIt) {
    record("upload_success", 3);
    record("upload_failure", 2);
    record("sent_to_printer", 4);
    EXPECT_FALSE(reporter().report_in_flight()) << "nine events send nothing";
    // The tenth event, 3 + 2 + 5, reaches the limit, and the report counts as in flight before
    // record() returns.
    record("sent_to_printer", 1);
    // A run that ends before its event loop turns again (a print from the
    // command line) starts no transfer at all; the counters stay pending.
    EXPECT_TRUE(reporter().report_in_flight());
    EXPECT_FALSE(reporter().fetcher().busy());
    ASSERT_TRUE(answered());
    EXPECT_EQ(stats_requests(), QByteArrayList{request("&db_user=anonymous&d_s=0&d_f=0&cl_s=0&cl_f=0&u_s=3&u_f=2&pntd=5")});
    const ProgramSettings& s = program_settings();
    EXPECT_EQ(s.stats, StatCounters{});
    // The answer empties only the pending counters; the totals keep all ten events.
    EXPECT_EQ(s.total_stats, (StatCounters{0, 0, 0, 0, 3, 2, 5}));
}

TEST_F(Statistics, EventsDuringTheFlightStayPendingAndGoWithTheNextReport) {
    ASSERT_TRUE(stub.set_scenario("stats = stall 1\n"));
    record("sent_to_printer", 10);
    ASSERT_TRUE(reporter().report_in_flight());
    record("upload_success", 3);  // no second report while one is out
    ASSERT_TRUE(answered());
    EXPECT_EQ(stats_requests().size(), 1);
    // Thirteen events were pending when the answer came. The report had carried the first ten, so
    // exactly the three later uploads remain.
    EXPECT_EQ(program_settings().stats, (StatCounters{0, 0, 0, 0, 3, 0, 0}));

    ASSERT_TRUE(stub.set_scenario(""));
    // The 3 left over and these 7 make ten again, so the second report starts here and carries
    // both kinds.
    record("upload_failure", 7);
    ASSERT_TRUE(answered());
    EXPECT_EQ(stats_requests().value(1), request("&db_user=anonymous&d_s=0&d_f=0&cl_s=0&cl_f=0&u_s=3&u_f=7&pntd=0"));
    EXPECT_EQ(program_settings().stats, StatCounters{});
}

TEST_F(Statistics, AnErrorPageOrNoServerKeepsTheCountersForTheNextEvent) {
    for (const QByteArray& scenario : {QByteArray("stats = 500\n"), QByteArray("stats = text thanks\n")}) {
        SCOPED_TRACE(scenario.toStdString());
        // The pass before leaves 11 events pending. Without this reset the next one would report
        // at its first event, and without the cleared log value(1) would not be this pass's second
        // request.
        program_settings().stats = {};
        stub.clear_request_log();
        ASSERT_TRUE(stub.set_scenario(scenario));
        record("sent_to_printer", 10);
        ASSERT_TRUE(answered());
        EXPECT_EQ(program_settings().stats.Sent_To_Printer, 10);
        EXPECT_EQ(stats_requests().size(), 1) << "no second report until another event";
        // The ten kept events are still at the limit, so a single further event is enough to try
        // again, now with 11.
        record("sent_to_printer", 1);
        ASSERT_TRUE(answered());
        EXPECT_EQ(stats_requests().value(1), request("&db_user=anonymous&d_s=0&d_f=0&cl_s=0&cl_f=0&u_s=0&u_f=0&pntd=11"));
    }
    // The last pass left 11 events pending. One more is tried against a port where nobody listens,
    // and all 12 must survive.
    qputenv("ORLENDA_WEB_HOST", ("127.0.0.1:" + QString::number(testing_support::closed_port())).toUtf8());
    record("sent_to_printer", 1);
    ASSERT_TRUE(answered());
    EXPECT_EQ(program_settings().stats.Sent_To_Printer, 12);
}

TEST_F(Statistics, NoStatisticsCountsTheTotalsAndNeverReports) {
    program_settings().No_Statistics = true;
    // Far more than ten events, so a report would have been due if these had been counted as
    // pending.
    record("upload_success", 25);
    EXPECT_FALSE(reporter().report_in_flight());
    EXPECT_EQ(program_settings().total_stats.Uploads, 25);
    EXPECT_EQ(program_settings().stats, StatCounters{});
    EXPECT_TRUE(stats_requests().isEmpty());
}
