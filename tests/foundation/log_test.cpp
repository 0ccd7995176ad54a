#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/diagnostics.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tarvex;
using testing_support::TestPlaces;

namespace {

// A fresh run at the given logging level (a test may make one per case).
struct LogRun {
    explicit LogRun(int level) {
        reset_log();
        log_state().logging_level = [level] { return level; };
    }
    ~LogRun() { platform::set_diagnostic_sink(nullptr); }
};

QString logs_txt(const TestPlaces& places) { return places.program_dir() + "/logs.txt"; }

}  // namespace

TEST(Log, RecordsOnlyLinesUpToTheLoggingLevel) {
    struct Case {
        int logging_level;
        std::vector<int> calls;
        std::vector<QString> recorded;
    };
    const std::vector<Case> cases = {
        {2, {0, 2, 3}, {"L0", "L2"}},
        {3, {3, 0}, {"L3", "L0"}},
        {0, {1, 0, 2, 0}, {"L0", "L0"}},
        {-1, {0, -1, 3}, {}},
    };
    for (const Case& c : cases) {
        LogRun run(c.logging_level);
        for (int level : c.calls) add_log(QStringLiteral("L%1").arg(level), level);
        const auto& rows = log_state().rows;
        ASSERT_EQ(rows.size(), c.recorded.size()) << "level " << c.logging_level;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].count, qint64(i + 1));
            EXPECT_EQ(rows[i].message, c.recorded[i]);
        }
        EXPECT_EQ(log_state().log_counter, qint64(c.recorded.size()));
    }
}

TEST(Log, DefaultLevelIsExtensiveUntilSettingsSayOtherwise) {
    LogRun run(0);
    log_state().logging_level = nullptr;
    add_log("kept", log_extensive);
    add_log("dropped", log_everything);
    ASSERT_EQ(log_state().rows.size(), 1u);
    EXPECT_EQ(log_state().rows[0].message, "kept");
}

TEST(Log, LogsTxtHoldsNumberCommaMessageCrLfPerRow) {
    TestPlaces places;
    LogRun run(3);
    add_log("a", 0);
    add_log("b", 1);
    add_log("c", 3);
    ASSERT_TRUE(save_log_file());
    EXPECT_EQ(testing_support::read_all(logs_txt(places)), QByteArray("1,a\r\n2,b\r\n3,c\r\n"));
}

TEST(Log, MessagesKeepCommasAndLoseLineBreaksInTheFile) {
    struct Case {
        QString message;
        QByteArray line;
    };
    const std::vector<Case> cases = {
        {"x,y", "1,x,y\r\n"},
        {"x\r\ny", "1,x y\r\n"},
        {"x\ny\rz", "1,x y z\r\n"},
        {"\r\n", "1, \r\n"},
        {QString::fromUtf8("K\xc3\xb6ln"), "1,K\xc3\xb6ln\r\n"},
    };
    for (const Case& c : cases) {
        LogRun run(3);
        add_log(c.message, 1);
        EXPECT_EQ(log_file_text(), c.line);
        EXPECT_EQ(log_state().rows[0].message, c.message) << "the row itself keeps the message";
    }
}

TEST(Log, NothingRecordedWritesAnEmptyFileOverTheOldOne) {
    TestPlaces places;
    places.write("program/logs.txt", "1,old run\r\n");
    LogRun run(-1);
    add_log("ignored", 0);
    ASSERT_TRUE(save_log_file());
    EXPECT_EQ(testing_support::read_all(logs_txt(places)), QByteArray());
}

TEST(Log, WritesEveryRowOfAVeryLongRun) {
    TestPlaces places;
    LogRun run(3);
    for (int i = 0; i < 40000; ++i) add_log("line", 3);
    ASSERT_TRUE(save_log_file());
    const QByteArray bytes = testing_support::read_all(logs_txt(places));
    EXPECT_EQ(bytes.count("\r\n"), 40000);
    EXPECT_TRUE(bytes.endsWith("\r\n40000,line\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n32768,line\r\n"));
}

TEST(Log, UnwritableLogFileGivesFalseAndNothingElse) {
    TestPlaces places;
    places.write("program/logs.txt/blocker", "x");  // a folder where the file should go
    LogRun run(3);
    add_log("a", 0);
    EXPECT_FALSE(save_log_file());
}

TEST(Log, PlatformDiagnosticsArriveAsLogLinesUpToTheSettingsLevel) {
    LogRun run(3);
    program_settings().Logging_Level = 1;
    install_log_sink();
    logging_level_known();
    platform::report(platform::Severity::error, "broken hive line");
    platform::report(platform::Severity::warning, "file refused");
    platform::report(platform::Severity::info, "not at level 1");
    platform::report(platform::Severity::debug, "nor this");
    ASSERT_EQ(log_state().rows.size(), 2u);
    EXPECT_EQ(log_state().rows[0].message, "broken hive line");
    EXPECT_EQ(log_state().rows[1].message, "file refused");
}

TEST(Log, ListenerSeesEachRecordedRow) {
    LogRun run(2);
    std::vector<qint64> seen;
    log_state().on_row_added = [&](const LogRow& row) { seen.push_back(row.count); };
    add_log("a", 0);
    add_log("b", 3);
    add_log("c", 2);
    log_state().on_row_added = nullptr;
    EXPECT_EQ(seen, (std::vector<qint64>{1, 2}));
}

TEST(Log, QuotedShowsTheEndsOfAValue) {
    const std::pair<QString, QString> cases[] = {{"", "\"\""}, {" a b ", "\" a b \""}, {"x\"y", "\"x\"y\""}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(quoted(text), expected);
}
