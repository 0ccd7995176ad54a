/*
 * Tests how the multi-print, download and multi-upload modules arrange the main window, and how
 * the log window keeps beside it. The table tests give flags to the layout functions on a fresh
 * design_layout() and read back the changed layout and the returned outcome. The menu tests work
 * the window that ModesTest builds, where a triggered item changes program_settings() and
 * module_state() and the panels follow. That state and the log carry over from step to step within
 * a test, so the order of clicks counts. The docking tests check the arithmetic on rectangles
 * first and then hold the live log window to it.
 */
#include "modes/focus_active_dialog.h"
#include "shell/log_dock.h"
#include "modes/module_panels.h"
#include "modes_fixture.h"
#include "foundation/frm_logs.h"
#include "common/event_wait.h"
#include "shell/mod_main_commands.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QScreen>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tarvex;
using namespace modes_testing;

namespace {

using PrintState = PrintButtonState;
using DownloadState = DownloadButtonState;

// One row per panel case: the flags that go in, then what the layout and the outcome must hold.
// The flags stand in the order multi-print, download module, multi-upload. count_emptied serves
// two checks, the outcome's empty_count and a hidden lbl_count.
struct PanelCase {
    const char* name;
    ModuleFlags flags;
    panel_case expected;
    bool multi_list;
    PrintState print;
    DownloadState download;
    bool download_visible;  // from a hidden button
    bool multiprint_checked, mupload_checked;
    bool multi_select, refresh, count_emptied, browser, cover_list;
    bool upload_label;  // lbl_mode starts with text 1010
};

// The cover list and its refresh go with the download module, the picture browser with multi-print
// while that module is off; B and C differ in this. The count is emptied in A, C and E, the rows
// without a cover list.
const PanelCase cases[] = {
    {"A multi-upload", {true, false, true}, panel_case::A, true, PrintState::upload_all, DownloadState::add_to_upload_list, true, false,
     true, true, false, true, true, false, true},
    {"B multi-print with download", {true, true, false}, panel_case::B, true, PrintState::print_all, DownloadState::add_to_print_list,
     false, true, false, true, true, false, false, true, false},
    {"C multi-print", {true, false, false}, panel_case::C, true, PrintState::print_all, DownloadState::add_to_print_list, true, true,
     false, true, false, true, true, false, false},
    {"DownloadState download", {false, true, false}, panel_case::D, false, PrintState::print_cover, DownloadState::download_cover, true, false, false,
     false, true, false, false, true, false},
    {"E no module", {false, false, false}, panel_case::E, false, PrintState::print_cover, DownloadState::download_cover, false, false,
     false, false, false, true, false, false, false},
};

using ModulePanels = ModesTest;

}  // namespace

TEST_F(ModulePanels, FiveCasesFromTheFlags) {
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh layout for each row, because apply_module_panels() changes the one it is given
        // and leftovers of the row before could hide a step that was not done.
        MainWindowLayout w = design_layout();
        const PanelOutcome out = apply_module_panels(w, c.flags, u"DVD Full Cover", u"3 Disc Case");
        EXPECT_EQ(out.chosen, c.expected);
        EXPECT_EQ(w[control::lst_multi].visible, c.multi_list);
        EXPECT_EQ(w[control::lst_multi].enabled, c.multi_list);
        EXPECT_EQ(w[control::multi_progress].visible, c.multi_list);
        EXPECT_EQ(out.print_button, c.print);
        EXPECT_EQ(out.download_button, c.download);
        EXPECT_EQ(w[control::cmd_download].visible, c.download_visible);
        EXPECT_EQ(w.mnu_multiprint_checked, c.multiprint_checked);
        EXPECT_EQ(w.mnu_mupload_checked, c.mupload_checked);
        EXPECT_EQ(w.lst_covers_multi_select, c.multi_select);
        EXPECT_EQ(out.refresh_cover_list, c.refresh);
        EXPECT_EQ(out.empty_count, c.count_emptied);
        // An emptied count is hidden too: its place lies beyond the window without the cover list.
        EXPECT_EQ(w[control::lbl_count].visible, !c.count_emptied);
        for (control b : {control::Drive1, control::Dir1, control::File1}) {
            EXPECT_EQ(w[b].visible, c.browser) << control_name(b);
            EXPECT_EQ(w[b].enabled, c.browser) << control_name(b);
        }
        EXPECT_EQ(w[control::lst_covers].visible, c.cover_list);
        EXPECT_EQ(w[control::cmb_letter].visible, c.cover_list);
        // Text 1010 takes the place of the mode name for multi-upload; the fixture's language file
        // gives it as T1010. The case type follows after two spaces in both forms.
        EXPECT_EQ(out.mode_label, c.upload_label ? QStringLiteral("T1010  3 Disc Case")
                                                 : QStringLiteral("DVD Full Cover  3 Disc Case"));
    }
}

