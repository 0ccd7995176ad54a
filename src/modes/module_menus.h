#pragma once

class QObject;

// The View menu's Multi-Print and Multi-Upload entries, and the hooks the
// layout puts on the main window.
namespace tarvex {

class frm_main;

// Called after the entry's check mark toggled.
void mnu_multiprint_click();
void mnu_mupload_click();

// Connects both entries, the dialog focus on mouse moves and the log window
// following the main window, for the lifetime of `context`.
void connect_layout_commands(frm_main& window, QObject* context);

}  // namespace tarvex
