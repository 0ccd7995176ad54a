// Odd values in a settings.dat: whatever the reader keeps of one is written so
// that the next start reads the same again; what it cannot keep becomes the
// default at the first start already.
#include "settings_test_support.h"

#include "support/test_env.h"

#include <QFile>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>

using namespace tarvex;

namespace {

// The settings file holding `lines` after the header of `section`.
void write_settings_dat(const QString& section, const QString& line) {
    const QString text = crlf_lines({"[" + section + "]", line, ""});
    QFile file(settings_file_path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(enciphered_settings(text.toUtf8()));
}

QString decrypted_settings_dat() {
    QFile file(settings_file_path());
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    clsBlowfish().DecryptByte(bytes, QString::fromLatin1(settings_key));
    return QString::fromUtf8(bytes);
}

// A start: the file read into a fresh record; then the shut-down's save.
// A value as the record holds it, its line ends and NULs made visible.
std::string shown(QString value) {
    return value.replace('\r', "<CR>").replace('\n', "<LF>").replace(QChar(0), "<NUL>").toStdString();
}

std::string start_and_save(const std::function<QString()>& field) {
    reset_secure_state();
    reset_program_settings();
    EXPECT_TRUE(load_settings());
    const std::string seen = shown(field());
    save_settings();
    return seen;
}

}  // namespace

TEST(SettingsRoundTrip, WhatTheFirstStartReadsTheNextStartReadsAgain) {
    const auto& s = program_settings();
    const auto date = [&] { return s.PrevList_Date; };
    const auto search_mode = [&] { return s.Search_Mode; };
    const auto mode = [&] { return s.Mode; };
    const auto covers = [&] { return s.Covers_Path; };
    const auto user = [&] { return s.UserName; };
    const auto last_update = [&] { return s.Last_Update; };
    const auto times_run = [&] { return s.Times_Run; };
    const auto cut_lines = [&] { return s.CutLines; };
    struct Case {
        const char* section;
        QString line;
        std::function<QString()> field;  // the value as the record holds it, as text
    };
    const auto as_text = [](auto f) { return std::function<QString()>([f] { return QVariant(f()).toString(); }); };
    const Case cases[] = {
        {"PROG_STATS", "PrevList_Date=-2026-03-01", as_text(date)},
        {"PROG_STATS", "PrevList_Date=-2026-03-01 10:00:00", as_text(date)},
        {"PROG_STATS", "PrevList_Date=+2026-03-01", as_text(date)},
        {"PROG_STATS", "PrevList_Date=0000-01-01", as_text(date)},
        {"PROG_STATS", "PrevList_Date=9999-12-31 23:59:59", as_text(date)},
        {"PROG_STATS", "PrevList_Date= 2026-03-01 00:00:00 ", as_text(date)},
        {"PROG_STATS", "PrevList_Date=2026-3-1", as_text(date)},
        {"PROG_STATS", "PrevList_Date=\r\r", as_text(date)},
        {"SETTINGS", "Search_Mode=\r\r\r", as_text(search_mode)},
        {"SETTINGS", "Search_Mode=\r", as_text(search_mode)},
        {"SETTINGS", "Search_Mode=   ", as_text(search_mode)},
        {"SETTINGS", "Mode=VHS Full Cover\r", as_text(mode)},
        {"SETTINGS", "Covers_Path=\r", as_text(covers)},
        {"SETTINGS", "Covers_Path=/x/\r", as_text(covers)},
        {"PROG_STATS", "Last_Update=\r\r", as_text(last_update)},
        {"REGISTRATION", QStringLiteral("UserName=a") + QChar(0) + "b", as_text(user)},
        {"REGISTRATION", "UserName= two  blanks ", as_text(user)},
        {"REGISTRATION", "UserName=a=b", as_text(user)},
        {"PROG_STATS", "Times_Run=+5", as_text(times_run)},
        {"PROG_STATS", "Times_Run= 7 ", as_text(times_run)},
        {"PROG_STATS", "Times_Run=-2147483648", as_text(times_run)},
        {"SETTINGS", "CutLines=nan", as_text(cut_lines)},
        {"SETTINGS", "CutLines=-0", as_text(cut_lines)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.line));
        testing_support::TestPlaces places;
        SettingsSandbox box;
        ASSERT_TRUE(load_settings());  // makes the settings folder
        write_settings_dat(c.section, c.line);
        const std::string first = start_and_save(c.field);
        const QString written = decrypted_settings_dat();
        const std::string second = start_and_save(c.field);
        EXPECT_EQ(second, first);
        EXPECT_EQ(shown(decrypted_settings_dat()), shown(written)) << "the file settles at the first save";
    }
}

// A value the reader cannot keep is the default from the first start on.
TEST(SettingsRoundTrip, ValuesThatCannotBeKeptAreTheDefaultAtOnce) {
    const auto& s = program_settings();
    const struct {
        const char* section;
        const char* line;
        std::function<QString()> field;
        const char* expected;
    } cases[] = {
        {"SETTINGS", "Search_Mode=\r\r\r", [&] { return s.Search_Mode; }, "QD, then MegaSearch"},
        {"PROG_STATS", "PrevList_Date=\r\r", [&] { return date_to_setting(s.PrevList_Date); }, "2026-03-14"},
        {"SETTINGS", "Mode=VHS Full Cover\r", [&] { return s.Mode; }, "VHS Full Cover"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.line));
        testing_support::TestPlaces places;
        SettingsSandbox box;
        ASSERT_TRUE(load_settings());
        write_settings_dat(c.section, c.line);
        EXPECT_EQ(start_and_save(c.field), c.expected);
    }
}
