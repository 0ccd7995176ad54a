/*
 * Wires two Tools menu items to windows supplied by an installed service. The service is looked up
 * once when connecting, to decide whether the item is wired at all, and again at each click, so
 * one that has gone since is reported instead of called.
 */
#include "shell/options_commands.h"

#include "shell/frm_main.h"

#include <QAction>

namespace tarvex {

namespace {

void connect_item(frm_main& main, QAction* item, void (OptionsWindows::*show)(frm_main&), const char* call) {
    if (!platform::installed_service<OptionsWindows>()) return;
    QObject::connect(item, &QAction::triggered, &main, [w = &main, show, call] {
        if (OptionsWindows* service = platform::installed_service<OptionsWindows>()) (service->*show)(*w);
        else platform::report_missing_service("OptionsWindows", call);
    });
}

}  // namespace

void connect_options_commands(frm_main& main) {
    connect_item(main, main.mnu_options, &OptionsWindows::show_options, "show_options");
}

void connect_file_associations_commands(frm_main& main) {
    connect_item(main, main.mnu_file_associations, &OptionsWindows::show_file_associations,
                 "show_file_associations");
}

}  // namespace tarvex
