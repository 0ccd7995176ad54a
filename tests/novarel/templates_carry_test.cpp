// A new Templates.dat from the vendor never takes away a template the user
// made in Tarvex's template editor: it is carried into the new file, or the
// update is refused and the installed file stays.
#include "common/mod_reg.h"
#include "common/templates_dat_file.h"
#include "foundation/mod_log.h"
#include "novarel/mod_install.h"
#include "novarel/mod_products.h"
#include "platform/dialogs_scripted.h"
#include "platform/state_reset.h"
#include "print/mod_templates.h"
#include "support/test_env.h"
#include "template_editor/mod_tmpbuilder.h"
#include "template_editor/template_commands.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using testing_support::read_all;

namespace {

const QString own_name = QStringLiteral("My own DVD sheet");

class CarryTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        installed = places.write("common/Orlenda Shared/Templates.dat", shipped());
        tarvex::log_state().logging_level = [] { return 3; };
    }
    void TearDown() override { platform::reset_program_state(); }

    static QByteArray shipped() { return read_all(testing_support::source_dir() + "/data/Templates.dat"); }

    // The user makes a template in the template editor and commits it.
    void make_own_template() {
        ASSERT_TRUE(tarvex::load_templates_dat());
        tarvex::paper_click(QStringLiteral("8 1/2 x 11"));
        tarvex::change_template_type(QStringLiteral("DVD"));
        tarvex::set_box_text(tarvex::editor_box::txt_dleft, QStringLiteral("0.4"));
        tarvex::set_box_text(tarvex::editor_box::txt_dtop, QStringLiteral("0.6"));
        tarvex::set_box_text(tarvex::editor_box::txt_dheight, QStringLiteral("7.2"));
        tarvex::set_box_text(tarvex::editor_box::txt_dwidth, QStringLiteral("10.1"));
        tarvex::template_editor_state().title = own_name;
        ASSERT_EQ(tarvex::save_template_record(), tarvex::template_save_result::saved);
        ASSERT_TRUE(tarvex::commit_templates());
        ASSERT_TRUE(tarvex::find_template(tarvex::template_type::DVD, own_name));
    }

    // The user's template as the editor holds it.
    static tarvex::template_record own_record() {
        return tarvex::template_row_record(tarvex::template_type::DVD,
                                           *tarvex::find_template(tarvex::template_type::DVD, own_name));
    }

    // Tarvex reads the installed file again and finds the user's template as it was made.
    void expect_own_template_read_back(const tarvex::template_record& made) {
        tarvex::template_state() = {};
        ASSERT_TRUE(tarvex::load_templates_dat());
        const auto row = tarvex::find_template(tarvex::template_type::DVD, own_name);
        ASSERT_TRUE(row);
        const tarvex::template_record back = tarvex::template_row_record(tarvex::template_type::DVD, *row);
        EXPECT_EQ(back.TopX1, made.TopX1);
        EXPECT_EQ(back.TopY1, made.TopY1);
        EXPECT_EQ(back.Height1, made.Height1);
        EXPECT_EQ(back.Width1, made.Width1);
        EXPECT_EQ(back.Paper_Size, made.Paper_Size);
    }

    // The vendor's Templates.dat arrived for the SHARED Templates row.
    novarel::InstallResult install(const QByteArray& delivered) {
        novarel::ProductRow row{"SHARED", "Templates", "SHARED", "Templates.dat", "6"};
        row.VER = "9.0";
        row.list_label = "[SHARED Component] - Templates";
        row.selected = true;
        row.downloaded = true;
        places.write("common/Orlenda Shared/updates/Templates.dat", delivered);
        novarel::products().product_table = {row};
        return novarel::install_updates();
    }

    QString recorded_version() {
        return common::reg_text(common::reg_get_setting(common::HKEY_LOCAL_MACHINE,
                                                        "Software\\Orlenda\\SHARED\\Templates", "version"));
    }

    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
    QString installed;
};

