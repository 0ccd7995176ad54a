// A new interface language saved in Options, as the user saves it: the texts
// change, and nothing else does.
#include "common/event_wait.h"
#include "foundation/frm_logs.h"
#include "image_tool/frm_imgtool.h"
#include "modes/mod_modes.h"
#include "modes/section_mode_menus.h"
#include "online/frm_stats.h"
#include "online/online_services.h"
#include "options/frm_needed.h"
#include "options/frm_options.h"
#include "options/needed_window_service.h"
#include "options/options_windows.h"
#include "print/frm_list.h"
#include "print/frm_print.h"
#include "shell/download_sections.h"
#include "shell/frm_main.h"
#include "shell/frm_About.h"
#include "shell/frm_contents.h"
#include "shell/frm_main_cover_list.h"
#include "shell/frm_search.h"
#include "shell/log_dock.h"
#include "shell/mod_update_check.h"
#include "real_services_world.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <functional>

using namespace startup_testing;

namespace {

class LanguageSwitch : public RealServicesWorld {
protected:
    // Tools > Options, what `look` does on the open window, the interface
    // language chosen, Save.
    static void save_language_in_options(tarvex::frm_main& w, const QString& language,
                                         const std::function<void(tarvex::frm_options&)>& look = {}) {
        bool saved = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<tarvex::frm_options*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (look) look(*dialog);
            dialog->cmb_language->setCurrentText(language);
            if (dialog->cmb_language->currentText() != language) return;
            dialog->cmd_save->click();
            saved = true;
        });
        w.mnu_options->trigger();
        EXPECT_TRUE(saved) << "Options did not save " << language.toStdString();
    }

    // The DVD movies, one title in Dutch, at the letter `segment`, with a new
    // user's cover languages (the filter off).
    void start_on_the_dvd_movies(const QString& segment) {
        places.write("program/cover_list.dat", "[DVD-MOVIE]\n1k\t./Alpha_full.jpg\n2k\t./Bravo_full.jpg\n"
                                               "3k\t./azure_full.jpg\n4k\t./Amsterdam (Dutch)_full.jpg\n"
                                               "5k\t./7_Seas_full.jpg\n[/DVD-MOVIE]\n");
        tarvex::ProgramSettings settings = saved_settings();
        settings.download_module_on = true;
        settings.download_section = "DVD-MOVIE";
        settings.Cover_Segment = segment;
        tarvex::program_settings() = settings;
        tarvex::save_settings();
        start({});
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

// The user left the download module on the DVD movies, with a new user's
// cover languages, and the main window somewhere on the screen with its log window
// under it. Now they pick "A" and switch to German and back.
TEST_F(LanguageSwitch, ChangesTheTextsAndLeavesLetterListAndWindowsWhereTheyWere) {
    set_reg(hkcu, program_key, "frm_main_top", "3000");
    set_reg(hkcu, program_key, "frm_main_left", "2000");
    start_on_the_dvd_movies("B");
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
    ASSERT_EQ(before.titles, (QStringList{"Alpha", "azure", "Amsterdam (Dutch)"}));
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
    EXPECT_FALSE(saved_settings().Filter_Languages);
}

// The status line says "Bereit" when the start has nothing more to do; after
// a switch to English it says "Ready", and back. A status that reports
// something stays as it is.
TEST_F(LanguageSwitch, TheIdleStatusFollowsTheLanguageAndAReportStays) {
    tarvex::UpdateCheckService update_check;
    tarvex::UpdateCheckScope real_update_check{update_check};
    set_reg(hkcu, program_key, "user_language", "Deutsch");
    tarvex::ProgramSettings settings = saved_settings();
    settings.Check_Update = false;  // the update check ends at once with the idle text
    tarvex::program_settings() = settings;
    tarvex::save_settings();
    start({});
    tarvex::frm_main* w = tarvex::loaded_main_form();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->lbl_status->text(), "Bereit");
    testing_support::keep_screenshot(w, QStringLiteral("status_idle_Deutsch"));

    const struct {
        const char* language;
        const char* status;
    } steps[] = {{"English", "Ready"}, {"Deutsch", "Bereit"}, {"English", "Ready"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.language);
        save_language_in_options(*w, step.language);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->lbl_status->text(), step.status);
        testing_support::keep_screenshot(w, QStringLiteral("status_idle_after_switch_to_%1").arg(step.language));
    }

    const QString report = QStringLiteral("Cover loaded");
    w->lbl_status->setText(report);
    save_language_in_options(*w, "Deutsch");
    EXPECT_EQ(w->lbl_status->text(), report);
}