// Three flags give eight combinations: the cases table holds five, and these are the other three.
// Multi-upload is on in each, either without multi-print or along with the download module.
TEST_F(ModulePanels, OtherCombinationsLeaveThePanels) {
    for (const ModuleFlags f : {ModuleFlags{false, false, true}, ModuleFlags{true, true, true},
                                ModuleFlags{false, true, true}}) {
        MainWindowLayout w = design_layout();
        // A copy, since w is changed in place and the checks below need the values from before the
        // call.
        const MainWindowLayout before = w;
        const PanelOutcome out = apply_module_panels(w, f, u"DVD Full Cover", u"");
        EXPECT_EQ(out.chosen, panel_case::none);
        EXPECT_FALSE(out.print_button || out.download_button || out.mode_label || out.refresh_cover_list);
        for (int i = 0; i < control_count; ++i) {
            EXPECT_EQ(w.controls[i].visible, before.controls[i].visible);
            EXPECT_EQ(w.controls[i].enabled, before.controls[i].enabled);
        }
        EXPECT_EQ(w.mnu_multiprint_checked, before.mnu_multiprint_checked);
    }
}

namespace {

// Expected places in twips for one cover type and set of flags. column is the left edge for the
// module controls; Dir1 is held to it just where multi-print is on.
struct Placement {
    const char* name;
    const char* mode;
    ModuleFlags flags;
    double column;
    double file_top, file_height;
    double count_left;  // the design's 8280 where no step sets it; with the download module 1500 left of the design's
    double download_left;
    double covers_height;
    double multi_height, multi_width, progress_top, progress_width;
    double window_height;  // 7305: the height the layout left
};

// Jewel and disc types get a lower window: 8010 - 6222 = 1788, the same 1788 that lst_covers loses
// from 5415 to 3627. File1 and lst_multi shrink for these types just where multi-print is on, so
// the jewel case with download alone keeps 3405 and 5565.
const Placement placements[] = {
    {"jewel, multi-print", "CD\\VCD Jewel Case", {true, false, false}, 9507, 2370, 2115, 8280, 9600, 3627, 3720,
     9286, 4201, 9288, 6222},
    {"disc, multi-print with download", "CD\\DVD Disc Label", {true, true, false}, 8252, 2370, 2115, 5272, 8345,
     3627, 3720, 8047, 4201, 8047, 6222},
    {"disc, multi-print", "CD\\DVD Disc Label", {true, false, false}, 8252, 2370, 2115, 6772, 8345, 3627, 3720,
     8047, 4201, 8047, 6222},
    {"DVD 3, download", "DVD Full Cover", {false, true, false}, 8800, 2760, 3405, 5820, 8880, 5415, 5565, 8595, 6000,
     8595, 8010},
    {"jewel, download", "CD\\VCD Jewel Case", {false, true, false}, 9507, 2760, 3405, 6527, 9600, 3627, 5565, 8595,
     6000, 8595, 6222},
    {"VHS, multi-print", "VHS Full Cover", {true, false, false}, 8800, 2760, 3405, 8280, 8880, 5415, 5565, 8595,
     6000, 8595, 8010},
    {"no module", "CD\\VCD Jewel Case", {false, false, false}, 8800, 2760, 3405, 8280, 8880, 5415, 5565, 8595, 6000,
     8595, 7305},
};

}  // namespace

