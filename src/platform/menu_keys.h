#pragma once
#include <QStringList>

class QMenuBar;
class QWidget;

// Keys of a window's menus: shortcuts that work wherever the focus is, and the
// Alt letters of the menu captions.
namespace platform {

// Lets every menu shortcut of `window` work whatever control of it has the
// focus. Text and number boxes claim some control keys for their own editing
// (on X11 Ctrl+E moves to the end of the line, Ctrl+U deletes it), and the
// menu command would never come.
void menu_shortcuts_first(QWidget* window);

// The shown captions of `bar` that share their Alt letter with another one
// beside them (the bar's menus, or the items of one menu), each group as
// "Alt+B: &Bearbeiten | &Bild". Empty when every letter opens one thing.
QStringList duplicate_mnemonics(const QMenuBar* bar);

}  // namespace platform
