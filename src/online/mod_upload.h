#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>

// Sending the user's own covers to the vendor's upload server, into the
// account's member folder inside "member_submissions": one chosen file, or
// every row of the cover queue. Each outcome goes to the status line, the log
// and the usage statistics. A name the folder already holds is never
// overwritten: that upload counts as failed. A file travels under a
// temporary name and gets its own once it has arrived whole, so a broken
// transfer never leaves a part of it under the picture's name.
namespace tarvex {

class cFTP;
class StatsReporter;

class CoverUpload : public QObject {
    Q_OBJECT
public:
    CoverUpload(cFTP& ftp, StatsReporter& stats, QObject* parent = nullptr);

    // Opens the connection with the server constants; changes no folder.
    bool establish_connection();
    // Enter "member_submissions", creating it when no folder of that name is
    // listed; true when the change of folder worked.
    bool member_submissions_exists();
    // The same for the account's member folder.
    bool member_folder_exists();
    // Both, in that order: true when the member folder is the current one.
    bool set_ftp_directory();
    enum class RemoteName { free, taken, unknown };
    // Whether the current folder holds an entry named `name` (unknown: the
    // folder could not be listed, so nothing may be written there unseen).
    RemoteName ftp_file_exists(const QString& name);
    void mFTP_FileTransferProgress(qint64 bytes_done, qint64 bytes_total);

    // Tools > Upload a Cover: asks for a JPEG and sends it.
    void mnu_upload_click();
    // Sends the queue rows after its index over the connection the caller
    // opened, marks each row in the multi list, then closes the connection.
    void upload_covers_ftp();

    QString upload_folder;
    QString upload_file_name;
    qint64 upload_rate = 0;  // kilobytes per second, last computed

private:
    // Sends one local file under upload_file_name; counts and shows the outcome.
    bool send_cover(const QString& path);
    // Removes what a transfer that did not end well left under `name`.
    void remove_unfinished(const QString& name);
    // Counts a failed upload and says so: `status` in the status line (the
    // usual failure text when empty), `reason` after the log line.
    void count_failure(const QString& reason = {}, const QString& status = {});
    // The same for a name the member folder already holds, saying so.
    void refuse_taken_name(const QString& name);
    void finish_transfer();
    bool enter_folder(const QString& name);

    cFTP& mFTP;
    StatsReporter& stats_;
    QElapsedTimer upload_start_time;  // monotonic: midnight does not upset the rate
    QElapsedTimer last_redraw_;
    bool running_ = false;
};

}  // namespace tarvex