TEST_F(ModulePanels, PanelsStandByCoverType) {
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        MainWindowLayout w = design_layout();
        place_module_panels(w, p.flags, QString::fromLatin1(p.mode), false);
        const bool multi = p.flags.multi_print_on;
        const bool any = multi || p.flags.download_module_on;
        EXPECT_EQ(w.place(control::lst_covers).left, any ? p.column : 8800);
        EXPECT_EQ(w.place(control::cmb_letter).left, any ? p.column : 8800);
        EXPECT_EQ(w.place(control::txt_search).left, any ? p.column : 8800);
        // The folder list moves with multi-print and not with the download module: for the jewel
        // case with download alone, the cover list goes to 9507 while Dir1 stays at 8800.
        EXPECT_EQ(w.place(control::Dir1).left, multi ? p.column : 8800);
        EXPECT_EQ(w.place(control::File1).top, p.file_top);
        EXPECT_EQ(w.place(control::File1).height, p.file_height);
        EXPECT_EQ(w.place(control::lbl_count).left, p.count_left);
        if (p.flags.download_module_on) {
            const platform::TwipsRect& list = w.place(control::lst_covers);
            // The count ends at the right edge of the cover list, so its left follows the column:
            // 8252 - 2980 = 5272 for the disc, 9507 - 2980 = 6527 for the jewel case.
            EXPECT_EQ(w.place(control::lbl_count).left + w.place(control::lbl_count).width, list.left + list.width);
        }
        EXPECT_EQ(w.place(control::cmd_download).left, p.download_left);
        EXPECT_EQ(w.place(control::lst_covers).height, p.covers_height);
        EXPECT_EQ(w.place(control::lst_multi).height, p.multi_height);
        EXPECT_EQ(w.place(control::lst_multi).width, p.multi_width);
        EXPECT_EQ(w.place(control::multi_progress).top, p.progress_top);
        EXPECT_EQ(w.place(control::multi_progress).width, p.progress_width);
        EXPECT_EQ(w.Height, p.window_height);
        // The row sits on the status bar at the window's bottom.
        const double bar = w.place(control::stbar1).top;
        // Measured up from the window height: 6222 - 690 - 555 = 4977, which puts the buttons at
        // 5077 and the status label at 5157.
        EXPECT_EQ(bar, p.window_height - 690 - 555);
        for (control c : {control::cmd_reverse, control::cmd_print, control::cmd_download, control::probbar_single})
            EXPECT_EQ(w.place(c).top, bar + 100) << control_name(c);
        EXPECT_EQ(w.place(control::lbl_status).top, bar + 180);
    }
}

// Two flags choose among four texts: 1016 for both modules, 1017 for multi-print alone, 1018 for
// download alone, 1019 for neither. The first flag is the menu mark and not multi_print_on, which
// is also on during multi-upload.
TEST_F(ModulePanels, CaptionNamesTheModulesByTheMultiPrintMark) {
    struct Caption {
        bool checked, download;
        const char* text;
    };
    for (const Caption c : {Caption{true, true, "Tarvex  2.5.0  T1016"}, Caption{true, false, "Tarvex  2.5.0  T1017"},
                            Caption{false, true, "Tarvex  2.5.0  T1018"}, Caption{false, false, "Tarvex  2.5.0  T1019"}})
        EXPECT_EQ(window_caption(QStringLiteral("Tarvex"), QStringLiteral("2.5.0"), c.checked, c.download),
                  QLatin1String(c.text));
}

