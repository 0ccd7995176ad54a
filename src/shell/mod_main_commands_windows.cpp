#include "platform/template_builder_service.h"
#include "shell/covers_needed_commands.h"
#include "shell/frm_main.h"
#include "shell/frm_search.h"
#include "shell/mod_main_commands.h"
#include "shell/options_commands.h"
#include "shell/template_builder_command.h"

#include <QAction>

// Where the windows built beside the shell connect their menu items. An item
// that its function leaves unconnected is disabled by the start-up, never a
// command that does nothing; the window's owner fills in the connection
// (skin the window through skin_service(), show it as the item says).
namespace tarvex {

void connect_options_command(frm_main& w) { connect_options_commands(w); }

void connect_template_builder_command(frm_main& w) {
    if (!platform::installed_service<platform::TemplateBuilderService>()) return;
    QObject::connect(w.mnu_template_builder, &QAction::triggered, &w,
                     [win = &w] { mnu_template_builder_click(*win); });
}

void connect_file_associations_command(frm_main& w) { connect_file_associations_commands(w); }

void connect_search_command(frm_main& w) { connect_search_window(w); }

void connect_covers_needed_command(frm_main& w) { connect_covers_needed_commands(w); }

}  // namespace tarvex