// A new user sees every cover language ticked, as every one is in the list;
// saving Options unchanged, or with only another interface language, keeps
// every title, also the Dutch one.
TEST_F(LanguageSwitch, ANewUsersSaveInOptionsKeepsEveryCoverLanguageInTheList) {
    start_on_the_dvd_movies("A");
    tarvex::frm_main* w = tarvex::loaded_main_form();
    ASSERT_TRUE(w);
    const Seen before = seen(*w);
    ASSERT_EQ(before.titles, (QStringList{"Alpha", "azure", "Amsterdam (Dutch)"}));
    ASSERT_FALSE(saved_settings().Filter_Languages);

    const struct {
        const char* shown_in;
        const char* saved_with;
    } steps[] = {{"English", "English"}, {"English", "Deutsch"}, {"Deutsch", "Deutsch"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.shown_in) + " saved with " + step.saved_with);
        QStringList shown, unticked;
        save_language_in_options(*w, step.saved_with, [&](tarvex::frm_options& dialog) {
            dialog.SSTab1->setCurrentIndex(2);  // the cover languages
            for (const QCheckBox* box : dialog.language) {
                if (box->isHidden()) continue;
                shown << box->text();
                if (!box->isChecked()) unticked << box->text();
            }
            testing_support::keep_screenshot(&dialog, QStringLiteral("options_new_user_cover_languages_%1_then_%2")
                                                          .arg(step.shown_in, step.saved_with));
        });
        QCoreApplication::processEvents();
        EXPECT_EQ(shown.size(), 12);
        EXPECT_TRUE(shown.contains("Dutch"));
        EXPECT_EQ(unticked.join(", "), "");
        EXPECT_FALSE(tarvex::program_settings().Filter_Languages);
        EXPECT_FALSE(saved_settings().Filter_Languages);
        const Seen after = seen(*w);
        EXPECT_EQ(after.titles, before.titles);
        EXPECT_EQ(after.count, before.count);
    }
}

