/*
 * Takes a cover from its fetched files to the open picture, and a run from one row to its summary.
 * download_complete judges the files, opens them and, in a run, goes on to printing; a failure
 * goes through cover_failed, which marks the row and schedules the next. run_active_ separates a
 * run from a single download and is checked again wherever control comes back later. Row results
 * stay in the run's table after the run has ended, which is where the summary counts them.
 */
#include "common/mod_fileio.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "online/cover_downloads.h"
#include "online/mod_cover_reply.h"
#include "platform/dialogs.h"
#include "platform/image_codec.h"
#include "platform/service.h"
#include "print/cover_type.h"
#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "print/print_services.h"
#include "shell/cover_list_download.h"
#include "shell/covers_needed_commands.h"
#include "shell/frm_main.h"
#include "shell/main_buttons.h"
#include "shell/print_commands.h"
#include "shell/shell_services.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace tarvex {

namespace {

void log_opening(const QString& file) { add_log(get_text(1074) + QLatin1Char(' ') + quoted(file), 1); }

}  // namespace

// Every reply written for this cover is judged; a text answer, an error page
// or a picture that does not decode whole (a reply cut off by a server that
// never said its length ends like a whole one) is never left at a picture's
// name, so a later request fetches the cover anew.
bool CoverDownloads::judge_fetched_files() {
    for (const QString& file : mode_files()) {
        // An absent file is passed over here, not counted as a failure.
        if (!common::file_exists(file)) continue;
        QFile reply_file(file);
        const qint64 size = reply_file.size();
        // A reply of 5000 bytes is read whole, as judge_reply needs for short ones; of one with
        // 20000 bytes the first 4096 are enough.
        const QByteArray reply = reply_file.open(QIODevice::ReadOnly)
                                     ? reply_file.read(size < reply_text_limit ? size : reply_start_bytes)
                                     : QByteArray();
        // A file that could not be opened is judged as a reply of length 0, whatever its size on
        // disk.
        const ReplyKind kind = judge_reply(reply, reply.isEmpty() ? 0 : size);
        // The format at the start does not prove a whole picture, so the file is decoded in full
        // before it counts as good.
        const platform::DecodedImage picture =
            kind == ReplyKind::picture ? platform::ImageCodec::load_file(file) : platform::DecodedImage{};
        if (picture.ok()) continue;
        transfer_globals().target_ready = false;
        cover_modes().apply_module_panels();
        common::delete_file(file);
        const QString title = quoted(transfer_globals().cover_title);
        if (kind == ReplyKind::picture)
            add_log(QStringLiteral("The picture fetched for %1 does not open whole (%2 bytes: %3); it was not kept.")
                        .arg(title)
                        .arg(size)
                        .arg(picture.error),
                    1);
        else if (kind == ReplyKind::web_page)
            add_log(QStringLiteral("The service sent a web page instead of the picture for %1 (%2 bytes): %3")
                        .arg(title)
                        .arg(size)
                        .arg(reply_excerpt(reply, size)),
                    1);
        else
            add_log(QStringLiteral("The service answered instead of a picture for %1: %2")
                        .arg(title, reply_excerpt(reply, size)),
                    1);
        online_.record_stat(QStringLiteral("download_failure"));
        // Called once per cover, with the return right after it: in a run it moves the progress on
        // and schedules the next row, so a second bad file of the same cover would skip a row.
        cover_failed(kind == ReplyKind::picture ? get_text(4011) : reply_status_text(kind));
        return false;
    }
    return true;
}

// Reached after a transfer, and also straight from build_retrieve_request when all files were
// already kept.
void CoverDownloads::download_complete() {
    if (!window_) return platform::report_missing_service("main window", "download_complete");
    // The judge has already reported the failure and moved a run on, so nothing is left to do
    // here.
    if (!judge_fetched_files()) return;
    online_.record_stat(QStringLiteral("download_success"));
    window_->lbl_status->setText(get_text(1073));
    // In multi-print mode the button keeps its state, since it serves the list there.
    if (!window_->mnu_multiprint->isChecked()) {
        set_download_button(*window_, DownloadButtonState::download_cover);
        window_->cmd_download->repaint();
    }
    open_fetched_pictures();  // which logs each file it opens
    // Comes after the opening, because printing works on the cover that has just been loaded.
    if (run_active_) print_downloaded_covers();
}

void CoverDownloads::open_fetched_pictures() {
    const TransferGlobals& g = transfer_globals();
    const cover_type_info* type = find_cover_type(program_settings().Mode);
    const QStringList files = mode_files();
    bool opened = true;
    if (!type || files.isEmpty()) {
        opened = false;
    } else if (type->type == cover_type::jewel_case) {
        // The suffixes of a jewel case must name the back first and the front second. The files
        // are added the other way round, front first, starting from part 1.
        const QString& back = files[0];
        const QString& front = files[1];
        log_opening(front);
        log_opening(back);
        cover_state().next_part = 1;
        add_file_to_list(front);
        add_file_to_list(back);
    } else {
        log_opening(files[0]);
        add_file_to_list(files[0]);
    }
    // Set after the files are added, because a cleared event on the way would empty the list
    // again.
    fetched_ = files;
    const QString title = quoted(g.cover_title);
    // `opened` says only that files were handed over; whether a picture came of it is read from
    // the cover itself.
    if (opened && cover_state().picture_loaded) {
        set_cover_title(g.cover_title);
        window_->lbl_status->setText(get_text(1076));
        add_log(get_text(1076) + QLatin1Char(' ') + title, 1);
    } else {
        window_->lbl_status->setText(get_text(1077));
        add_log(get_text(1076) + QLatin1Char(' ') + get_text(1072) + QLatin1Char(' ') + title, 1);
    }
}

