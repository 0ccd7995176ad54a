#pragma once
#include <QString>

// The main window's own commands besides printing and the Help windows:
// Exit, Save List, the log window, Refresh, the web pages, the picture
// browser and the lists' double-clicks; and the items whose windows other
// parts of the program provide, each connected by its own function.
namespace tarvex {

class frm_main;

// Connects every command listed above; run once, before the start-up
// disables what nothing carries out.
void connect_main_commands(frm_main& window);

// View > Logs (after the check mark changed): Logging follows the check
// mark; the log window shows directly under the main window, as wide as it,
// or hides.
void logs_command(frm_main& window);

// Brings back the main window a tool window had hidden, with its log window
// when View > Logs is ticked, in front and active.
void show_main_window_again(frm_main& window);

// The vendor's pages the Help menu opens.
QString homepage_address();
QString support_address();

// Items whose windows are built beside the shell, each connected by its own
// function (mod_main_commands_windows.cpp) when its window is part of the
// program; left unconnected, the start-up disables the item. The online
// services connect Usage Statistics and Upload a Cover themselves.
void connect_options_command(frm_main& window);            // Tools > Options
void connect_file_associations_command(frm_main& window);  // Tools > File Associations
void connect_template_builder_command(frm_main& window);   // Tools > Template_Builder
void connect_search_command(frm_main& window);             // Tools > Search
void connect_covers_needed_command(frm_main& window);      // Tools > Covers Needed

}  // namespace tarvex
