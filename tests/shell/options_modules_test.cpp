// The Multiprint box of Options writes the multi-print flag from outside the
// View menu. Multi-upload runs only on top of multi-print, so a save that
// turns multi-print off ends it too: the window then shows the single cover,
// as the flags say, never the upload list without its file browser.
#include "options/frm_options.h"
#include "real_services_world.h"
#include "shell/frm_main.h"
#include "shell/mod_main.h"
#include "shell/print_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace startup_testing;

namespace {

class OptionsModules : public RealServicesWorld {
protected:
    // Tools > Options, the Multiprint box as given, Save.
    static void save_multiprint_in_options(tarvex::frm_main& w, bool multiprint) {
        bool saved = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<tarvex::frm_options*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->chk_multiprint->setChecked(multiprint);
            dialog->cmd_save->click();
            saved = true;
        });
        w.mnu_options->trigger();
        EXPECT_TRUE(saved) << "Options did not save";
    }
};

TEST_F(OptionsModules, MultiprintSavedOffEndsTheUploadModuleAndTheWindowShowsTheCover) {
    tarvex::ProgramSettings settings = saved_settings();
    settings.Check_Update = false;
    tarvex::program_settings() = settings;
    tarvex::save_settings();
    start({});
    tarvex::frm_main* w = tarvex::loaded_main_form();
    ASSERT_TRUE(w);
    w->mnu_mupload->trigger();  // View > Multi-Upload
    ASSERT_TRUE(tarvex::module_state().multi_upload_on);
    ASSERT_TRUE(w->lst_multi->isVisible());

    // Saved with the box as the upload module shows it: nothing changes.
    save_multiprint_in_options(*w, true);
    EXPECT_TRUE(tarvex::module_state().multi_upload_on);
    EXPECT_TRUE(w->lst_multi->isVisible());
    EXPECT_TRUE(w->File1->isVisible());
    EXPECT_EQ(tarvex::main_window_state().print_button, tarvex::PrintButtonState::upload_all);

    save_multiprint_in_options(*w, false);
    EXPECT_FALSE(tarvex::program_settings().multi_print_on);
    EXPECT_FALSE(tarvex::module_state().multi_upload_on);
    EXPECT_FALSE(w->mnu_mupload->isChecked());
    EXPECT_FALSE(w->mnu_multiprint->isChecked());
    EXPECT_FALSE(w->lst_multi->isVisible()) << "no list over the cover";
    EXPECT_FALSE(w->File1->isVisible());
    EXPECT_EQ(tarvex::main_window_state().print_button, tarvex::PrintButtonState::print_cover);
    EXPECT_FALSE(w->cmd_download->isVisible()) << "no Add to Upload List without its list";

    // The upload module comes back whole from the View menu.
    w->mnu_mupload->trigger();
    EXPECT_TRUE(tarvex::module_state().multi_upload_on);
    EXPECT_TRUE(w->lst_multi->isVisible());
    EXPECT_TRUE(w->File1->isVisible());
}

}  // namespace