// The user chose "azure" in the list. Saving Options, unchanged, with another
// interface language, or with a cover language unticked that filters another
// title out, keeps "azure" chosen and current in the list filled anew.
TEST_F(LanguageSwitch, SavingOptionsKeepsTheTitleChosenInTheCoverList) {
    start_on_the_dvd_movies("A");
    tarvex::frm_main* w = tarvex::loaded_main_form();
    ASSERT_TRUE(w);
    QTreeView& list = *w->lst_covers;
    const QModelIndex azure = list.model()->index(1, 0);
    ASSERT_EQ(azure.data().toString(), "azure");
    list.selectionModel()->setCurrentIndex(azure, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const auto chosen = [] {
        QStringList titles;
        for (const tarvex::CoverRow& row : tarvex::selected_cover_rows(*tarvex::loaded_main_form()))
            titles << row.title;
        return titles;
    };
    ASSERT_EQ(chosen(), QStringList{"azure"});

    const struct {
        const char* what;
        const char* language;
        const char* untick;  // a cover language, or none
        QStringList titles;
    } steps[] = {
        {"unchanged", "English", nullptr, {"Alpha", "azure", "Amsterdam (Dutch)"}},
        {"in German", "Deutsch", nullptr, {"Alpha", "azure", "Amsterdam (Dutch)"}},
        {"in English again", "English", nullptr, {"Alpha", "azure", "Amsterdam (Dutch)"}},
        {"Dutch unticked", "English", "Dutch", {"Alpha", "azure"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        save_language_in_options(*w, step.language, [&](tarvex::frm_options& dialog) {
            for (QCheckBox* box : dialog.language)
                if (step.untick && box->text() == QLatin1String(step.untick)) box->setChecked(false);
        });
        QCoreApplication::processEvents();
        EXPECT_EQ(seen(*w).titles, step.titles);
        EXPECT_EQ(chosen(), QStringList{"azure"});
        EXPECT_EQ(list.currentIndex().data().toString(), "azure");
        testing_support::keep_screenshot(w, QStringLiteral("chosen_title_kept_%1").arg(step.what).replace(' ', '_'));
    }
}

// Every open window follows a switch of the interface language, as the main
// and log windows do: the Cover Tool (its caption, menus and the box of its
// zoom window), the covers-needed window, the search window, the printer
// set-up, About, Contents, the print history and the statistics. They stayed
// in the language they were opened in.
TEST_F(LanguageSwitch, EveryOpenWindowFollowsTheSwitch) {
    tarvex::OnlineServices online;
    tarvex::OnlineScope online_installed{online};
    tarvex::CoversNeededService needed{online.downloads()};
    tarvex::CoversNeededScope needed_installed{needed};
    start({});
    tarvex::frm_main* w = tarvex::loaded_main_form();
    ASSERT_TRUE(w);
    w->mnu_needed->trigger();
    tarvex::frm_needed* needed_window = needed.window();
    ASSERT_TRUE(needed_window);
    needed_window->move(w->frameGeometry().right() - 200, w->y() + 40);
    tarvex::frm_imgtool* tool = tarvex::show_image_tool();
    ASSERT_TRUE(tool);
    tool->move(w->x() + 60, w->y() + 60);
    tool->chkZoomWindow->setChecked(true);
    tarvex::frm_search& search = tarvex::mnu_search_click(*w);
    w->mnu_printerconf->trigger();
    tarvex::frm_print* print = tarvex::print_window();
    ASSERT_TRUE(print);
    tarvex::frm_About* about = tarvex::open_about(*w);
    tarvex::frm_contents* contents = tarvex::open_contents(*w);
    w->mnu_history->trigger();
    tarvex::frm_list* history = tarvex::history_window();
    ASSERT_TRUE(history);
    tarvex::show_statistics_window();
    tarvex::frm_stats* stats = tarvex::statistics_window();
    ASSERT_TRUE(stats);

    const auto plain_title = [](int text) { return tarvex::get_text(text).remove(QLatin1Char('&')); };
    for (const char* language : {"Deutsch", "English"}) {
        SCOPED_TRACE(language);
        save_language_in_options(*w, language);
        QCoreApplication::processEvents();
        ASSERT_EQ(tarvex::language_state().current_language, language);
        EXPECT_EQ(w->mnu_file->title(), tarvex::get_text(101));
        EXPECT_EQ(tool->windowTitle(), plain_title(403));
        EXPECT_EQ(tool->mnu_file->title(), tarvex::get_text(3401));
        EXPECT_EQ(tool->mnu_open->text(), tarvex::get_text(3403));
        EXPECT_EQ(tool->chkZoomWindow->text(), tarvex::get_text(3621));
        EXPECT_EQ(needed_window->windowTitle(), tarvex::get_text(3801));
        EXPECT_EQ(needed_window->cmd_open->text(), tarvex::get_text(3807));
        EXPECT_EQ(needed_window->cmd_compare->text(), tarvex::get_text(1015));
        EXPECT_EQ(search.windowTitle(), tarvex::get_text(3201));
        EXPECT_TRUE(search.lbl_mode->text().startsWith(tarvex::get_text(3202) + ":  ")) << search.lbl_mode->text().toStdString();
        EXPECT_EQ(print->windowTitle(), tarvex::get_text(3010));  // still the set-up
        EXPECT_EQ(print->cmd_print->text(), tarvex::get_text(3011));
        EXPECT_EQ(about->cmd_ok->text(), tarvex::get_text(2018));
        EXPECT_TRUE(about->windowTitle().startsWith(tarvex::get_text(2011)));
        EXPECT_EQ(contents->windowTitle(), tarvex::get_text(2101));
        EXPECT_EQ(history->windowTitle(), tarvex::get_text(2301));
        EXPECT_EQ(history->cmd_close->text(), tarvex::get_text(2303));
        EXPECT_EQ(stats->windowTitle(), tarvex::get_text(3301));
        if (const tarvex::frm_logs* logs = tarvex::existing_log_window()) {
            EXPECT_EQ(logs->windowTitle(), tarvex::get_text(2501));
        }
        tool->activateWindow();
        testing_support::keep_screenshot(tool, QStringLiteral("cover_tool_after_switch_to_%1").arg(language));
        testing_support::keep_screenshot(needed_window, QStringLiteral("covers_needed_after_switch_to_%1").arg(language));
    }
    EXPECT_NE(tarvex::get_text(3621), "Zoomfenster");  // English again
    delete print;
    delete about;
    delete contents;
    delete history;
    delete stats;
    tool->chkZoomWindow->setChecked(false);
    delete tool;
    delete &search;
}
