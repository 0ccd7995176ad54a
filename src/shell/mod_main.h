#pragma once
#include "foundation/window_place.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The program's start, its command line and its end. Tarvex ends in two ways
// only: the main window unloads (File > Exit, the close box, the updater menu,
// a finished command-line print), which saves everything; or a start-up branch
// ends it at once and saves nothing (a second instance, a missing shared
// component, "/reset").
namespace tarvex {

class frm_main;

struct MainState {
    // False from the start until the main window is restored; the cover-list
    // age check sets it False when it starts a list download.
    bool startup_complete = false;
    // The common files folder; the vendor's shared folder lies in it.
    QString common_files_path;
    // The Open dialog's file-type index as last restored ("extension"); the
    // Open command sets its own index before showing the dialog.
    int cmdlg_main_filter_index = 0;
    // Where the restore put the main window.
    std::optional<WindowPlace> restored_place;
    // From the start until the main window's first paint: the log window,
    // a window of its own, docks only after that paint.
    bool first_paint_pending = false;

    // Component check, cleared at the start of every check_components.
    bool fresh_install = false;    // nothing installed, older than 2.5.0, or "/reset"
    bool version_upgrade = false;  // installed version older than the running one
    bool first_user_run = false;   // installed, but this user never ran it
};

MainState& main_state();
// A fresh start: state cleared, a loaded main window discarded, the
// single-instance lock given back.
void reset_main_state();

// --- Start-up ---------------------------------------------------------------

// The start-up sequence; `arguments` without the program's own name. Returns
// with the main window loaded, or after the program has been ended at once
// (main_form_loaded() then says false). The command line is obeyed once the
// window has first painted; files handed over by later starts wait for it.
void Main(const QStringList& arguments);
// True from the end of Main until its command line has been obeyed.
bool command_line_waiting();

// The main window from its load at start-up until its unload; null otherwise.
frm_main* loaded_main_form();
bool main_form_loaded();
// Destroys the main window object (after the event loop, or between tests).
void discard_main_form();

// The shared folder's file `name` under common_files_path.
QString shared_component_path(const char* name);
// "major.minor.revision" of the running program, each without leading zeros.
QString running_version();

// --- Command line -----------------------------------------------------------

enum class CommandKind { print, reset, open };

struct CommandLineAction {
    CommandKind kind = CommandKind::open;
    QString path;  // double quotes removed; empty for reset

    bool operator==(const CommandLineAction&) const = default;
};

// What the arguments ask for, in order. One argument is taken as the whole
// command text: "/p " (case-sensitive) and a file prints it, "/reset" in any
// case resets, anything else is a file. Several arguments come from a desktop
// launcher: "/p" first prints the rest as one file, otherwise every argument
// is a file of its own. Quotes are removed; an argument left empty is nothing.
std::vector<CommandLineAction> parse_command_line(const QStringList& arguments);

// Carries out the actions; false when the program was ended at once.
bool obey_command_line(const std::vector<CommandLineAction>& actions);

// The values "/reset" writes "0" to (per user, program key).
const QStringList& reset_window_values();

// --- Window state -----------------------------------------------------------

// Places the main window where it was left, restores the Open dialog's
// file-type index, the cut and fold line checks and the cover mode's menu.
void restore_window_state(frm_main& window);
// Saves the log and the running version (save_run_records), then the window's
// place; each step runs whatever became of the one before.
void save_window_state(frm_main& window);
void save_run_records();

// --- Shut-down --------------------------------------------------------------

// The unload of the main window: ends transfers and connections, saves the
// window state and the settings, then ends the program. Runs once.
void unload_main_form();
// Unloads the main window (running the shut-down) and ends the program.
// Nothing is asked: it also ends the program at the end of the session.
void force_unload();
// The user ends the program (File > Exit, the window's close box): what is
// not saved yet is asked about first. False when the user chose to stay.
bool user_may_end_program();
// The main window's close: unloads unless the user chose to stay (false).
// A close that force_unload made asks nothing.
bool close_main_form_asked();
// File > Exit: ends the program unless the user chose to stay.
void exit_asked();
// Ends the program at once after an unload has saved the run: the instance
// lock is given back, and windows and services are not taken down one by one.
void end_after_unload();

// --- Component check and installation records -------------------------------

// False when the program was ended (a shared component is missing).
bool check_components();
void check_existing_user();
void setup_install();
// Help > Novarel: starts the updater for the user and closes Tarvex.
void mnu_novarel_click();
// The same, for the update check when the user accepts an update, except
// that Tarvex goes on when Novarel cannot be started (false).
bool shell_novarel();

}  // namespace tarvex
