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
#include <QFileInfo>
#include <algorithm>
#include <optional>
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

    // The user stores a DVD template under `name` in the template editor and
    // commits: a new one, or new measures for the one of that name.
    static void store_dvd_template(const QString& name, const QStringList& measures) {
        ASSERT_TRUE(tarvex::load_templates_dat());
        tarvex::paper_click(QStringLiteral("8 1/2 x 11"));
        tarvex::change_template_type(QStringLiteral("DVD"));
        tarvex::set_box_text(tarvex::editor_box::txt_dleft, measures.value(0));
        tarvex::set_box_text(tarvex::editor_box::txt_dtop, measures.value(1));
        tarvex::set_box_text(tarvex::editor_box::txt_dheight, measures.value(2));
        tarvex::set_box_text(tarvex::editor_box::txt_dwidth, measures.value(3));
        tarvex::template_editor_state().title = name;
        ASSERT_EQ(tarvex::save_template_record(), tarvex::template_save_result::saved);
        ASSERT_TRUE(tarvex::commit_templates());
        ASSERT_TRUE(tarvex::find_template(tarvex::template_type::DVD, name));
    }

    // The user makes a template of their own.
    static void make_own_template() { store_dvd_template(own_name, {"0.4", "0.6", "7.2", "10.1"}); }

    // The vendor's file with the first measure of the named templates corrected.
    static QByteArray vendor_fix(const QStringList& names, const QString& top_x) {
        std::vector<common::TemplatesDatSection> vendor = common::read_templates_dat(
            testing_support::source_dir() + "/data/Templates.dat").sections;
        for (auto& t : vendor)
            if (names.contains(t.values[0])) t.values[1] = top_x;
        return common::templates_dat_text(vendor).toUtf8();
    }

    // The installed template of that name in the DVD family.
    std::optional<common::TemplatesDatSection> dvd_named(const QString& name) {
        for (const auto& t : common::read_templates_dat(installed).sections)
            if (t.family == 1 && t.values[0] == name) return t;
        return std::nullopt;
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

    static QString no_record_note(const QString& name) {
        return "There is no record of the vendor's earlier Templates.dat, so the installed template \"" + name +
               "\" was kept as it was; the new one of that name was not taken.";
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
    places.write("common/Orlenda Shared/Templates.dat.vendor", shipped());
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

// The vendor corrects two of its templates. One the user left as the vendor
// delivered it (the record beside the installed file says so) takes the new
// values without a word; the one the user changed in the editor is the user's
// and stays, and only it is named. The editor's commits leave the record alone;
// once the new file is in place it is the record.
TEST_F(CarryTemplates, AVendorFixArrivesWhereTheUserLeftTheVendorsTemplate) {
    const QString record = installed + ".vendor";
    places.write("common/Orlenda Shared/Templates.dat.vendor", shipped());
    const QString untouched = QStringLiteral("Alpha Single DVD Case [Letter]");
    const QString changed = QStringLiteral("Alpha Single DVD Case [Legal]");
    make_own_template();
    const tarvex::template_record made = own_record();
    ASSERT_TRUE(dvd_named(changed));
    store_dvd_template(changed, {"0.3", "0.5", "7.1", "10.2"});
    const auto users = dvd_named(changed);
    ASSERT_TRUE(users);
    ASSERT_NE(users->values[1], dvd_named(untouched)->values[1]);
    EXPECT_EQ(read_all(record), shipped());

    const QByteArray fixed = vendor_fix({untouched, changed}, "5.40");
    const novarel::InstallResult r = install(fixed);
    EXPECT_FALSE(r.failed) << r.status.toStdString();
    ASSERT_EQ(r.outcomes.size(), 1u);
    EXPECT_EQ(r.outcomes[0].note, "Your template \"" + changed + "\" differs from the new one of that name: yours "
                                  "was kept, the new one was not taken.");
    ASSERT_TRUE(dvd_named(untouched));
    EXPECT_EQ(dvd_named(untouched)->values[1], "5.40");
    EXPECT_EQ(dvd_named(changed)->values, users->values);
    expect_own_template_read_back(made);
    EXPECT_EQ(read_all(record), fixed);

    // The next fix of the same template arrives too; the user's still differs
    // from the new one of its name and is still named.
    const QByteArray again = vendor_fix({untouched}, "5.42");
    const QString note = install(again).outcomes[0].note;
    EXPECT_TRUE(note.contains("\"" + changed + "\"")) << note.toStdString();
    EXPECT_FALSE(note.contains(untouched)) << note.toStdString();
    EXPECT_EQ(dvd_named(untouched)->values[1], "5.42");
    EXPECT_EQ(dvd_named(changed)->values, users->values);
}

// The vendor wrote two lengths short ("5.4", "3.6"); any commit in the template
// editor writes every length with two decimals ("5.40", "3.60"). Tarvex reads
// the same lengths: the vendor's template is still as delivered, and its fix
// arrives without a word.
TEST_F(CarryTemplates, TheEditorsFormOfTheVendorsLengthsIsStillTheVendors) {
    const QString name = QStringLiteral("Alpha Single DVD Case [Letter]");
    const auto with_lengths = [&name](const QString& top_x, const QString& top_y) {
        std::vector<common::TemplatesDatSection> vendor = common::read_templates_dat(
            testing_support::source_dir() + "/data/Templates.dat").sections;
        for (auto& t : vendor)
            if (t.family == 1 && t.values[0] == name) {
                t.values[1] = top_x;
                t.values[2] = top_y;
            }
        return common::templates_dat_text(vendor).toUtf8();
    };
    const QByteArray delivered = with_lengths("5.4", "3.6");
    places.write("common/Orlenda Shared/Templates.dat", delivered);
    places.write("common/Orlenda Shared/Templates.dat.vendor", delivered);
    make_own_template();
    ASSERT_EQ(dvd_named(name)->values[1], "5.40");
    ASSERT_EQ(dvd_named(name)->values[2], "3.60");

    const novarel::InstallResult r = install(with_lengths("5.45", "3.6"));
    EXPECT_FALSE(r.failed) << r.status.toStdString();
    ASSERT_EQ(r.outcomes.size(), 1u);
    EXPECT_EQ(r.outcomes[0].note, "");
    EXPECT_EQ(dvd_named(name)->values[1], "5.45");
    EXPECT_TRUE(dvd_named(own_name));
}

// An installation from before the record: nothing tells the user's templates
// from the vendor's, so a vendor fix keeps the installed values, and the
// note says just that. The installed file then leaves its record.
TEST_F(CarryTemplates, WithoutARecordTheInstalledTemplatesStayAsTheyWere) {
    const QString name = QStringLiteral("Alpha Single DVD Case [Letter]");
    const auto before = dvd_named(name);
    ASSERT_TRUE(before);
    const QByteArray fixed = vendor_fix({name}, "5.40");
    const novarel::InstallResult r = install(fixed);
    EXPECT_FALSE(r.failed) << r.status.toStdString();
    EXPECT_EQ(r.outcomes[0].note, no_record_note(name));
    EXPECT_EQ(dvd_named(name)->values, before->values);
    EXPECT_EQ(read_all(installed + ".vendor"), fixed);
}

// A record that is a link (to the installed file itself, by its whole or its
// own name) is no record: were it read, every change of the user's would pass
// for the vendor's and take the new values. The user's changed template stays
// and is named; the delivered file then becomes the record, a file of its own.
TEST_F(CarryTemplates, ARecordThatIsALinkIsNoRecord) {
    const QString name = QStringLiteral("Alpha Single DVD Case [Legal]");
    const QString record = installed + ".vendor";
    for (const QString& target : QStringList{installed, QStringLiteral("Templates.dat")}) {
        SCOPED_TRACE(target.toStdString());
        places.write("common/Orlenda Shared/Templates.dat", shipped());
        QFile::remove(record);
        store_dvd_template(name, {"0.3", "0.5", "7.1", "10.2"});
        const auto users = dvd_named(name);
        ASSERT_TRUE(users);
        ASSERT_TRUE(QFile::link(target, record));
        const QByteArray fixed = vendor_fix({name}, "5.40");
        const novarel::InstallResult r = install(fixed);
        EXPECT_FALSE(r.failed) << r.status.toStdString();
        ASSERT_EQ(r.outcomes.size(), 1u);
        EXPECT_EQ(r.outcomes[0].note, no_record_note(name));
        EXPECT_EQ(dvd_named(name)->values, users->values);
        EXPECT_FALSE(QFileInfo(record).isSymLink());
        EXPECT_EQ(read_all(record), fixed);
        platform::reset_program_state();
        tarvex::log_state().logging_level = [] { return 3; };
    }
}

// A template the user edited by hand in the file, with a carriage return inside
// values and blanks and quotes at their edges: Tarvex reads each value as it
// stands, and it comes through the carry exactly so.
TEST_F(CarryTemplates, AHandEditedTemplateComesThroughAsTarvexReadsIt) {
    QByteArray file = shipped();
    ASSERT_TRUE(file.contains("Count=32\r\n"));
    file.replace("Count=32\r\n", "Count=33\r\n");
    file += "[33]\r\nType=DVD_Template\r\nTemplate_Name=My\rown DVD\r\nTopX1=\"0.40\r\"\r\nTopY1=\" 0.60\"\r\n"
            "Height1=7\r.20\r\nwidth1=\"\"10.10\"\"\r\nPaper_Size=8 1/2\rx 11\r\nCertified=False\r\n\r\n";
    places.write("common/Orlenda Shared/Templates.dat", file);
    const std::vector<common::TemplatesDatSection> before = common::read_templates_dat(installed).sections;
    ASSERT_EQ(before.size(), 33u);
    const common::TemplatesDatSection hand = before.back();
    ASSERT_EQ(hand.values[0], "My\rown DVD");
    ASSERT_EQ(hand.values[1], "0.40\r");
    ASSERT_EQ(hand.values[3], "7\r.20");

    const novarel::InstallResult r = install(shipped());
    EXPECT_FALSE(r.failed) << r.status.toStdString();
    const auto after = dvd_named(hand.values[0]);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->values, hand.values);
}

}  // namespace