// Multi-upload: the multi list and the picture browser, the upload captions;
// the caption follows the Multi-Print mark, which is off.
TEST_F(ModulePanels, MultiUploadOnAndOffThroughTheMenu) {
    program_settings().Case_Type = QStringLiteral("3 Disc Case");
    // Starts from a VHS cover, so the DVD Full Cover found below shows that multi-upload sets the
    // mode itself.
    window->mnu_mode_vhs_full->trigger();
    window->mnu_mupload->trigger();
    // A reference to the live settings, so the checks after later clicks read the new values.
    const ProgramSettings& s = program_settings();
    EXPECT_TRUE(module_state().multi_upload_on);
    // Multi-upload runs with multi-print on as well; with the download module off, the two flags
    // together select case A.
    EXPECT_TRUE(s.multi_print_on);
    EXPECT_EQ(s.Mode, QStringLiteral("DVD Full Cover"));
    EXPECT_EQ(checked_mode_items(), QStringList{"mnu_mode_case_3"});  // the item of the kept case type
    EXPECT_TRUE(shown(window->lst_multi));
    EXPECT_TRUE(shown(window->File1));
    EXPECT_FALSE(shown(window->lst_covers));
    EXPECT_EQ(window->cmd_print->text(), QStringLiteral("T1010"));
    EXPECT_EQ(window->cmd_download->text(), QStringLiteral("T1011"));
    EXPECT_TRUE(window->mnu_mupload->isChecked());
    EXPECT_FALSE(window->mnu_multiprint->isChecked());
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("  T1019")));
    EXPECT_EQ(window->window_width_twips(), 13200);

    // Multi-Print while uploading: upload off, case C.
    window->mnu_multiprint->trigger();
    EXPECT_FALSE(module_state().multi_upload_on);
    EXPECT_TRUE(s.multi_print_on);
    EXPECT_EQ(window->cmd_print->text(), QStringLiteral("T1008"));
    EXPECT_TRUE(window->mnu_multiprint->isChecked());
    EXPECT_FALSE(window->mnu_mupload->isChecked());
    // Counted since the reset_log() in SetUp. Multi-upload had already set multi_print_on, yet
    // both clicks together leave one such line.
    EXPECT_EQ(log_lines_with(QStringLiteral("Enabled the Multi-Print Module")).size(), 1);

    // Upload on and off again leaves multi-print off.
    window->mnu_mupload->trigger();
    // The click before this one goes from case C to multi-upload, and this one ends it.
    // Multi-print was on before the pair but is not restored, so the window ends in the narrow
    // form without a module.
    window->mnu_mupload->trigger();
    EXPECT_FALSE(s.multi_print_on);
    EXPECT_FALSE(shown(window->lst_multi));
    EXPECT_FALSE(shown(window->cmd_download));
    EXPECT_EQ(window->cmd_print->text(), QStringLiteral("T1012"));
    EXPECT_EQ(s.Mode, QStringLiteral("DVD Full Cover"));
    EXPECT_EQ(window->window_width_twips(), 8910);
    // Multi-upload has ended twice by now, through the Multi-Print item and through its own, and
    // the log holds one line for it.
    EXPECT_EQ(log_lines_with(QStringLiteral("Disabled the Multi-Upload Module")).size(), 1);
}

// An empty Search_Mode takes text 1014 of the language file; one that holds something is left as
// it is. The call without arguments works on the program's settings, while the tables pass in a
// layout and flags.
TEST_F(ModulePanels, AnEmptySearchModeIsFilled) {
    program_settings().Search_Mode.clear();
    tarvex::apply_module_panels();
    EXPECT_EQ(program_settings().Search_Mode, QStringLiteral("T1014"));
    program_settings().Search_Mode = QStringLiteral("QD w/ request");
    tarvex::apply_module_panels();
    EXPECT_EQ(program_settings().Search_Mode, QStringLiteral("QD w/ request"));
}

