// A new interface language saved in Options, as the user saves it: the texts
// change, and nothing else does.
#include "common/event_wait.h"
#include "foundation/frm_logs.h"
#include "modes/mod_modes.h"
#include "modes/section_mode_menus.h"
#include "options/frm_options.h"
#include "options/options_windows.h"
#include "shell/download_sections.h"
#include "shell/frm_main.h"
#include "shell/log_dock.h"
#include "startup_world.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

using namespace startup_testing;

namespace {

// The program's own cover modes, section menus and Options window.
class LanguageSwitch : public StartupWorld {
protected:
    tarvex::CoverModesService modes;
    tarvex::CoverModesScope real_modes{modes};
    tarvex::ModesSectionMenus section_menus;
    tarvex::SectionModeMenusScope real_section_menus{section_menus};
    tarvex::OptionsWindowsService options;
    tarvex::OptionsWindowsScope real_options{options};

    // Tools > Options, the interface language chosen, Save.
    static void save_language_in_options(tarvex::frm_main& w, const QString& language) {
        bool saved = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<tarvex::frm_options*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->cmb_language->setCurrentText(language);
            if (dialog->cmb_language->currentText() != language) return;
            dialog->cmd_save->click();
            saved = true;
        });
        w.mnu_options->trigger();
        EXPECT_TRUE(saved) << "Options did not save " << language.toStdString();
    }
};

// What the user sees of the letter choice, the list and the two windows.
struct Seen {
    QString letter;
    QString segment;
    QStringList titles;
    QString count;
    QRect main_frame;
    bool logs_shown = false;
    QRect logs_frame;
};

Seen seen(const tarvex::frm_main& w) {
    Seen out{w.cmb_letter->currentText(), tarvex::program_settings().Cover_Segment, {}, w.lbl_count->text(),
             w.frameGeometry(), false, {}};
    const QAbstractItemModel* model = w.lst_covers->model();
    for (int row = 0; row < model->rowCount(); ++row) out.titles << model->index(row, 0).data().toString();
    if (const tarvex::frm_logs* logs = tarvex::existing_log_window()) {
        out.logs_shown = logs->isVisible();
        out.logs_frame = logs->frameGeometry();
    }
    return out;
}

}  // namespace

// The user left the download module on the DVD movies, filtered to English
// covers, and the main window somewhere on the screen with its log window
// under it. Now they pick "A" and switch to German and back.
TEST_F(LanguageSwitch, ChangesTheTextsAndLeavesLetterListAndWindowsWhereTheyWere) {
    places.write("program/cover_list.dat", "[DVD-MOVIE]\n1k\t./Alpha_full.jpg\n2k\t./Bravo_full.jpg\n"
                                           "3k\t./azure_full.jpg\n4k\t./Amsterdam (Dutch)_full.jpg\n"
                                           "5k\t./7_Seas_full.jpg\n[/DVD-MOVIE]\n");
    set_reg(hkcu, program_key, "frm_main_top", "3000");
    set_reg(hkcu, program_key, "frm_main_left", "2000");
    {
        tarvex::ProgramSettings settings = saved_settings();
        settings.download_module_on = true;
        settings.download_section = "DVD-MOVIE";
        settings.Cover_Segment = "B";
        settings.Filter_Languages = true;  // as Options saves it with only English ticked
        tarvex::program_settings() = settings;
        tarvex::save_settings();
    }
    start({});
    tarvex::frm_main* w = tarvex::loaded_main_form();
    ASSERT_TRUE(w);
    ASSERT_TRUE(testing_support::run_until([] {
        const tarvex::frm_logs* logs = tarvex::existing_log_window();
        return logs && logs->isVisible();
    }));
    ASSERT_EQ(w->cmb_letter->currentText(), "B");
    w->cmb_letter->setCurrentIndex(w->cmb_letter->findText("A"));
    const Seen before = seen(*w);
    ASSERT_EQ(before.segment, "A");
    ASSERT_EQ(before.titles, (QStringList{"Alpha", "azure"}));
    ASSERT_TRUE(before.logs_shown);

    const struct {
        const char* language;
        const char* file_menu;
        const char* download_button;
    } steps[] = {{"Deutsch", "&Datei", "Cover herunterladen"}, {"English", "&File", "Download Cover"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.language);
        save_language_in_options(*w, step.language);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->mnu_file->title(), step.file_menu);
        EXPECT_EQ(w->cmd_download->text(), step.download_button);
        const Seen after = seen(*w);
        EXPECT_EQ(after.letter, "A");  // a letter has no German text of its own
        EXPECT_EQ(after.segment, "A");
        EXPECT_EQ(after.titles, before.titles);
        EXPECT_EQ(after.count, before.count);
        EXPECT_EQ(after.main_frame, before.main_frame);
        EXPECT_EQ(after.logs_shown, before.logs_shown);
        EXPECT_EQ(after.logs_frame, before.logs_frame);
        testing_support::keep_screenshot(w, QStringLiteral("language_switch_%1").arg(step.language));
    }
    tarvex::force_unload();
    EXPECT_EQ(saved_settings().Cover_Segment, "A");
}
