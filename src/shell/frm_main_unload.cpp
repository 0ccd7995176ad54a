#include "shell/frm_main.h"
#include "shell/mod_main.h"

#include <QCloseEvent>

namespace tarvex {

void frm_main::closeEvent(QCloseEvent* event) {
    // Only the program's own main window runs the shut-down; a window made
    // on its own (a test, a preview of the layout) just closes.
    if (loaded_main_form() == this && !close_main_form_asked()) {
        event->ignore();  // the user chose to stay
        return;
    }
    event->accept();
}

}  // namespace tarvex