void CoverDownloads::download_failed(DownloadKind kind, const QString& reason) {
    // A failed cover list leaves the run, its rows and the download statistics untouched.
    if (kind == DownloadKind::list) return cover_list_download_failed(reason);
    online_.record_stat(QStringLiteral("download_failure"));
    cover_failed(inet_status_text(11, QString()) + reason);
}

void CoverDownloads::cover_failed(const QString& status) {
    if (!window_) return;
    window_->lbl_status->setText(status);
    window_->setEnabled(true);
    // A single download gives the button back only if it still shows the download; a state set for
    // another mode meanwhile stays.
    if (!run_active_) {
        if (main_window_state().download_button == DownloadButtonState::downloading)
            set_download_button(*window_, DownloadButtonState::download_cover);
        return;
    }
    CoverQueueState& q = run_queue();
    set_row_state(q, q.index, RowState::not_printed);
    add_log(get_text(1064) + QLatin1Char(' ') + quoted(transfer_globals().cover_title), 1);
    // A failed row counts as done for the progress bar.
    window_->multi_progress->setValue(window_->multi_progress->value() + 1);
    next_row_or_summary();
}

// The next row starts once the reply that ended this one has been handled.
void CoverDownloads::next_row_or_summary() {
    // Going through the event loop also keeps the stack flat: when many rows fail before anything
    // is sent, cover_failed would otherwise call itself through download_next_in_queue, one level
    // deeper per row.
    QTimer::singleShot(0, this, [this] {
        // The run can be stopped between the scheduling and this call.
        if (!run_active_) return;
        CoverQueueState& q = run_queue();
        // Rows count from 1. With 3 rows, index 2 moves on to row 3, and index 3 goes to the
        // summary.
        if (q.index < q.count) {
            ++q.index;
            download_next_in_queue();
            return;
        }
        // A lone last disc still gets its sheet.
        if (waiting_disc_row_ > 0) print_and_mark(waiting_disc_row_, waiting_disc_row_);
        show_download_summary();
    });
}

void CoverDownloads::stop_run() {
    if (!run_active_) return;
    // The run ends before the transfer is stopped, so a failure reported by the stopping finds no
    // active run and starts no further row.
    end_run();
    if (frm_main_transfer* transfer = main_transfer()) transfer->ensure_inet_stopped();
    if (window_) window_->multi_progress->setValue(0);
}

void CoverDownloads::stop_downloads() {
    // Without a run there may still be a single cover on its way, which is halted by itself.
    if (run_active_) stop_run();
    else if (auto* transfer = platform::installed_service<frm_main_transfer>()) transfer->halt_cover_download();
}

void CoverDownloads::end_run() {
    run_active_ = false;
    // Cleared so that the next run does not pair its first disc with a row of this one.
    waiting_disc_row_ = 0;
    main_window_state().multi_list_busy = false;
}

void CoverDownloads::show_download_summary() {
    if (!window_) return;
    // Ends the run before the message box opens, since the box lets events through and a pending
    // step would otherwise still find the run active.
    end_run();
    window_->multi_progress->setValue(0);
    window_->lbl_status->setText(get_text(1057));
    const int rows = run_queue().count;
    const bool uploads = module_flags().multi_upload_on;
    const RowState counted = uploads ? RowState::uploaded : RowState::printed;
    int done = 0;
    // Rows that failed or are still queued add nothing: of 5 rows with 3 printed, done is 3.
    for (int row = 1; row <= rows; ++row) done += row_state(row) == counted ? 1 : 0;
    if (uploads) {
        platform::dialogs().message_box(get_text(1056) + QLatin1Char(' ') + QString::number(done) + QLatin1Char(' ') +
                                        get_text(1059) + QLatin1Char(' ') + QString::number(rows) +
                                        QLatin1Char(' ') + get_text(1060));
    } else {
        platform::dialogs().message_box(summary_message(1058, done, rows));
        main_window().set_print_button(PrintButtonState::print_all);
        if (needed_compare_run) return hand_over_to_needed_list();
    }
    cover_modes().apply_settings();
    // The run ends with its own rows, wherever the user has gone meanwhile.
    empty_cover_queue_rows(uploads ? QueueUse::upload_files : QueueUse::print_downloads);
    clear_cover_pictures();
}

// The list reads the multi list's results, so the cover is not cleared here.
void CoverDownloads::hand_over_to_needed_list() {
    // The follow-up runs once, never again for later runs.
    needed_compare_run = false;
    if (CoversNeeded* needed = platform::installed_service<CoversNeeded>()) needed->after_download_run(*window_);
    else platform::report_missing_service("CoversNeeded", "after_download_run");
}

// A row outside the table reads as queued, so it counts neither as printed nor as uploaded.
RowState CoverDownloads::row_state(int row) const {
    const CoverQueueState& q = run_queue();
    return row >= 1 && row <= q.count ? q.row_state[size_t(row)] : RowState::queued;
}

void CoverDownloads::set_row_state(CoverQueueState& table, int row, RowState state) {
    // A result for a row the table no longer has is dropped. Row 0 is refused too, because rows
    // count from 1.
    if (row < 1 || row > table.count) return;
    table.row_state[size_t(row)] = state;
    // The tables are compared by address: the result is always stored, but the widget shows the
    // current table, and a row of another one would overwrite a stranger's line. Row 1 is the
    // widget's item 0.
    if (&table != &cover_queue_state() || !window_) return;
    if (QTreeWidgetItem* item = window_->lst_multi->topLevelItem(row - 1)) item->setText(1, row_state_text(state));
}

}  // namespace tarvex
