/*
 * Runs the multi list in one of three ways: uploading picture files, downloading covers and
 * printing them, or printing files already on disk. run_multi_list only starts the download run,
 * by setting the index and calling download_next_in_queue; print_downloaded_covers then deals with
 * the row at that index and hands over to next_row_or_summary. print_loaded_file instead works
 * through its rows in a single loop. Both printing paths use the shared cover pictures and call
 * after_row once a row is done.
 */
#include "foundation/frm_logs.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "online/cover_downloads.h"
#include "online/mod_cover_reply.h"
#include "platform/dialogs.h"
#include "platform/service.h"
#include "print/cover_type.h"
#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "print/mod_print.h"
#include "print/print_services.h"
#include "shell/frm_main.h"
#include "shell/print_commands.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

namespace tarvex {

namespace {

// A mode that find_cover_type does not know gives null and counts as no disc label.
bool disc_label_mode() {
    const cover_type_info* type = find_cover_type(program_settings().Mode);
    return type && type->type == cover_type::disc_label;
}

void log_not_printed(const QString& title) { add_log(get_text(1064) + QLatin1Char(' ') + quoted(title), 1); }

}  // namespace

void CoverDownloads::run_multi_list() {
    if (!program_settings().multi_print_on) return;
    if (!window_) return platform::report_missing_service("main window", "run_multi_list");
    const bool uploads = module_flags().multi_upload_on;
    // The run takes its own module's rows, whatever the list shows.
    CoverQueueState& q = uploads ? cover_queue_of(QueueUse::upload_files) : run_queue();
    // A first row without a title is treated like an empty queue, whatever the count says.
    if (q.count < 1 || q.cover_queue[1][column_title].isEmpty()) {
        platform::dialogs().message_box(uploads ? get_text(1070) : QStringLiteral("No Covers Loaded to Print"));
        return;
    }
    window_->multi_progress->setMaximum(q.count);
    window_->multi_progress->setValue(0);
    if (uploads) {
        window_->lbl_status->setText(get_text(1069));
        // upload_covers_ftp raises the index before it uses a row, so 0 makes it begin with row 1.
        q.index = 0;
        // The upload needs its connection; without one nothing could be sent.
        if (!online_.establish_connection()) {
            window_->lbl_status->setText(QStringLiteral("Failed to Connecto to Orlenda Upload Server"));
            add_log(QStringLiteral("Failed to Connect to FTP Server"), 1);
            return;
        }
        online_.upload_covers_ftp();
        return;
    }
    window_->lbl_status->setText(get_text(1063));
    run_active_ = true;
    // A disc left waiting by an earlier run must not be paired with a row of this one.
    waiting_disc_row_ = 0;
    main_window_state().multi_list_busy = true;
    // Unlike the upload, the download run works on the row the index already names, so it begins
    // at 1.
    q.index = 1;
    download_next_in_queue();
}

// Marks the rows on the sheet by what became of it: printed only when it went
// to the printer.
bool CoverDownloads::print_and_mark(int first_row, int row) {
    const bool printed = print_cover() == PrintOutcome::printed;
    const RowState state = printed ? RowState::printed : RowState::not_printed;
    // The two rows differ only when two disc labels share the sheet; otherwise both calls mark the
    // same row.
    set_row_state(run_queue(), first_row, state);
    set_row_state(run_queue(), row, state);
    const QString title = quoted(transfer_globals().cover_title);
    if (printed)
        add_log(get_text(1068) + QLatin1Char(' ') + title + QLatin1Char(' ') + get_text(1031).toLower(), 1);
    else
        log_not_printed(transfer_globals().cover_title);
    // Cleared even when printing failed, so the next disc starts a new pair instead of marking
    // this row again.
    waiting_disc_row_ = 0;
    return printed;
}

void CoverDownloads::print_downloaded_covers() {
    const CoverQueueState& q = run_queue();
    const int row = q.index;
    const CoverPictures& p = cover_state().pictures;
    const bool left = !p.img_left.isNull();
    const bool right = !p.img_right.isNull();
    // A full picture takes precedence: the left and right pictures are not looked at when one is
    // there.
    if (!p.img_full.isNull()) {
        print_and_mark(row, row);
    } else if (left && right) {
        // Two discs share a sheet: the one waiting is printed with this one.
        print_and_mark(disc_label_mode() && waiting_disc_row_ > 0 ? waiting_disc_row_ : row, row);
    } else if (left || right) {
        if (disc_label_mode()) {
            // A single label waits for a partner unless its row is the last, when no other can
            // follow. With two rows, row 1 sets waiting_disc_row_ to 1; if row 2 then finds both
            // sides filled, print_and_mark(1, 2) marks both rows.
            if (row < q.count) waiting_disc_row_ = row;
            else print_and_mark(waiting_disc_row_ > 0 ? waiting_disc_row_ : row, row);
        }
    } else {
        // Without any picture the row is marked and logged as not printed, and the run still goes
        // on to the next one.
        set_row_state(run_queue(), row, RowState::not_printed);
        log_not_printed(transfer_globals().cover_title);
    }
    // Must come before the next row starts, because it empties the full picture that the new row
    // is judged by.
    after_row();
    next_row_or_summary();
}

void CoverDownloads::after_row() {
    // Only the full slot is emptied here; the sides are left alone because a disc label may still
    // be waiting for its partner.
    set_cover_picture(CoverSlot::full, QImage());
    window_->multi_progress->setValue(window_->multi_progress->value() + 1);
    // repaint draws at once instead of waiting for the event loop, to which print_loaded_file does
    // not return between rows.
    window_->repaint();
    frm_logs& logs = frm_logs_window();
    logs.repaint();
    logs.show_row(logs.lst_error->topLevelItemCount());
}

void CoverDownloads::print_loaded_file() {
    if (!window_) return platform::report_missing_service("main window", "print_loaded_file");
    // The multi-print module's picture files only, whatever the list shows.
    CoverQueueState& q = cover_queue_of(QueueUse::print_files);
    const int rows = q.count;
    int printed = 0;
    if (rows == 0 || q.cover_queue[1][column_title].isEmpty()) {
        platform::dialogs().message_box(get_text(1065));
    } else {
        window_->multi_progress->setMaximum(rows);
        window_->multi_progress->setValue(0);
        window_->lbl_status->setText(get_text(1063));
        main_window_state().multi_list_busy = true;
        for (int i = 1; i <= q.count; ++i) {
            set_row_state(q, i, RowState::opening);
            const QString title = queue_title_from_file(q.cover_queue[size_t(i)][column_title]);
            add_file_to_list(q.cover_queue[i][column_path]);
            set_cover_title(title);
            add_log(QStringLiteral("Loaded file ") + quoted(title), 1);
            // The null test comes first, so a file that gave no full picture never reaches
            // print_cover. It relies on after_row having emptied the slot; otherwise the previous
            // row's picture could be printed under this title.
            const bool sent = !cover_state().pictures.img_full.isNull() && print_cover() == PrintOutcome::printed;
            set_row_state(q, i, sent ? RowState::printed : RowState::not_printed);
            if (sent) {
                ++printed;
                add_log(QStringLiteral("Picture ") + quoted(title) + QStringLiteral(" sent to the printer"), 1);
            } else {
                log_not_printed(title);
            }
            after_row();
        }
        main_window_state().multi_list_busy = false;
    }
    window_->multi_progress->setValue(0);
    window_->lbl_status->setText(get_text(1057));
    platform::dialogs().message_box(summary_message(1058, printed, rows));
}

}  // namespace tarvex
