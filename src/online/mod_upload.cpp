/*
 * Sends covers one at a time over mFTP into the account's folder. The connection must be open,
 * set_ftp_directory must have succeeded and upload_file_name must be set before send_cover runs;
 * finish_transfer closes the connection afterwards. send_cover checks the name, transfers under a
 * temporary one, checks again and renames, and each way out of it records one success or one
 * failure. Meanwhile FileTransferProgress signals feed the rate, the bar and the status line.
 */
#include "online/mod_upload.h"
#include "foundation/cFTP.h"
#include "foundation/mod_ftp.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "online/stats_report.h"
#include "online/upload_names.h"
#include "online/upload_progress.h"
#include "online/upload_view.h"

#include <algorithm>
#include <climits>

namespace tarvex {

namespace {

// A progress event comes every 255 bytes; the window is redrawn at most this often.
constexpr qint64 redraw_interval_ms = 100;

// The bar takes an int, so larger sizes are capped: 3000000000 bytes become 2147483647, and the
// bar reads full from there on.
int bar_value(qint64 bytes) { return static_cast<int>(std::clamp<qint64>(bytes, 0, INT_MAX)); }

}  // namespace

CoverUpload::CoverUpload(cFTP& ftp, StatsReporter& stats, QObject* parent)
    : QObject(parent), mFTP(ftp), stats_(stats) {
    connect(&mFTP, &cFTP::FileTransferProgress, this, &CoverUpload::mFTP_FileTransferProgress);
}

bool CoverUpload::establish_connection() { return tarvex::establish_connection(mFTP); }

bool CoverUpload::enter_folder(const QString& name) {
    bool listed = false;
    // A listing without a result leaves listed false, so creation is tried even for a folder that
    // may exist.
    if (const auto entries = mFTP.GetDirectoryListing(QStringLiteral("*.*")))
        listed = std::any_of(entries->begin(), entries->end(),
                             [&](const cDirItem& entry) { return entry.IsDirectory && entry.Name == name; });
    if (!listed) mFTP.CreateFTPDirectory(name);  // the change of folder below decides
    return mFTP.SetFTPDirectory(name);
}

bool CoverUpload::member_submissions_exists() { return enter_folder(QStringLiteral("member_submissions")); }

bool CoverUpload::member_folder_exists() {
    // An account without a name shares "vex_anonymous"; the account stays empty.
    const QString folder = member_folder_name(program_settings().UserName);
    return !folder.isEmpty() && enter_folder(folder);
}

// The order matters because the member folder is looked up and created inside the current folder.
// If the first step fails, the second is skipped and no member folder is created in the wrong
// place.
bool CoverUpload::set_ftp_directory() { return member_submissions_exists() && member_folder_exists(); }

CoverUpload::RemoteName CoverUpload::ftp_file_exists(const QString& name) {
    // The match is exact, including case, and IsDirectory is not tested, so a folder of that name
    // makes it taken too.
    if (const auto entries = mFTP.GetDirectoryListing(QStringLiteral("*.*")))
        return std::any_of(entries->begin(), entries->end(), [&](const cDirItem& entry) { return entry.Name == name; })
                   ? RemoteName::taken
                   : RemoteName::free;
    // No entries at all: an empty folder, or a listing that failed. Asking
    // for the one name tells them apart (-1: not there).
    switch (mFTP.GetFTPFileSize(name)) {
    case -1: return RemoteName::free;
    case -2: return RemoteName::unknown;
    // Any other answer, 0 included, is taken as a file size, so the name is in use.
    default: return RemoteName::taken;
    }
}

void CoverUpload::mFTP_FileTransferProgress(qint64 bytes_done, qint64 bytes_total) {
    // A timer that was never started has no usable elapsed time, so the rate is then worked out
    // with 0 seconds.
    const double seconds = upload_start_time.isValid() ? upload_start_time.nsecsElapsed() / 1e9 : 0.0;
    upload_rate = upload_rate_of(bytes_done, seconds, upload_rate);
    UploadView& view = upload_view();
    view.set_progress_maximum(bar_value(bytes_total));
    view.set_progress_value(bar_value(bytes_done));
    view.set_status(upload_progress_text(bytes_done, bytes_total, upload_rate));
    // Only the repaint is limited; the values above are set on every event. Events at 0, 40, 90
    // and 120 ms redraw at 0 and 120, and the final one redraws whenever it comes.
    if (bytes_done >= bytes_total || !last_redraw_.isValid() || last_redraw_.elapsed() >= redraw_interval_ms) {
        view.redraw();
        last_redraw_.start();
    }
}

// The log line names upload_file_name, so that has to be set before a failure is counted.
void CoverUpload::count_failure(const QString& reason, const QString& status) {
    stats_.record_stat(QStringLiteral("upload_failure"));
    upload_view().set_status(status.isEmpty() ? QStringLiteral("Upload Failed to FTP Server") : status);
    const QString why = reason.isEmpty() ? QString() : QStringLiteral(": ") + reason;
    add_log(QStringLiteral("Failed to Uploaded ") + quoted(printable_name(upload_file_name)) + QStringLiteral(" to FTP Server") + why, 1);
}

void CoverUpload::refuse_taken_name(const QString& name) {
    const QString shown = quoted(printable_name(name));
    // The status line is short: the reason must show before the line is cut.
    count_failure(QStringLiteral("a file named ") + shown + QStringLiteral(" is already in your folder on the server"),
                  QStringLiteral("Not uploaded: your folder already holds ") + shown);
}

void CoverUpload::remove_unfinished(const QString& name) {
    if (mFTP.DeleteFTPFile(name)) return;
    // Read before ftp_file_exists sends further commands, which could replace the error of the
    // failed deletion.
    const QString why = ftp_error_for_log(mFTP);
    if (ftp_file_exists(name) == RemoteName::free) return;  // the transfer never made it
    add_log(QStringLiteral("The unfinished upload ") + quoted(name) +
                QStringLiteral(" could not be removed from the server: ") + why, 1);
}

bool CoverUpload::send_cover(const QString& path) {
    upload_start_time.start();
    // Makes the first progress event of this file redraw at once, however recently the previous
    // file did.
    last_redraw_.invalidate();
    const QString name = upload_file_name.trimmed();  // as the client sends it
    if (!is_safe_remote_name(name)) {
        count_failure();
        return false;
    }
    // Never over a file of the same name.
    switch (ftp_file_exists(name)) {
    case RemoteName::free: break;
    case RemoteName::taken: refuse_taken_name(name); return false;
    // Without a certain answer nothing is sent, since the name might be in use.
    case RemoteName::unknown: count_failure(ftp_error_for_log(mFTP)); return false;
    }
    const QString part = temporary_upload_name();
    if (!mFTP.FTPUploadFile(path, part)) {
        // Fetched before the clean-up, whose own commands could replace the reason the transfer
        // failed.
        const QString why = ftp_error_for_log(mFTP);
        remove_unfinished(part);
        count_failure(why);
        return false;
    }
    // The name may have been taken while the file travelled, and a rename
    // would replace that file on most servers.
    const RemoteName now = ftp_file_exists(name);
    // Only a definite free leads to the rename; taken and unknown both stop before it. In either
    // case, or when the rename fails, the file under the temporary name is removed.
    if (now != RemoteName::free || !mFTP.RenameFTPFile(part, name)) {
        const QString why = ftp_error_for_log(mFTP);
        remove_unfinished(part);
        if (now == RemoteName::taken) refuse_taken_name(name);
        else count_failure(why);
        return false;
    }
    stats_.record_stat(QStringLiteral("upload_success"));
    upload_view().set_status(QStringLiteral("Uploaded Successfully to FTP Server"));
    add_log(QStringLiteral("Successfully Uploaded ") + quoted(printable_name(upload_file_name)) + QStringLiteral(" to FTP Server"), 1);
    return true;
}

// Also called when no file was chosen or the connection failed, so it cannot assume that a
// transfer took place.
void CoverUpload::finish_transfer() {
    UploadView& view = upload_view();
    view.show_progress(false);
    mFTP.CloseConnection();
    view.set_progress_value(0);
}

}  // namespace tarvex
