/*
 * Opens the preferences as a modal dialog that lives for one call, and the file associations as a
 * modeless window that stays until it is closed.
 */
#include "options/options_windows.h"

#include "options/frm_integration.h"
#include "options/frm_options.h"
#include "shell/mod_skins.h"

#include <QPointer>

namespace tarvex {

void OptionsWindowsService::show_options(frm_main& main) {
    frm_options dialog(&main);
    skin_service().apply(&dialog);
    dialog.exec();
}

void OptionsWindowsService::show_file_associations(frm_main& main) {
    // Goes back to null once Qt has deleted the closed window, so the next call makes a new one.
    static QPointer<frm_integration> slot;
    if (!slot) {
        slot = new frm_integration(&main);
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    skin_service().apply(slot);
    slot->show();
    slot->raise();
    slot->activateWindow();
}

}  // namespace tarvex
