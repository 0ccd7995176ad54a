/*
 * Drives the file association dialog through its widgets and checks what it leaves in the
 * registry, the program settings and the main window's state. The fixture marks start-up as
 * complete and sets known settings first, because the dialog fills its lists while it is being
 * constructed. A test therefore prepares records, settings and language, then builds the dialog,
 * clicks, and reads the results back through the small helpers. Stored window places are checked
 * after the dialog has been destroyed, since that is when they are written.
 */
#include "options/frm_integration.h"

#include "common/mod_reg.h"
#include "options_world.h"
#include "platform/names.h"
#include "platform/registry_store.h"
#include "shell/mod_main.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tarvex;
using common::HKEY_CLASSES_ROOT;

namespace {

// Reads the unnamed default value of a key under HKEY_CLASSES_ROOT. A missing record comes back as
// empty text, so "" in a check means that the extension is not associated.
QString value(const QString& key) { return common::reg_get_setting(HKEY_CLASSES_ROOT, key, QString()).to_text(); }
QString user_value(const char* name) {
    return common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, name).to_text();
}
void set_user_value(const char* name, const QString& text) {
    common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key, name, text, common::REG_SZ);
}
// The row must exist, because topLevelItem() returns null for one that does not; the tests assert
// the number of rows where that is in question.
bool ticked(const QTreeWidget* list, int row) { return list->topLevelItem(row)->checkState(0) == Qt::Checked; }

class FrmIntegration : public options_test::OptionsWorld {
protected:
    void SetUp() override {
        OptionsWorld::SetUp();
        main_state().startup_complete = true;
        ProgramSettings& s = program_settings();
        s.EXT_Open = true;
        // Open is on and Print is off, so the two rows of the context list must differ and a
        // mix-up between them would show.
        s.EXT_Print = false;
        s.Default_APP = true;
        s.Shell_Tab = 2;
    }
    void TearDown() override {
        // This flag is global and outlives the fixture, so it is put back before the base class
        // clears up.
        main_state().startup_complete = false;
        OptionsWorld::TearDown();
    }
};

}  // namespace

TEST_F(FrmIntegration, ListsShowTheTableTheRecordsAndTheSettings) {
    // Written before the dialog is built, because the ticks are taken from the records at that
    // moment. Only .dib is ours here, and that is enough to tick the whole BMP row.
    common::reg_save_setting(HKEY_CLASSES_ROOT, ".dib", QString(), "Tarvex.dib", common::REG_SZ);
    frm_integration dialog(window.get());
    ASSERT_EQ(dialog.lv_images->topLevelItemCount(), 18);
    EXPECT_EQ(dialog.lv_images->topLevelItem(15)->text(2), "tif tiff");
    EXPECT_TRUE(ticked(dialog.lv_images, 0)) << "BMP: one of its extensions is ours";
    EXPECT_FALSE(ticked(dialog.lv_images, 4));
    ASSERT_EQ(dialog.lv_other->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lv_other->topLevelItem(0)->text(1), "Vex Print List");
    EXPECT_TRUE(ticked(dialog.lv_context, 0));
    EXPECT_FALSE(ticked(dialog.lv_context, 1));
    EXPECT_TRUE(dialog.chk_makedefault->isChecked());
    EXPECT_EQ(dialog.SSTab1->currentIndex(), 2);
}

TEST_F(FrmIntegration, BeforeStartUpIsCompleteTheListsStayEmpty) {
    main_state().startup_complete = false;
    frm_integration dialog(window.get());
    EXPECT_EQ(dialog.lv_images->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.lv_context->topLevelItemCount(), 0);
}

