#include "foundation/cFTP.h"
#include "foundation/mod_languages.h"
#include "online/mod_upload.h"
#include "online/upload_names.h"
#include "online/upload_view.h"
#include "print/mod_cover_queue.h"

#include <algorithm>
#include <span>

namespace tarvex {

void CoverUpload::upload_covers_ftp() {
    if (running_) return;
    running_ = true;
    UploadView& view = upload_view();
    // The upload module's picture files only, whatever the list shows.
    CoverQueueState& queue = cover_queue_of(QueueUse::upload_files);
    view.set_window_enabled(false);
    if (set_ftp_directory()) {
        mFTP.SetTransferBinary();
        view.show_progress(true);
        while (queue.index < queue.count) {
            ++queue.index;
            // On the server already: its result stands, and a second copy would be refused.
            if (queue.row_state[size_t(queue.index)] == RowState::uploaded) continue;
            view.set_progress_value(0);
            const QString path = queue.cover_queue[queue.index][column_path];
            const UploadPathParts parts = split_upload_path(path);
            upload_folder = parts.upload_folder;
            upload_file_name = parts.upload_file_name;
            if (path.isEmpty()) {
                count_failure();  // the row keeps its status text
                continue;
            }
            const RowState result = send_cover(path) ? RowState::uploaded : RowState::not_uploaded;
            queue.row_state[size_t(queue.index)] = result;
            if (&queue == &cover_queue_state()) view.set_row_status(queue.index, row_state_text(result));
        }
    }
    finish_transfer();
    // How many of the list's pictures the server holds, from this run or an earlier one.
    const auto rows = std::span(queue.row_state).subspan(1, size_t(queue.count));
    const auto on_server = std::count(rows.begin(), rows.end(), RowState::uploaded);
    view.set_status(get_text(3310) + QLatin1Char(' ') + QString::number(on_server) + QLatin1Char(' ') +
                    get_text(1072) + QLatin1Char(' ') + QString::number(queue.count));
    view.set_window_enabled(true);
    running_ = false;
}

}  // namespace tarvex
