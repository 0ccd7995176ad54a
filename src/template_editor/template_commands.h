#pragma once
#include "template_editor/mod_tmpbuilder.h"

#include <QString>

// The template editor's commands without its window: Clear, Delete, Update,
// Save, the name prompt's save, Commit and the question on leaving, the unit
// and the jewel panels' front or back. The window calls them from its buttons
// and menus and then shows the state again.
namespace tarvex {

// Templates changed in memory since the last commit. It outlives the editor
// window: closing the editor keeps it, only a commit clears it.
bool& templates_changed();

// Empties the title, the type and every box and value except the hole's
// diameter, which the user rarely changes between templates.
void clear_template_editor();

enum class delete_outcome { declined, deleted, not_found };
// Asks, then removes the template named in the title from the table of the
// editor's type and clears the editor. A name not in the table is reported.
delete_outcome delete_editor_template();

// Stores the template under its title and says so.
template_save_result update_editor_template();

// Save Template: stores the template under its title without a word; with no
// title nothing happens and the caller asks for a name. A refused save changes
// nothing.
enum class save_outcome { needs_name, saved, refused };
save_outcome save_editor_template();

// The name prompt's save: stores the template under `name`, which becomes the
// title. A refused save keeps the old title.
template_save_result save_template_as(const QString& name);

// Writes the tables to Templates.dat and reads them back. When the file cannot
// be written the user is told which file, and the tables and the changed flag
// stay as they were. True when committed.
bool commit_templates();

// Leaving the editor: asks whether to commit while there are changes. False
// when the commit was wanted and failed, so the editor stays open.
bool confirm_leaving_editor();

// Inches (false) or whole millimetres (true) in the boxes.
void set_metric_units(bool metric);

// The user marks jewel panel 0 or 1 as front or back insert. A front insert is
// square: its width box follows the height and is locked.
void choose_insert_side(int panel, insert_side side);

inline constexpr const char* need_template_message = "Need to add template";
inline constexpr const char* updated_message = "Updated, Must Commit Changes on Template Builder exit";
inline constexpr const char* commit_question = "Do you want to Commit Template Changes to Disc?";

}  // namespace tarvex
