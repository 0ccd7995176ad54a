#pragma once

class QWidget;

// Keys of a window's menus: shortcuts that work wherever the focus is.
namespace platform {

// Lets every menu shortcut of `window` work whatever control of it has the
// focus. Text and number boxes claim some control keys for their own editing
// (on X11 Ctrl+E moves to the end of the line, Ctrl+U deletes it), and the
// menu command would never come.
void menu_shortcuts_first(QWidget* window);

}  // namespace platform
