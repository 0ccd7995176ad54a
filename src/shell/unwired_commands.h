#pragma once

class QWidget;

// A command of a window that nothing carries out yet is shown disabled rather
// than doing nothing when chosen. Run once every part of the program has
// connected its commands.
namespace tarvex {

// Disables every menu item and button of `window` whose command is connected
// to nothing; returns how many were disabled.
int disable_unwired_commands(QWidget& window);

}  // namespace tarvex