TEST_F(CarryTemplates, TheUsersOwnTemplateIsCarriedIntoTheNewFile) {
    make_own_template();
    const tarvex::template_record made = own_record();
    const int vendor_templates = *common::read_templates_dat(testing_support::source_dir() + "/data/Templates.dat").count;

    const novarel::InstallResult r = install(shipped());
    EXPECT_FALSE(r.failed) << r.status.toStdString();
    EXPECT_EQ(recorded_version(), "9.0");

    // Tarvex reads the new file whole, with the vendor's templates and the user's own.
    expect_own_template_read_back(made);
    EXPECT_EQ(tarvex::template_state().template_total, vendor_templates + 1);
    EXPECT_EQ(common::read_templates_dat(installed).version, common::read_templates_dat(
                  testing_support::source_dir() + "/data/Templates.dat").version);
}

// The vendor's new file holds templates named like the user's: the user's
// stay by name and values, and the result names the new ones not taken. One
// that is the very same in both files is no clash.
TEST_F(CarryTemplates, TheUsersOwnTemplateKeepsItsValuesWhenTheNewFileHasItsName) {
    make_own_template();
    const tarvex::template_record made = own_record();
    std::vector<common::TemplatesDatSection> vendor = common::read_templates_dat(
        testing_support::source_dir() + "/data/Templates.dat").sections;
    const auto dvd = std::find_if(vendor.begin(), vendor.end(), [](const auto& t) { return t.family == 1; });
    ASSERT_NE(dvd, vendor.end());
    dvd->values[0] = own_name;
    dvd->values[1] = QStringLiteral("1");

    const novarel::InstallResult r = install(common::templates_dat_text(vendor).toUtf8());
    EXPECT_FALSE(r.failed) << r.status.toStdString();
    ASSERT_EQ(r.outcomes.size(), 1u);
    EXPECT_EQ(r.outcomes[0].note, "Your template \"" + own_name + "\" differs from the new one of that name: yours "
                                  "was kept, the new one was not taken.");
    EXPECT_EQ(recorded_version(), "9.0");

    expect_own_template_read_back(made);
    // Only one of that name: the new one was not taken beside it.
    int named = 0;
    for (const auto& t : common::read_templates_dat(installed).sections) named += t.values[0] == own_name;
    EXPECT_EQ(named, 1);

    // The same file again: every template is the same in both, nothing to say.
    const QByteArray now = read_all(installed);
    const novarel::InstallResult again = install(now);
    ASSERT_EQ(again.outcomes.size(), 1u);
    EXPECT_EQ(again.outcomes[0].why, "");
    EXPECT_EQ(again.outcomes[0].note, "");
    EXPECT_EQ(read_all(installed), now);
}

TEST_F(CarryTemplates, WithNoRoomForThemTheUpdateIsRefusedAndTheFileStays) {
    make_own_template();
    const QByteArray before = read_all(installed);
    // A vendor file already holding all the DVD templates Tarvex can read.
    std::vector<common::TemplatesDatSection> full;
    for (int i = 1; i <= common::templates_per_family; ++i) {
        common::TemplatesDatSection t{i, 1, {}};
        t.values[0] = QStringLiteral("Vendor DVD %1").arg(i);
        for (int col = 1; col <= 4; ++col) t.values[std::size_t(col)] = QStringLiteral("1.00");
        t.values[11] = QStringLiteral("8 1/2 x 11");
        t.values[12] = QStringLiteral("True");
        full.push_back(t);
    }
    const novarel::InstallResult r = install(common::templates_dat_text(full).toUtf8());
    EXPECT_TRUE(r.failed);
    ASSERT_EQ(r.outcomes.size(), 1u);
    EXPECT_TRUE(r.outcomes[0].why.contains("no room for your own")) << r.outcomes[0].why.toStdString();
    EXPECT_EQ(read_all(installed), before);
    EXPECT_NE(recorded_version(), "9.0");
}

}  // namespace
