/*
 * Lets the user pick one JPEG and sends it in a single pass: connect, enter the member folder,
 * switch to binary, transfer, close. Once a file is chosen, every outcome runs through the same
 * closing lines, which enable the window again and clear running_.
 */
#include "foundation/cFTP.h"
#include "foundation/mod_log.h"
#include "online/mod_upload.h"
#include "online/upload_names.h"
#include "online/upload_view.h"
#include "platform/dialogs.h"

namespace tarvex {

namespace {

QString choose_cover_file() {
    platform::FileRequest request;
    request.filter = QStringLiteral("Jpeg(*.jpg)|*.jpg");
    const platform::FileAnswer answer = platform::dialogs().open_file(request);
    // A cancelled dialog and an accepted one without files both give an empty string, the only
    // case the caller has to test.
    return answer.accepted && !answer.files.isEmpty() ? answer.files.first() : QString();
}

}  // namespace

void CoverUpload::mnu_upload_click() {
    // upload_covers_ftp uses the same flag, so the two cannot overlap on the one connection and
    // upload_file_name.
    if (running_) return;
    const QString path = choose_cover_file();
    UploadView& view = upload_view();
    view.redraw();
    if (path.isEmpty()) {
        finish_transfer();
        return;
    }
    running_ = true;
    const UploadPathParts parts = split_upload_path(path);
    upload_folder = parts.upload_folder;
    upload_file_name = parts.upload_file_name;
    view.set_window_enabled(false);
    view.set_status(QStringLiteral("Attepting to Connect to Orlenda Upload Server"));
    if (!establish_connection()) {
        view.set_status(QStringLiteral("Failed to Connect to Orlenda Upload Server"));
        add_log(QStringLiteral("Failed to Connect to FTP Server"), 1);
    } else if (!set_ftp_directory()) {
        count_failure();
    } else {
        mFTP.SetTransferBinary();
        view.show_progress(true);
        send_cover(path);
    }
    finish_transfer();
    view.set_window_enabled(true);
    running_ = false;
}

}  // namespace tarvex
