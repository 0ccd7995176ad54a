#pragma once
#include "common/http_transfer.h"
#include "platform/service.h"
#include "shell/shell_services.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

// The main window's one HTTP transfer: the retrieve requests of the cover
// list and of single covers take turns on it. A starter fills
// download_request and calls start_download_request(); the transfer shows its
// progress in the status line and the progress bar, writes the reply to the
// target file and hands it on by its kind. Every failure takes one road: the
// window is usable again, the status line says "Error: " and why, the log
// says so too, and the owner of the request is told.
namespace tarvex {

class frm_main;

enum class DownloadKind { list, cover };

struct DownloadRequest {
    QString size;    // expected kilobytes as decimal text; the progress bar's maximum
    QString url;     // the whole retrieve request
    QString target;  // full path of the file that receives the reply
    DownloadKind kind = DownloadKind::cover;
};

// Largest replies taken.
inline constexpr qint64 cover_limit_bytes = 64 * common::mebibyte;
inline constexpr qint64 list_limit_bytes = 16 * common::mebibyte;
// A cover reply shorter than this is one of the service's text answers.
inline constexpr qint64 text_answer_limit = 8196;

struct TransferGlobals {
    DownloadRequest download_request;
    // Set by every starter; a reply is written only while it is set.
    bool transfer_running = false;
    // The target file of the current cover is complete on disk.
    bool target_ready = false;
    // The cover being fetched, as listed and with blanks as "_".
    QString cover_title;
    QString cover_file_title;
    // Time-outs of the main window's transfers (tests shorten them).
    int request_timeout_ms = 60'000;
    int stall_timeout_ms = 60'000;
};

TransferGlobals& transfer_globals();

// The retrieve request for `type` and `title`, each value percent-encoded;
// the account is UserName, or "Demo" with no password when it is empty.
// Empty (and logged) when the title is a path on this computer: nothing of
// the user's disk is ever sent to the vendor.
QString retrieve_request(const QString& type, const QString& title);
// True for a text that names a place on this computer: an absolute path,
// one in the home folder, a drive or network path, or a file address.
bool is_local_path(const QString& text);
// The cover list's request: type "list", title "NotRelavent".
QString cover_list_request();
// Where a cover's picture goes: Covers_Path, the download section's folder and
// the file title (made safe as a file name) with its suffix.
QString cover_file_path(const QString& file_title, const QString& suffix);
// True when a cover picture is on disk and decodes whole, so it need not be
// fetched. A file there that does not (cut short, damaged, a text answer) is
// logged and counts as missing: it is fetched again and replaced.
bool cover_file_kept(const QString& path);

// What the transfer hands on to, installed by the cover list and the download
// queue. A call that reaches an interface nobody installed is reported.
class TransferHandOn {
public:
    virtual ~TransferHandOn() = default;
    // A cover list reply is in its target file.
    virtual void finish_cover_list_download() = 0;
    // A cover reply is in its target file (target_ready is set).
    virtual void download_complete() = 0;
    // Starts download_request (the jewel case's front picture).
    virtual void send_cover_request() = 0;
    // The transfer of `kind` failed; nothing was written or handed on. A run
    // of several covers goes on with the next or ends with its summary.
    virtual void download_failed(DownloadKind kind, const QString& reason) = 0;
};
TransferHandOn& transfer_hand_on();
using TransferHandOnScope = platform::ServiceScope<TransferHandOn>;

// What the service sent instead of what was asked for, for a log line: a
// text's start on one line, quoted and short, or, for bytes that are not text
// (a picture's, a program's), only how many there were. `start` holds the
// reply's first bytes, `size` its whole length.
QString reply_excerpt(const QByteArray& start, qint64 size);
// The status line for a state of the transfer; `host` is the remote host.
QString inet_status_text(int state, const QString& host);
// The long description of a state.
QString inet_state_text(int state);
// Kilobytes shown for a reply whose highest byte index is `ubound`
// (-1 when empty), never more than `maximum`.
int kilobytes_shown(qint64 ubound, int maximum);

// The main window's part of the transfer. It lives as long as the window and
// is the one the functions below reach.
class frm_main_transfer : public QObject, public TransferControl {
    Q_OBJECT
public:
    explicit frm_main_transfer(frm_main& window);
    ~frm_main_transfer() override;

    void DownloadFile(const QString& url, const QString& file, const QString& size);
    void force_tmr_retrieve();
    void Inet1_StateChanged(int state);
    void jump_start();
    void ensure_inet_stopped();
    // Ends a cover download (not a cover-list one) as a run's Reset does.
    void halt_cover_download();
    // The calling order every starter uses once download_request is filled.
    void start_download_request();

    void cancel_transfer() override;

    int received_kb() const { return received_kb_; }
    common::HttpTransfer& Inet1() { return Inet1_; }

private:
    qint64 download_buffer_ubound() const;
    void refuse_second_start();
    void tmr_retrieve_Timer();
    void update_received(qint64 bytes);
    void reply_received();
    bool chain_front_picture();
    void hand_on();
    void transfer_failed(const QString& reason);
    void stop_progress();

    frm_main& form_;
    common::HttpTransfer Inet1_;
    QString download_target_;
    DownloadRequest running_request_;  // as it was when its transfer started
    int received_kb_ = 0;
    QElapsedTimer clock_;
    qint64 last_tick_ms_ = 0;
    int last_tick_kb_ = 0;
    bool state_busy_ = false;
    bool front_requested_ = false;  // the jewel case's front picture is on its way
    platform::ServiceScope<TransferControl> control_scope_;
    platform::ServiceScope<frm_main_transfer> scope_;
};

// The loaded main window's transfer; reported and null when there is none.
frm_main_transfer* main_transfer();

}  // namespace tarvex
