/*
 * Answers the menu items that turn the multi-print and multi-upload modules on and off. Each
 * handler copies the item's check mark into the layout model and the module flags, then applies
 * the settings so that the window follows. ModeCommands connects them through
 * connect_layout_commands while it binds a window.
 */
#include "modes/module_menus.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "modes/focus_active_dialog.h"
#include "shell/log_dock.h"
#include "modes/mod_mode_switch.h"
#include "modes/mod_modes.h"
#include "modes/window_layout.h"
#include "shell/frm_main.h"
#include "shell/print_commands.h"

#include <QAction>

namespace tarvex {
namespace {

// Takes a pointer to member, so the window is looked up at the time of the call; without a window
// the answer is false.
bool checked(QAction* frm_main::*item) {
    frm_main* w = mode_window();
    return w && (w->*item)->isChecked();
}

}  // namespace

void mnu_multiprint_click() {
    frm_main* w = mode_window();
    if (!w) return;
    // A checkable action has already toggled when triggered arrives, so this reads the new state.
    w->layout.mnu_multiprint_checked = w->mnu_multiprint->isChecked();
    const ModuleFlags f = with_multi_print(module_flags(), w->layout.mnu_multiprint_checked);
    store_module_flags(f);
    add_log(f.multi_print_on ? QStringLiteral("Enabled the Multi-Print Module")
                             : QStringLiteral("Disabled the Multi-Print Module"),
            3);
    if (w->layout.mnu_multiprint_checked && f.download_module_on)
        add_log(QStringLiteral("Current Mode Now supports Covers Needed Addon"), 3);
    // The cover type has not changed, so this skips apply_mode_change, which would also stop cover
    // downloads and log the mode.
    apply_settings();
}

void mnu_mupload_click() {
    frm_main* w = mode_window();
    if (!w) return;
    w->layout.mnu_mupload_checked = w->mnu_mupload->isChecked();
    store_module_flags(with_multi_upload(module_flags(), w->layout.mnu_mupload_checked));
    clear_mode_menus();
    // Must come after the menu is cleared and before show_current_mode, which looks up the item to
    // check from this text.
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    // The case item that matches Case_Type is checked, with its paper class.
    show_current_mode();
    apply_mode_change();
    program_settings().multi_print_on = checked(&frm_main::mnu_mupload);
    add_log(program_settings().multi_print_on ? QStringLiteral("Enabled the Multi-Upload Module")
                                              : QStringLiteral("Disabled the Multi-Upload Module"),
            3);
    apply_settings();
}

// context is the receiver of both menu connections, so they end when its owner destroys it, even
// if the window lives on.
void connect_layout_commands(frm_main& window, QObject* context) {
    QObject::connect(window.mnu_multiprint, &QAction::triggered, context, [] { mnu_multiprint_click(); });
    QObject::connect(window.mnu_mupload, &QAction::triggered, context, [] { mnu_mupload_click(); });
    focus_dialog_on_mouse_moves(window);
    follow_window_state(window);
}

}  // namespace tarvex