// An opened print list shows in the multi list, and the Print button offers to print all of it.
TEST_F(ModulePanels, AnOpenedPrintListShowsAndPrints) {
    // Declared before the scope so that it outlives it: locals are destroyed in reverse order.
    CoverModesService service;
    const CoverModesScope modes_installed(service);
    const QString a = picture_file(QStringLiteral("a.jpg"), red);
    const QString b = picture_file(QStringLiteral("b.jpg"), blue);
    const QString list = places.root() + QStringLiteral("/covers.zpl");
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One full path per line, in UTF-8 with CRLF ends. The line end after the last path must not
    // make a third entry, which the count of 2 below checks.
    file.write((a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n")).toUtf8());
    file.close();

    open(list);
    EXPECT_TRUE(shown(window->lst_multi));
    EXPECT_EQ(window->lst_multi->topLevelItemCount(), 2);
    EXPECT_EQ(main_window_state().print_button, PrintButtonState::print_all);
    EXPECT_EQ(window->cmd_print->text(), QStringLiteral("T1008"));

    // The Print button goes by way of the print window to the question for the whole list.
    connect_print_commands(*window);
    // The click returns with the print window still open, so the test can go on to work it.
    window->cmd_print->click();
    frm_print* print = print_window();
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->select_printer(QStringLiteral("Print to PDF")));
    // The answer is laid ready before the click that leads to the question.
    dialogs.script.answer_message(platform::Answer::ok);
    // This is the print window's own button, not the main window's cmd_print. The pointer is not
    // used after this, as the next call lets unloaded windows go.
    print->cmd_print->click();
    print_testing::let_unloaded_windows_go();
    EXPECT_EQ(online.print_loaded_file_runs, 1);
    ASSERT_EQ(message_boxes().size(), 1);
    // The spaces on both sides keep a number such as 12 or 20 from passing for the 2 pictures of
    // the list.
    EXPECT_TRUE(message_boxes().front().contains(QStringLiteral(" 2 ")));
}

// The state holds a short dialog name, which active_dialog_window() turns into a window name, or
// nullptr where it knows none. Case matters, as "about" shows, and the two names can differ:
// History gives frm_list.
TEST_F(ModulePanels, FocusGoesOnlyToALoadedShownDialog) {
    struct Name {
        const char* active;
        const char* window;
    };
    for (const Name n : {Name{"About", "frm_About"}, {"Contents", "frm_contents"}, {"History", "frm_list"},
                         {"Integration", "frm_integration"}, {"Nag", "frm_nag"}, {"Options", "frm_options"},
                         {"Print", "frm_print"}, {"Search", "frm_search"}, {"Stats", "frm_stats"},
                         {"about", nullptr}, {"", nullptr}, {"Needed", nullptr}}) {
        const char* found = active_dialog_window(QString::fromLatin1(n.active));
        // Compared as strings, since == on two char pointers compares addresses. Null becomes an
        // empty string first, because std::string must not be built from nullptr.
        EXPECT_EQ(found ? std::string(found) : std::string(), n.window ? std::string(n.window) : std::string())
            << n.active;
    }

    // A dialog that is not loaded is not created by a mouse move.
    main_window_state().active_dialog = QStringLiteral("Search");
    window->show();
    // One event serves for the three moves: sendEvent() delivers at once and does not take
    // ownership, so the event can live on the stack.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->client(), &move);
    EXPECT_EQ(loaded_window("frm_search"), nullptr);

    // A shown dialog is brought forward; a hidden one is left alone.
    QWidget search;
    // The object name lets this plain widget pass for the search dialog, as Search in the state
    // leads to frm_search.
    search.setObjectName(QStringLiteral("frm_search"));
    search.show();
    // The main window is made active first, so that finding search active afterwards is the work
    // of the mouse move.
    window->activateWindow();
    QCoreApplication::processEvents();
    QCoreApplication::sendEvent(window->client(), &move);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &search);
    search.hide();
    window->activateWindow();
    QCoreApplication::sendEvent(window->client(), &move);
    EXPECT_FALSE(search.isVisible());
    main_window_state().active_dialog.clear();
}

// Where the log window's frame goes on a 1600 x 1000 screen: under the main
// window, above it where there is no room under it, and pulled up from the
// screen's bottom edge where there is room on neither side.
TEST(LogDock, TheLogWindowStaysOnTheScreen) {
    // The log window takes the main window's left edge and width. Under it there is room while the
    // end stays within the screen: 160 + 600 + 240 = 1000 just fits. From 400 + 553 = 953 it would
    // end at 1193, so it goes above, at 400 - 240 = 160.
    const QRect screen(0, 0, 1600, 1000);
    const struct {
        const char* what;
        QRect main;
        int height;
        QRect screen;
        QRect logs;
    } cases[] = {
        {"room under it", {100, 50, 900, 600}, 240, screen, {100, 650, 900, 240}},
        {"ends on the last row", {100, 160, 900, 600}, 240, screen, {100, 760, 900, 240}},
        {"left low: above it", {120, 400, 872, 553}, 240, screen, {120, 160, 872, 240}},
        {"no room on either side", {120, 200, 872, 700}, 240, screen, {120, 760, 872, 240}},
        {"taller than the screen", {0, 100, 800, 600}, 1200, screen, {0, 0, 800, 1200}},
        {"second screen beside the first", {1700, 500, 800, 400}, 240, {1600, 0, 1280, 1024}, {1700, 260, 800, 240}},
        {"screen not known", {120, 400, 872, 553}, 240, QRect(), {120, 953, 872, 240}},
    };
    // With room on neither side the frame ends at the screen's bottom, 1000 - 240 = 760. A height
    // of 1200 would give -200 there, so the top stops at 0. An empty screen rectangle switches the
    // fitting off, and 953 stands.
    for (const auto& c : cases) {
        EXPECT_EQ(docked_log_frame(c.main, c.height, c.screen), c.logs) << c.what;
    }
}

