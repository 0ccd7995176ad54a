#pragma once

// The main window's Print button: by its state it prints the cover being edited
// (or opens the print window when no printer set-up is saved for the cover
// type), asks and then prints every cover of the multi list, uploads the queued
// covers, or resets the window after such a run.
namespace tarvex {

// The button's press (also run for "/p" on the command line). True when the
// cover being edited went to the printer before the call returned.
bool print_command();
// Prints the current cover, or, after the user's OK, hands the whole multi list
// to the online services. Also run by the print window's Print button. True
// when the cover went to the printer.
bool print_queue();

}  // namespace tarvex
