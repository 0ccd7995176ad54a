#include "shell/mod_main_commands.h"

#include "foundation/frm_logs.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "print/mod_loadsave.h"
#include "shell/frm_About.h"
#include "shell/frm_main.h"
#include "shell/log_dock.h"
#include "shell/mod_main.h"
#include "shell/mod_skins.h"
#include "shell/web_page.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>

namespace tarvex {
namespace {

void open_page(const QString& address, const QString& log_line) {
    add_log(log_line, 2);
    open_web_page(address);
}

// A double-click on a list does what the download button does, and nothing
// while the button is unavailable.
void act_as_download(frm_main& w) { w.cmd_download->click(); }

void connect_file_menu(frm_main& w) {
    QObject::connect(w.mnu_exit, &QAction::triggered, &w, [] { exit_asked(); });
    QObject::connect(w.mnu_savelist, &QAction::triggered, &w, [] { save_print_list_zpl(); });
    // Only a multi-print list can be saved; without one the item is not offered.
    const auto offer_save = [win = &w] { win->mnu_savelist->setEnabled(win->mnu_multiprint->isChecked()); };
    QObject::connect(w.mnu_multiprint, &QAction::toggled, &w, offer_save);
    QObject::connect(w.mnu_file, &QMenu::aboutToShow, &w, offer_save);
    offer_save();
}

void connect_view_menu(frm_main& w) {
    QObject::connect(w.mnu_logs, &QAction::triggered, &w, [win = &w] { logs_command(*win); });
    QObject::connect(w.mnu_refresh, &QAction::triggered, &w, [win = &w] { win->repaint(); });
}

void connect_help_menu(frm_main& w) {
    QObject::connect(w.mnu_novarel, &QAction::triggered, &w, [] { mnu_novarel_click(); });
    QObject::connect(w.mnu_homepage, &QAction::triggered, &w,
                     [] { open_page(homepage_address(), QStringLiteral("Accessing Tarvex Homepage")); });
    QObject::connect(w.mnu_support, &QAction::triggered, &w,
                     [] { open_page(support_address(), QStringLiteral("Accessing the Support Site")); });
}

void connect_lists(frm_main& w) {
    QObject::connect(w.lst_covers, &QTreeView::doubleClicked, &w, [win = &w] { act_as_download(*win); });
    QObject::connect(w.File1, &QListView::doubleClicked, &w, [win = &w] { act_as_download(*win); });
}

}  // namespace

QString homepage_address() { return QString::fromLatin1(vendor_web_address); }

QString support_address() {
    return QUrl(homepage_address()).resolved(QUrl(QStringLiteral("/contact.php"))).toString();
}

void show_main_window_again(frm_main& w) {
    w.show();
    // The log window shows with the main window; until the window manager has
    // framed the main window again its frame is not known, so the log window
    // docks once more after the first paint.
    if (w.mnu_logs->isChecked()) {
        logs_command(w);
        dock_log_window_after_first_paint(w);
    }
    w.raise();
    w.activateWindow();
}

void logs_command(frm_main& w) {
    const bool wanted = w.mnu_logs->isChecked();
    program_settings().Logging = wanted;
    frm_logs& logs = frm_logs_window();
    if (!wanted) {
        logs.hide();
        return;
    }
    skin_service().apply(&logs);
    dock_log_window(w);
}

void connect_main_commands(frm_main& w) {
    connect_file_menu(w);
    connect_view_menu(w);
    connect_help_menu(w);
    connect_lists(w);
    connect_options_command(w);
    connect_file_associations_command(w);
    connect_template_builder_command(w);
    connect_search_command(w);
    connect_covers_needed_command(w);
}

}  // namespace tarvex
