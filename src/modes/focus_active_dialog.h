#pragma once
#include <QString>

class QWidget;

// While a dialog is open beside the main window, moving the mouse over the
// main window brings that dialog forward.
namespace tarvex {

class frm_main;

// The window that active_dialog names ("About" is frm_About, ...); null for
// any other name, the empty one included. Names compare exactly.
const char* active_dialog_window(const QString& active_dialog);

// Activates the named dialog when it is loaded and shown and not already
// active. A dialog that is not loaded is not created: loading one has side
// effects a mouse move must not cause.
void focus_active_dialog();

// Calls focus_active_dialog on every mouse move over the main window.
void focus_dialog_on_mouse_moves(frm_main& window);

}  // namespace tarvex
