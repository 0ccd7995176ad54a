#pragma once

// Tools > Template_Builder: the template editor, built above the shell, opens
// in place of the main window.
namespace tarvex {

class frm_main;

// Shows the template editor skinned and with the focus, and hides the log
// window and the main window until the editor unloads; then the main window
// comes back, and the log window when View > Logs is checked.
void mnu_template_builder_click(frm_main& window);

}  // namespace tarvex
