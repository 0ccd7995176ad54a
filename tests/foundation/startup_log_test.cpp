#include "settings_test_support.h"

#include "foundation/mod_log.h"
#include "platform/diagnostics.h"
#include "support/test_env.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// A settings.dat cut short by 3 bytes: its intact lines (the logging level
// among them) still read, and the file is kept aside with a warning.
QByteArray damaged_settings(int logging_level) {
    const QByteArray text = "[SETTINGS]\r\nLogging_Level=" + QByteArray::number(logging_level) +
                            "\r\nJpeg_Quality=88\r\n\r\n[PRINTER]\r\nSave_Printer=False\r\n\r\n";
    const QByteArray whole = enciphered_settings(text);
    return whole.left(whole.size() - 3);
}

struct SinkGuard {
    ~SinkGuard() { platform::set_diagnostic_sink(nullptr); }
};

}  // namespace

// What start-up reports while settings.dat is read waits for the logging level
// that file holds, then goes into the log like any other line.
TEST(StartupLog, WarningsFromReadingTheSettingsReachLogsTxtAtTheLevelTheyHold) {
    struct Case {
        int logging_level;
        bool warning_recorded;  // the warning is a level-1 line
    };
    for (const Case c : {Case{3, true}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.logging_level);
        testing_support::TestPlaces places;
        SettingsSandbox box;
        SinkGuard sink;
        reset_log();
        places.write("appdata/Tarvex/settings.dat", damaged_settings(c.logging_level));
        install_log_sink();
        platform::report(platform::Severity::error, "before the settings: an error");
        ASSERT_TRUE(load_settings());
        ASSERT_EQ(program_settings().Logging_Level, c.logging_level);
        ASSERT_TRUE(QFileInfo::exists(damaged_settings_file_path()));
        add_log("after the settings", log_minimal);
        ASSERT_TRUE(save_log_file());
        const QByteArray logs = testing_support::read_all(places.program_dir() + "/logs.txt");
        QByteArray expected;
        int n = 0;
        if (c.logging_level >= 0) expected += QByteArray::number(++n) + ",before the settings: an error\r\n";
        if (c.warning_recorded) {
            ASSERT_TRUE(logs.contains(QByteArray::number(n + 1) + ",Settings file")) << logs.toStdString();
            EXPECT_TRUE(logs.contains("settings.dat.bad")) << logs.toStdString();
            ++n;
        } else {
            EXPECT_FALSE(logs.contains("settings.dat.bad")) << logs.toStdString();
        }
        if (c.logging_level >= 0) {
            EXPECT_TRUE(logs.startsWith(expected)) << logs.toStdString();
            EXPECT_TRUE(logs.endsWith(QByteArray::number(n + 1) + ",after the settings\r\n")) << logs.toStdString();
        } else {
            EXPECT_EQ(logs, QByteArray());
        }
    }
}

// A run that ends before its settings were read still writes what it held,
// at the default level.
TEST(StartupLog, LinesHeldWhenTheSettingsNeverCameAreWrittenAtExit) {
    testing_support::TestPlaces places;
    SinkGuard sink;
    reset_log();
    install_log_sink();
    platform::report(platform::Severity::warning, "kept");
    platform::report(platform::Severity::debug, "beyond the default level");
    EXPECT_TRUE(log_state().rows.empty());
    ASSERT_TRUE(save_log_file());
    EXPECT_EQ(testing_support::read_all(places.program_dir() + "/logs.txt"), QByteArray("1,kept\r\n"));
}
