#pragma once
#include <QStringList>

class QMenuBar;
class QWidget;

// The Alt letters of a window's controls. Qt gives every button, tick box,
// option, group box, tab and label with a partner control whose caption marks
// a letter with "&" a shortcut for the whole window; the menu bar's menus take
// theirs too. Two that are shown at the same time make the key only move the
// focus between them, and neither is pressed.
namespace testing_support {

// The captions of `window` that share an Alt letter with another one shown at
// the same time, each group as "Alt+S: &Speichern && Beenden | &Schließen".
// Controls hidden on purpose do not count; pages of a tab or page stack count
// one at a time, each with what lies outside the stack. Windows of their own
// (dialogs owned by this one) are left to their own check. Empty when every
// letter reaches one control.
QStringList duplicate_alt_letters(const QWidget* window);

// Of `captions`, shown at one time, the groups that share an Alt letter, in
// the form above.
QStringList shared_alt_letters(const QStringList& captions);

// The shown captions of `bar` that share their Alt letter with another one
// beside them (the bar's menus, or the items of one menu), each group as
// "Alt+B: &Bearbeiten | &Bild". Empty when every letter opens one thing.
QStringList duplicate_mnemonics(const QMenuBar* bar);

}  // namespace testing_support