TEST_F(FrmIntegration, SaveWritesTheTicksCancelOnlyKeepsTheVerbSettings) {
    {
        frm_integration dialog(window.get());
        dialog.lv_context->topLevelItem(1)->setCheckState(0, Qt::Checked);
        // The fixture starts with this box ticked, so one click clears it.
        dialog.chk_makedefault->click();
        dialog.lv_images->topLevelItem(9)->setCheckState(0, Qt::Checked);
        dialog.cmd_cancel->click();
    }
    // The verb and default program boxes reach the settings even though the dialog was cancelled,
    // while the picture tick is dropped and .png stays without a record.
    EXPECT_TRUE(program_settings().EXT_Print);
    EXPECT_FALSE(program_settings().Default_APP);
    EXPECT_EQ(value(".png"), "");

    frm_integration dialog(window.get());
    dialog.show();
    EXPECT_EQ(main_window_state().active_dialog, "Integration");
    dialog.lv_images->topLevelItem(9)->setCheckState(0, Qt::Checked);
    // The other list has a single row, so this button is what brings about the .zpl record checked
    // at the end.
    dialog.cmd_other_all->click();
    dialog.SSTab1->setCurrentIndex(1);
    dialog.cmd_save->click();
    EXPECT_EQ(main_window_state().active_dialog, "");
    EXPECT_EQ(program_settings().Shell_Tab, 1);
    EXPECT_EQ(value(".png"), "Tarvex.png");
    EXPECT_EQ(value("Tarvex.png\\shell\\Tarvex"), "PRINT TARVEX");
    EXPECT_FALSE(platform::registry::key_exists(platform::registry::Hive::classes_root, "Tarvex.png\\shell\\Open"));
    EXPECT_EQ(value(".zpl"), "Tarvex.zpl");
}

TEST_F(FrmIntegration, AStoredPlaceBelowZeroOpensAtZeroAndTheUnloadStoresIt) {
    // One place lies off the screen and the other is no number at all; neither may keep the dialog
    // from opening.
    set_user_value("frm_integration_top", "-300");
    set_user_value("frm_integration_left", "abc");
    {
        frm_integration dialog(window.get());
        EXPECT_EQ(dialog.y(), 0);
    }
    // The corrected place is stored when the dialog goes out of scope, so -300 has been replaced
    // by 0.
    EXPECT_EQ(user_value("frm_integration_top"), "0");
    bool number = false;
    // toInt() sets the flag to false for text such as "abc", so this shows that a real number has
    // replaced it; which number is left open.
    user_value("frm_integration_left").toInt(&number);
    EXPECT_TRUE(number);
}

TEST_F(FrmIntegration, CaptionsInBothLanguagesForTheEye) {
    const struct {
        const char* language;
        const char* title;
        QStringList tabs;
        const char* all;
        QStringList commands;  // the context-menu rows, named as the desktop entries name them
    } cases[] = {{"English", "Tarvex File Associations", {"Pictures", "Other Files", "Options"}, "Select All",
                  {"View with Tarvex", "Print with Tarvex"}},
                 {"Deutsch", "Tarvex Dateizuordnungen", {"Bilder", "Andere Dateien", "Optionen"}, "Alle auswählen",
                  {"Mit Tarvex anzeigen", "Mit Tarvex drucken"}}};
    for (const auto& c : cases) {
        // Has to come before the dialog is built, as its captions are read from the new window
        // without any further call.
        use_language(c.language);
        frm_integration dialog(window.get());
        EXPECT_EQ(dialog.windowTitle(), c.title);
        for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(dialog.SSTab1->tabText(tab), c.tabs[tab]);
        EXPECT_EQ(dialog.cmd_img_all->text(), c.all);
        ASSERT_EQ(dialog.lv_context->topLevelItemCount(), 2);
        for (int row = 0; row < 2; ++row) EXPECT_EQ(dialog.lv_context->topLevelItem(row)->text(0), c.commands[row]);
        dialog.show();
        for (int tab = 0; tab < 3; ++tab) {
            dialog.SSTab1->setCurrentIndex(tab);
            testing_support::keep_screenshot(&dialog, QStringLiteral("frm_integration_%1_tab%2").arg(c.language).arg(tab));
        }
        dialog.cmd_cancel->click();
    }
}
