/*
 * Connects the main window's commands, the covers-needed window and the list code, which calls
 * back through NeededSurroundings. load_window creates the window on first use, and again after a
 * close has deleted it; calls that only serve an open window test window_ first. The callbacks
 * that need the main window get it from downloads_ and leave it alone while there is none.
 */
#include "options/needed_window_service.h"

#include "foundation/frm_logs.h"
#include "foundation/mod_log.h"
#include "online/cover_downloads.h"
#include "options/frm_needed.h"
#include "shell/download_sections.h"
#include "shell/frm_main.h"
#include "shell/frm_main_cover_list.h"
#include "shell/mod_main_commands.h"
#include "shell/mod_skins.h"

#include <QProgressBar>
#include <QTreeWidget>

namespace tarvex {

CoversNeededService::CoversNeededService(CoverDownloads& downloads) : downloads_(downloads) {}

// The window was given a reference to this service, so it must not outlive it. The QPointer is
// null when a close or the main window already deleted it, and deleting null does nothing.
CoversNeededService::~CoversNeededService() { delete window_.data(); }

frm_needed* CoversNeededService::window() const { return window_.data(); }

frm_needed& CoversNeededService::load_window(frm_main& main) {
    if (!window_) {
        window_ = new frm_needed(*this, &main);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        add_log(QStringLiteral("Loaded Covers Needed Form"), 3);
    }
    // Applied on every call, not only after creation, so a window that is already open is skinned
    // again too.
    skin_service().apply(window_);
    return *window_;
}

void CoversNeededService::show_needed_window(frm_main& main) {
    frm_needed& window = load_window(main);
    window.show();
    window.raise();
    window.activateWindow();
}

void CoversNeededService::open_needed_file(frm_main& main, const QString& path) {
    show_needed_window(main);
    // On false the file is not opened, though the window is already shown.
    if (settle_needed_list_changes()) open_needed_list(path);
}

bool CoversNeededService::may_end() { return settle_needed_list_changes(); }

void CoversNeededService::after_download_run(frm_main& main) {
    set_needed_button(NeededButton::update_list);
    frm_needed& window = load_window(main);
    window.show();
    frm_logs_window().hide();
    main.hide();
    window.raise();
    window.activateWindow();
    window.setFocus();
    // Comes after load_window because this service is passed as the surroundings, and its do_save
    // can ask for a file only through a loaded window.
    save_needed_list(true, *this);
}

void CoversNeededService::do_save() {
    // The list is saved from its window only; without one there is nothing to ask in.
    if (window_) window_->do_save();
    else add_log(QStringLiteral("The covers-needed list has no file and no window to ask for one."), 1);
}

void CoversNeededService::show_progress(int value, int maximum) {
    if (!window_) return;
    // A QProgressBar with a range of 0 to 0 shows a busy bar, so an empty run gets a maximum of 1.
    window_->ProgressBar1->setMaximum(std::max(maximum, 1));
    window_->ProgressBar1->setValue(value);
    window_->ProgressBar1->repaint();
}

void CoversNeededService::show_search_view() {
    if (frm_main* main = downloads_.window()) tarvex::show_search_view(*main);
}

void CoversNeededService::show_download_list() {
    if (frm_main* main = downloads_.window()) show_download_and_print(*main);
}

void CoversNeededService::compare_done() {
    if (window_) window_->hide();
    if (frm_main* main = downloads_.window()) show_main_window_again(*main);
}

void CoversNeededService::queue_filled() { downloads_.needed_compare_run = true; }

QStringList CoversNeededService::arrived_titles() {
    QStringList titles;
    const CoverQueueState& q = CoverDownloads::run_queue();
    // Queue rows count from 1, so the last one is q.count itself.
    for (int row = 1; row <= q.count; ++row)
        if (q.row_state[size_t(row)] == RowState::printed) titles << q.cover_queue[size_t(row)][column_title];
    return titles;
}

}  // namespace tarvex