// Margins of 1, 20, 1, 1 turn the frame's corner 100, 650 into an inside at 101, 670, with 900 - 2
// = 898 of width. Above the main window the whole frame counts: 240 + 21 = 261 high, top at 400 -
// 261 = 139, inside at 159.
TEST_F(ModulePanels, TheLogWindowHangsUnderTheMainWindow) {
    const QRect screen(0, 0, 1600, 1200);
    EXPECT_EQ(docked_log_frame(QRect(100, 50, 900, 600), 240, screen), QRect(100, 650, 900, 240));
    // The inside of a framed log window: its frame hangs there, the inside keeps its height.
    EXPECT_EQ(docked_log_inside(QRect(100, 50, 900, 600), 240, QMargins(1, 20, 1, 1), screen),
              QRect(101, 670, 898, 240));
    EXPECT_EQ(docked_log_inside(QRect(100, 50, 900, 600), 240, QMargins(), screen), QRect(100, 650, 900, 240));
    // Above the main window, framed: the frame ends right above the main window's.
    EXPECT_EQ(docked_log_inside(QRect(120, 400, 872, 553), 240, QMargins(1, 20, 1, 1), QRect(0, 0, 1600, 1000)),
              QRect(121, 159, 870, 240));

    window->show();
    program_settings().Logging = true;
    tarvex::apply_settings();
    frm_logs* logs = existing_log_window();
    ASSERT_NE(logs, nullptr);
    EXPECT_TRUE(logs->isVisible());
    EXPECT_TRUE(window->mnu_logs->isChecked());
    EXPECT_EQ(logs->frameGeometry().width(), window->frameGeometry().width());

    // Minimised with the main window, back with it.
    window->showMinimized();
    QCoreApplication::processEvents();
    // Either form will do: the log window may be minimised itself or merely hidden along with the
    // main window.
    EXPECT_TRUE(logs->isMinimized() || !logs->isVisible());
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(logs->isVisible());
    EXPECT_FALSE(logs->isMinimized());

    // Switching logging off hides the log window but does not destroy it, so logs can still be
    // asked below; the close call at the end puts it away.
    program_settings().Logging = false;
    tarvex::apply_settings();
    EXPECT_FALSE(logs->isVisible());
    EXPECT_FALSE(window->mnu_logs->isChecked());
    close_frm_logs_window();
}

// The log window follows the main window: wherever the user left it, it is
// back beside the main window after whatever the main window does next.
TEST_F(ModulePanels, TheLogWindowFollowsTheMainWindow) {
    window->show();
    program_settings().Logging = true;
    tarvex::apply_settings();
    frm_logs* logs = existing_log_window();
    ASSERT_NE(logs, nullptr);
    // Works from the geometry of the moment at each call, with the log window's own height, so it
    // holds after the main window has moved or changed size.
    const auto docked = [&] {
        const QRect screen = window->screen()->availableGeometry();
        return logs->frameGeometry() ==
               docked_log_frame(window->frameGeometry(), logs->frameGeometry().height(), screen);
    };
    // The steps build on each other: each starts from the place and size the one before left to
    // the main window.
    const struct {
        const char* what;
        std::function<void()> happen;
    } steps[] = {
        {"moved by the user", [&] { window->move(120, 40); }},
        {"moved again", [&] { window->move(20, 10); }},
        {"made narrower", [&] { window->resize(window->width() - 80, window->height()); }},
        {"hidden and shown again", [&] {
             window->hide();
             show_main_window_again(*window);
         }},
        {"laid out anew", [] { tarvex::apply_settings(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        logs->move(500, 400);  // the user drags the log window away
        // Waits until the log window has really left its place. Otherwise the check after the step
        // could pass on the old position, before the step had any effect.
        ASSERT_TRUE(testing_support::run_until([&] { return !docked(); }));
        step.happen();
        // Polled and not checked once, since moves and resizes may reach the windows through later
        // events.
        EXPECT_TRUE(testing_support::run_until(docked)) << "main " << window->frameGeometry().x() << ","
                                                        << window->frameGeometry().y() << " logs "
                                                        << logs->frameGeometry().x() << ","
                                                        << logs->frameGeometry().y();
        EXPECT_TRUE(logs->isVisible());
    }
    close_frm_logs_window();
}
