/*
 * Puts the template editor in place of the main window, and brings that window back through a
 * callback.
 */
#include "shell/template_builder_command.h"

#include "foundation/frm_logs.h"
#include "platform/template_builder_service.h"
#include "shell/frm_main.h"
#include "shell/mod_main_commands.h"
#include "shell/mod_skins.h"

#include <QAction>
#include <QPointer>

namespace tarvex {

namespace {

void editor_unloaded(frm_main* window) {
    if (window) show_main_window_again(*window);
}

}  // namespace

void mnu_template_builder_click(frm_main& window) {
    // The QPointer turns null if the main window is destroyed first, so editor_unloaded then does
    // nothing.
    QWidget* editor =
        platform::show_template_builder([main = QPointer<frm_main>(&window)] { editor_unloaded(main.data()); });
    if (!editor) return;
    skin_service().apply(editor);
    frm_logs_window().hide();
    window.hide();
    editor->raise();
    editor->activateWindow();
}

}  // namespace tarvex
