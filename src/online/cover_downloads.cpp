/*
 * Fills the cover queue from chosen cover rows or files, and turns a title into requests for the
 * picture files its mode needs. A single download and a queue run both put title, size and file
 * title into transfer_globals() and then call build_retrieve_request, which sends at most one
 * request per call and goes straight to download_complete when no file is left to fetch. Queue
 * rows count from 1 while the list widget's items count from 0. The window pointer is null before
 * connect_window and after the window is destroyed.
 */
#include "online/cover_downloads.h"
#include "common/mod_fileio.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "platform/safe_file_name.h"
#include "print/mod_cover.h"
#include "shell/cover_list_download.h"
#include "shell/frm_main.h"
#include "shell/frm_main_cover_list.h"
#include "shell/main_buttons.h"
#include "shell/print_commands.h"

#include <QAction>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

namespace tarvex {

CoverDownloads::CoverDownloads(OnlineService& online) : online_(online) {
    // Files fetched for one cover are no longer its pictures once it is emptied.
    connect(&cover_events(), &CoverEvents::cleared, this, [this] { fetched_.clear(); });
}

void CoverDownloads::connect_window(frm_main& w) {
    window_ = &w;
    connect(&w, &QObject::destroyed, this, [this] { window_ = nullptr; });
    connect(w.cmd_download, &QPushButton::clicked, this, [this] {
        download_cover_queue();
        // The call above can open a message box, and window_ is set to null when the window is
        // destroyed, so it is looked at again here.
        if (window_) window_->cmd_download->repaint();
    });
    connect(w.lst_multi, &QTreeWidget::itemDoubleClicked, this, [this] { remove_selected_rows(); });
    // Titles take the room the row results leave, so neither is cut short.
    QHeaderView* columns = w.lst_multi->header();
    // A tree's header stretches its last column by default, which would override the content width
    // chosen for column 1.
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    columns->setSectionResizeMode(1, QHeaderView::ResizeToContents);
}

// The two download states return before the sync at the end, because they add no rows; the two
// list states fall through to it.
void CoverDownloads::download_cover_queue() {
    if (!window_) return;
    switch (main_window_state().download_button) {
    case DownloadButtonState::downloading: return;  // one cover at a time
    case DownloadButtonState::download_cover: download_selected_cover(); return;
    case DownloadButtonState::add_to_upload_list:
        // With multi-upload checked the rows come from files even when the download module is on.
        if (window_->mnu_mupload->isChecked()) add_rows_from_files();
        else if (program_settings().download_module_on) add_rows_from_covers();
        else add_rows_from_files();
        break;
    case DownloadButtonState::add_to_print_list:
        if (program_settings().download_module_on) add_rows_from_covers();
        else add_rows_from_files();
        break;
    }
    sync_queue_with_list();
}

void CoverDownloads::add_rows_from_covers() {
    for (const CoverRow& row : selected_cover_rows(*window_)) {
        // The title also goes into the path column, because download_next_in_queue reads the title
        // to fetch from there. A refused append ends the loop before the list gets a row the queue
        // does not hold.
        if (!cover_queue_append(row.title, row.title, row.size)) break;
        add_multi_row(*window_, row.title);
    }
}

void CoverDownloads::add_rows_from_files() {
    auto* files = qobject_cast<QFileSystemModel*>(window_->File1->model());
    if (!files) return;
    // A click in the file list chooses a file's name only, not its other
    // columns: every chosen name counts.
    QModelIndexList chosen;
    for (const QModelIndex& index : window_->File1->selectionModel()->selectedIndexes())
        if (index.column() == 0) chosen.append(index);
    // A selection comes in no promised order; sorting by row queues the files as the list shows
    // them.
    std::sort(chosen.begin(), chosen.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    CoverQueueState& q = cover_queue_state();
    for (const QModelIndex& index : chosen) {
        if (files->isDir(index)) continue;
        // This must come before the read below: the new row is count + 1, which lies past the last
        // usable row once the queue is full.
        if (q.count >= cover_queue_rows) break;
        // A file row keeps the third column of the row it takes.
        const QString extra = q.cover_queue[q.count + 1][column_extra];
        const QString title = queue_title_from_file(files->fileName(index));
        cover_queue_append(title, files->filePath(index), extra);
        add_multi_row(*window_, title);
    }
}

void CoverDownloads::sync_queue_with_list() {
    QStringList titles;
    if (window_)
        for (int i = 0; i < window_->lst_multi->topLevelItemCount(); ++i)
            titles.append(window_->lst_multi->topLevelItem(i)->text(0));
    // The qualifier picks the free function; without it the name would find this member, which
    // takes no arguments.
    tarvex::sync_queue_with_list(cover_queue_state(), titles);
}

void CoverDownloads::remove_selected_rows() {
    // A run finds its place by row number, so removing rows under it would make its index point at
    // another cover.
    if (!window_ || run_active_) return;
    std::vector<int> rows;
    // The widget's item 0 is queue row 1.
    for (QTreeWidgetItem* item : window_->lst_multi->selectedItems())
        rows.push_back(window_->lst_multi->indexOfTopLevelItem(item) + 1);
    remove_queue_rows(cover_queue_state(), rows);
    // The sync below takes its titles from the widget, so the redraw comes first; otherwise it
    // would be handed the removed rows as well.
    emit cover_events().rows_replaced();  // the list is drawn anew in the queue's order
    sync_queue_with_list();
}

void CoverDownloads::download_selected_cover() {
    const std::vector<CoverRow> chosen = selected_cover_rows(*window_);
    if (chosen.empty() || chosen.front().title.isEmpty()) {
        platform::dialogs().message_box(get_text(1083));
        return;
    }
    // Set before the request is built: a further click now returns at once, and cover_failed gives
    // the button back only from this state.
    set_download_button(*window_, DownloadButtonState::downloading);
    window_->cmd_download->repaint();
    TransferGlobals& g = transfer_globals();
    g.cover_title = chosen.front().title;
    g.download_request.size = chosen.front().size;
    // Works on a copy, since replace changes the string in place and cover_title must keep its
    // spaces for messages. "Deep Blue Sea" becomes "Deep_Blue_Sea" for file names and the request.
    g.cover_file_title = QString(g.cover_title).replace(QLatin1Char(' '), QLatin1Char('_'));
    build_retrieve_request();
}

void CoverDownloads::download_next_in_queue() {
    const CoverQueueState& q = run_queue();
    // Leaves the index as it is; next_row_or_summary moves it on before calling. An empty table or
    // an index outside 1 to count requests nothing.
    if (q.count < 1 || q.index > q.count || q.index < 1) return;
    TransferGlobals& g = transfer_globals();
    g.cover_title = q.cover_queue[q.index][column_path];
    g.download_request.size = q.cover_queue[q.index][column_extra];
    g.cover_file_title = QString(g.cover_title).replace(QLatin1Char(' '), QLatin1Char('_'));
    build_retrieve_request();
}

QStringList CoverDownloads::mode_files() const {
    // The order of the suffixes is kept, and open_fetched_pictures relies on it to tell a jewel
    // case's back from its front. A mode without suffixes gives an empty list.
    QStringList files;
    for (const QString& suffix : cover_file_suffixes(program_settings().Mode))
        files.append(cover_file_path(transfer_globals().cover_file_title, suffix));
    return files;
}

void CoverDownloads::build_retrieve_request() {
    TransferGlobals& g = transfer_globals();
    const QString section = program_settings().download_section;
    if (platform::safe_file_name(section).isEmpty()) {
        add_log(QStringLiteral("No download section is chosen; nothing was requested."), 1);
        cover_failed(QStringLiteral("Please choose a download section first."));
        return;
    }
    if (platform::safe_file_name(g.cover_file_title).isEmpty()) {
        add_log(QStringLiteral("A cover without a usable title was not requested: \"%1\"").arg(g.cover_title), 1);
        cover_failed(QStringLiteral("Download Failed to Start"));
        return;
    }
    const QStringList suffixes = cover_file_suffixes(program_settings().Mode);
    if (suffixes.isEmpty()) {
        add_log(QStringLiteral("Covers of this type are not downloaded: \"%1\"").arg(g.cover_title), 1);
        cover_failed(QStringLiteral("Covers of this type cannot be downloaded."));
        return;
    }
    common::make_path(cover_file_path(g.cover_file_title, suffixes.front()));
    for (const QString& suffix : suffixes) {
        g.download_request.target = cover_file_path(g.cover_file_title, suffix);
        // A file already kept is not fetched again. With two suffixes and the first file kept,
        // this call requests the second.
        if (cover_file_kept(g.download_request.target)) continue;
        g.download_request.url = retrieve_request(section.toLower(), g.cover_file_title + suffix);
        if (g.download_request.url.isEmpty()) {
            cover_failed(QStringLiteral("Download Failed to Start"));
            return;
        }
        // One request per call: the transfer globals hold a single target and URL, so a further
        // file needs another call once this one is done.
        send_cover_request();
        return;
    }
    // Reached when every file of the cover was kept, so no reply will come to finish it.
    // Completion is called directly and still judges the files on disk.
    g.target_ready = true;
    download_complete();
}

void CoverDownloads::send_cover_request() {
    if (window_) window_->lbl_status->setText(get_text(1054));
    transfer_globals().download_request.kind = DownloadKind::cover;
    frm_main_transfer* transfer = main_transfer();
    // A cover list on its way keeps the transfer; this cover ends as failed
    // rather than waiting for a reply that never comes.
    if (!transfer || transfer->Inet1().busy()) {
        cover_failed(QStringLiteral("A download is still running; please wait until it has finished."));
        return;
    }
    transfer->start_download_request();
}

// Unqualified, the call would find this method again and recurse without end.
void CoverDownloads::finish_cover_list_download() { tarvex::finish_cover_list_download(); }

}  // namespace tarvex
