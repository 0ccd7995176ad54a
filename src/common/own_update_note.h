#pragma once
#include <QString>

// The updater finishes Novarel's own update after Novarel has ended and shows
// no window of its own. When it has to keep the old Novarel, it leaves a note
// in Novarel's updates folder; Novarel shows it on its next start.
namespace common {

QString own_update_note_path();

// Writes the note (replacing an older one). False when it cannot be written.
bool leave_own_update_note(const QString& text);

// The note, removed from the folder; "" when there is none.
QString take_own_update_note();

}  // namespace common
