/*
 * Runs the main window's one transfer at a time, from the request in the shared globals to the
 * finished file. start_download_request and DownloadFile hand the request to Inet1_, whose signals
 * move the progress bar and the status line while a timer shows the rate. A complete reply is
 * committed, may be followed by a jewel case's front picture, and ends with the installed
 * TransferHandOn. running_request_ keeps what is really under way, as callers can overwrite the
 * globals. state_busy_ bars re-entry, so each way out of the reply handling has to clear it.
 */
#include "shell/frm_main_transfer.h"

#include "common/mod_fileio.h"
#include "common/request_url.h"
#include "common/shown_value.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "platform/image_codec.h"
#include "platform/safe_file_name.h"
#include "platform/state_reset.h"
#include "print/cover_type.h"
#include "shell/frm_main.h"
#include "shell/main_buttons.h"
#include "shell/print_commands.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

namespace tarvex {
namespace {

// The reset assigns to the one existing object, so references already taken from transfer_globals
// stay valid and see the default values.
const bool transfer_reset_registered = platform::register_state_reset("shell_transfer", [] { transfer_globals() = {}; });

// Used while no hand-on is installed: each call reports its own name as missing, and callers need
// no null test.
class MissingHandOn final : public TransferHandOn {
    static void missing(const char* call) { platform::report_missing_service("transfer hand-on", call); }

public:
    void finish_cover_list_download() override { missing("finish_cover_list_download"); }
    void download_complete() override { missing("download_complete"); }
    void send_cover_request() override { missing("send_cover_request"); }
    void download_failed(DownloadKind, const QString&) override { missing("download_failed"); }
};

// "#,##0.00": grouped thousands, two decimals, whatever the user's locale.
QString two_decimals(double value) {
    // Fixed to one locale, so 1234.5 reads "1,234.50" on every system.
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    return grouped.toString(value, 'f', 2);
}

// A Mode that find_cover_type does not know counts as no jewel case.
bool jewel_mode() {
    const cover_type_info* row = find_cover_type(program_settings().Mode);
    return row && row->type == cover_type::jewel_case;
}

}  // namespace

TransferGlobals& transfer_globals() {
    static TransferGlobals globals;
    (void)transfer_reset_registered;
    return globals;
}

// Looks only at how the text starts: "/x", "~/x", "C:\x" and "FILE:x" are local, while a title
// such as "AC/DC" is not, as its slash comes later.
bool is_local_path(const QString& text) {
    static const QRegularExpression local(QStringLiteral(R"(^(?:[/\\]|~[/\\]|[A-Za-z]:[/\\]|file:))"),
                                          QRegularExpression::CaseInsensitiveOption);
    return local.match(text).hasMatch();
}

// Returns an empty string, after a log entry, when the title is a local path; a caller has to
// expect that instead of a URL.
QString retrieve_request(const QString& type, const QString& title) {
    if (is_local_path(title)) {
        add_log(QStringLiteral("Not requested: the cover title %1 is a file on this computer.").arg(quoted(title)), 1);
        return {};
    }
    const ProgramSettings& s = program_settings();
    // One test decides both fields: without a user name the request goes out as "Demo" with an
    // empty password, even if a password is stored.
    const bool demo = s.UserName.isEmpty();
    return common::build_request_url(secure_state().retrieve_url,
                                     {{"&Name=", demo ? QStringLiteral("Demo") : s.UserName},
                                      {"&PW=", demo ? QString() : s.Password},
                                      {"&Product=", QStringLiteral("Tarvex")},
                                      {"&Type=", type},
                                      {"&Title=", title}});
}

// The fixed title is sent just as it is spelled here, so changing the word changes the request.
QString cover_list_request() { return retrieve_request(QStringLiteral("list"), QStringLiteral("NotRelavent")); }

// Covers_Path is joined without a separator and has to end in one. Section and title are made into
// file names separately, so the "/" between them survives; the suffix is added as it is. With
// "covers/", "DVD-PC", "Heat" and "-front.jpg" the result is "covers/DVD-PC/Heat-front.jpg", as
// long as safe_file_name leaves both names alone.
QString cover_file_path(const QString& file_title, const QString& suffix) {
    return program_settings().Covers_Path + platform::safe_file_name(program_settings().download_section) + "/" +
           platform::safe_file_name(file_title) + suffix;
}

// Being there is not enough: the picture is decoded, and one that does not open counts as not
// kept. The file itself is not removed here.
bool cover_file_kept(const QString& path) {
    if (!common::file_exists(path)) return false;
    const platform::DecodedImage picture = platform::ImageCodec::load_file(path);
    if (picture.ok()) return true;
    add_log(QStringLiteral("The cover picture %1 does not open (%2); it is fetched again.").arg(quoted(path), picture.error),
            1);
    return false;
}

// Looked up on each call, so a hand-on installed later is used from then on.
TransferHandOn& transfer_hand_on() {
    static MissingHandOn missing;
    TransferHandOn* installed = platform::installed_service<TransferHandOn>();
    return installed ? *installed : missing;
}

// size is that of the whole reply and appears only for binary data; of start, at most the first
// 200 bytes are looked at.
QString reply_excerpt(const QByteArray& start, qint64 size) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(start.left(200));  // a character cut at the end waits in the decoder
    // Invalid UTF-8 or a control character such as NUL makes the reply binary; tab and line ends
    // do not.
    const bool binary = utf8.hasError() || std::any_of(text.begin(), text.end(), [](QChar c) {
                            return c.category() == QChar::Other_Control && c != u'\t' && c != u'\r' && c != u'\n';
                        });
    if (binary) return QStringLiteral("%1 bytes that are not text").arg(size);
    return quoted(common::shown_value(text.simplified()));
}

// States 0 and 8 and unknown numbers give an empty string, which clears the status line if shown.
QString inet_status_text(int state, const QString& host) {
    switch (state) {
    case 1: return QStringLiteral("Resolving IP address...");
    case 2: return QStringLiteral("IP address found : ") + host;
    case 3: return QStringLiteral("Connecting to ") + host + QStringLiteral(" ...");
    case 4: return QStringLiteral("Connection established.");
    case 5: return QStringLiteral("Requesting data...");
    case 6: return QStringLiteral("Waiting for reply...");
    case 7: return QStringLiteral("Receiving reply...");
    case 9: return QStringLiteral("Disconnecting from remote host...");
    case 10: return QStringLiteral("Not connected.");
    case 11: return QStringLiteral("Error: ");
    case 12: return QStringLiteral("Transaction successfull.");
    default: return QString();
    }
}

// Unlike inet_status_text this has a sentence for each state from 0 to 12 and names an unknown
// one: 13 gives "Unknown state: 13".
QString inet_state_text(int state) {
    switch (state) {
    case 0: return QStringLiteral("No state information is available.");
    case 1: return QStringLiteral("Looking up the IP address for the remote server.");
    case 2: return QStringLiteral("Found the IP address for the remote server.");
    case 3: return QStringLiteral("Connecting to the remote server.");
    case 4: return QStringLiteral("Connected to the remote server.");
    case 5: return QStringLiteral("Requesting information from the remote server.");
    case 6: return QStringLiteral("The request was sent successfully to the remote server.");
    case 7: return QStringLiteral("Receiving a response from the remote server.");
    case 8: return QStringLiteral("The response was received successfully from the remote server.");
    case 9: return QStringLiteral("Disconnecting from the remote server.");
    case 10: return QStringLiteral("Disconnected from the remote server.");
    case 11: return QStringLiteral("An error has occurred while communicating with the remote server.");
    case 12: return QStringLiteral("The request was completed, all data has been received.");
    default: return QStringLiteral("Unknown state: ") + QString::number(state);
    }
}

// ubound is the last byte's index, so 102400 bytes come as 102399, which is 99.999 KB and rounds
// to 100. An empty buffer comes as -1 and gives 0. The cap is applied while the value is still a
// double, so a huge count cannot overflow the int.
int kilobytes_shown(qint64 ubound, int maximum) {
    const double kb = std::nearbyint(static_cast<double>(ubound) / 1024.0);
    if (kb > maximum) return maximum;
    return kb < 0 ? 0 : static_cast<int>(kb);
}

// The window owns this object and must have built its controls before, as tmr_retrieve is
// connected here. The clock has to run before the first transfer reads it.
frm_main_transfer::frm_main_transfer(frm_main& window)
    : QObject(&window), form_(window), control_scope_(*this), scope_(*this) {
    setObjectName(QStringLiteral("Inet1"));
    connect(&Inet1_, &common::HttpTransfer::state_changed, this, [this](int state) { Inet1_StateChanged(state); });
    connect(&Inet1_, &common::HttpTransfer::progress, this, &frm_main_transfer::update_received);
    connect(form_.tmr_retrieve, &QTimer::timeout, this, &frm_main_transfer::tmr_retrieve_Timer);
    clock_.start();
}

// Cancels while the members that the signal handlers use still exist.
frm_main_transfer::~frm_main_transfer() { Inet1_.cancel(); }

// Returns null, after reporting it, when no transfer object is installed, so callers have to test
// the result.
frm_main_transfer* main_transfer() {
    frm_main_transfer* installed = platform::installed_service<frm_main_transfer>();
    if (!installed) platform::report_missing_service("main window transfer", "main_transfer");
    return installed;
}

void frm_main_transfer::start_download_request() {
    TransferGlobals& g = transfer_globals();
    if (Inet1_.busy()) {
        refuse_second_start();
        return;
    }
    // Has to be set before the transfer starts: reply_received discards a reply that comes while
    // it is false.
    g.transfer_running = true;
    form_.probbar_single->setValue(0);
    form_.probbar_single->setVisible(true);
    form_.probbar_single->repaint();
    form_.tmr_retrieve->start();
    // Writes the status line at once; the timer's own first tick comes only after its interval.
    force_tmr_retrieve();
    DownloadFile(g.download_request.url, g.download_request.target, g.download_request.size);
}

// The kind that picks the size limit is read from the globals, not from the arguments, so
// download_request has to describe this same transfer.
void frm_main_transfer::DownloadFile(const QString& url, const QString& file, const QString& size) {
    TransferGlobals& g = transfer_globals();
    if (Inet1_.busy()) {
        refuse_second_start();
        return;
    }
    common::TransferLimits limits;
    limits.request_timeout_ms = g.request_timeout_ms;
    limits.stall_timeout_ms = g.stall_timeout_ms;
    limits.max_body_bytes = g.download_request.kind == DownloadKind::list ? list_limit_bytes : cover_limit_bytes;
    Inet1_.set_limits(limits);

    bool numeric = false;
    const float expected = QLocale::c().toFloat(size.trimmed(), &numeric);
    // The expected size is the bar's maximum in KB: "1433.6" gives 1434, a negative number 0, and
    // one too large for an int INT_MAX. Text that is no finite number leaves the last maximum in
    // place.
    if (numeric && std::isfinite(expected))
        form_.probbar_single->setMaximum(static_cast<int>(std::clamp<double>(std::nearbyint(expected), 0, INT_MAX)));

    download_target_ = file;
    running_request_ = g.download_request;
    // A new transfer starts from nothing, whatever the last one showed.
    received_kb_ = 0;
    // Left at the last transfer's amount, it would make the next tick show a negative rate.
    last_tick_kb_ = 0;
    last_tick_ms_ = clock_.elapsed();
    // Comes last because the signals it raises read the fields set above.
    Inet1_.start_to_file(common::request_url(url), file);
}

// One transfer at a time: the running one keeps its request, its file and
// its progress.
void frm_main_transfer::refuse_second_start() {
    TransferGlobals& g = transfer_globals();
    // Copied before the next line overwrites it, so that the log names the refused file.
    const QString refused_target = g.download_request.target;
    // The refused caller had already written its own request into the globals; they describe the
    // running transfer again from here.
    g.download_request = running_request_;
    form_.lbl_status->setText(QStringLiteral("A download is still running; please wait until it has finished."));
    add_log(QStringLiteral("Download not started, another one is running: \"%1\"").arg(refused_target), 1);
}

void frm_main_transfer::force_tmr_retrieve() { tmr_retrieve_Timer(); }

// The rate covers only the time since the last tick, not the whole transfer: 80 KB more after 800
// ms shows 100.00 KB/s.
void frm_main_transfer::tmr_retrieve_Timer() {
    const qint64 now_ms = clock_.elapsed();
    const qint64 elapsed_ms = now_ms - last_tick_ms_;
    // No measurable time since the last tick gives no rate rather than a
    // division by zero.
    const double rate = elapsed_ms < 1 ? 0.0 : (received_kb_ - last_tick_kb_) / (elapsed_ms / 1000.0);
    form_.lbl_status->setText(two_decimals(received_kb_) + QStringLiteral(" KB") + QStringLiteral(" @ ") +
                              two_decimals(rate) + QStringLiteral(" KB/s"));
    last_tick_ms_ = now_ms;
    last_tick_kb_ = received_kb_;
}

qint64 frm_main_transfer::download_buffer_ubound() const { return Inet1_.bytes_received() - 1; }

// The argument is ignored and the count read from Inet1_. The result is capped at the bar's
// maximum because QProgressBar ignores a value beyond it; the status line's KB stops there too.
void frm_main_transfer::update_received(qint64) {
    received_kb_ = kilobytes_shown(download_buffer_ubound(), form_.probbar_single->maximum());
    form_.probbar_single->setValue(received_kb_);
}

// Sends state 5 through the normal handler without waiting for Inet1_ to report one; it is dropped
// while state_busy_ is set.
void frm_main_transfer::jump_start() { Inet1_StateChanged(5); }

void frm_main_transfer::Inet1_StateChanged(int state) {
    if (state_busy_) return;
    state_busy_ = true;
    // Returns with state_busy_ still set: reply_received and the methods it calls clear it.
    if (state == common::transfer_state::response_received) {
        reply_received();
        return;
    }
    if (state == common::transfer_state::error) {
        // Cleared first, so that states are heard again if the failure's hand-on starts another
        // transfer.
        state_busy_ = false;
        transfer_failed(Inet1_.error_text());
        return;
    }
    form_.lbl_status->setText(inet_status_text(state, Inet1_.remote_host()));
    state_busy_ = false;
}

void frm_main_transfer::reply_received() {
    TransferGlobals& g = transfer_globals();
    update_received(Inet1_.bytes_received());
    // The transfer was stopped meanwhile, as ensure_inet_stopped does: the reply is dropped, with
    // no file committed and nothing handed on.
    if (!g.transfer_running) {
        Inet1_.discard();
        form_.probbar_single->setValue(0);
        form_.tmr_retrieve->stop();
        state_busy_ = false;
        return;
    }
    QString error;
    if (!Inet1_.commit(&error)) {
        state_busy_ = false;
        transfer_failed(error);
        return;
    }
    // True means the front picture has been asked for; the completion then waits for that second
    // reply.
    if (chain_front_picture()) return;
    hand_on();
}

// A jewel case takes its back picture first; once that is written, the front
// follows unless it is there already. It is asked for once per cover, and a
// back reply short enough to be a text answer of the service goes to the
// completion to be judged instead of being followed.
bool frm_main_transfer::chain_front_picture() {
    TransferGlobals& g = transfer_globals();
    if (running_request_.kind == DownloadKind::list || !jewel_mode() || front_requested_) return false;
    const QString front = cover_file_path(g.cover_file_title, QStringLiteral("-front.jpg"));
    // The first test is for a reply that was itself the front picture.
    if (download_target_ == front || Inet1_.bytes_received() < text_answer_limit) return false;
    // Set before the check, so the completion finds the front picture as the target even when it
    // is already there and nothing more is fetched.
    g.download_request.target = front;
    if (cover_file_kept(front)) return false;
    state_busy_ = false;
    // Keeps the front's own reply from asking again; hand_on, transfer_failed and
    // halt_cover_download clear it for the next cover.
    front_requested_ = true;
    g.download_request.url =
        retrieve_request(program_settings().download_section.toLower(), g.cover_file_title + "-front.jpg");
    transfer_hand_on().send_cover_request();
    return true;
}

void frm_main_transfer::hand_on() {
    TransferGlobals& g = transfer_globals();
    front_requested_ = false;
    form_.setEnabled(true);
    form_.tmr_retrieve->stop();
    g.target_ready = true;
    form_.probbar_single->setVisible(false);
    // The kind comes from the transfer that ran, since the globals may hold another request by
    // now.
    if (running_request_.kind == DownloadKind::list)
        transfer_hand_on().finish_cover_list_download();
    else
        transfer_hand_on().download_complete();
    state_busy_ = false;
}

void frm_main_transfer::stop_progress() {
    form_.tmr_retrieve->stop();
    form_.probbar_single->setValue(0);
    form_.probbar_single->setVisible(false);
}

void frm_main_transfer::transfer_failed(const QString& reason) {
    front_requested_ = false;
    stop_progress();
    form_.setEnabled(true);
    // The single-cover caption goes back to its normal one.
    if (main_window_state().download_button == DownloadButtonState::downloading)
        set_download_button(form_, DownloadButtonState::download_cover);
    form_.lbl_status->setText(inet_status_text(common::transfer_state::error, QString()) + reason);
    add_log(QStringLiteral("Download failed (%1): \"%2\"").arg(reason, download_target_), 1);
    // Comes last, so that whatever the hand-on shows or starts is not undone by the clean-up
    // above.
    transfer_hand_on().download_failed(running_request_.kind, reason);
}

void frm_main_transfer::ensure_inet_stopped() {
    Inet1_.cancel();
    // If the cancel has not taken hold yet, the progress display and transfer_running stay as they
    // are.
    if (Inet1_.executing()) return;
    stop_progress();
    form_.lbl_status->setText(QStringLiteral("Process halted."));
    transfer_globals().transfer_running = false;
}

void frm_main_transfer::halt_cover_download() {
    // A list download is left running; only a cover's is halted here.
    if (!Inet1_.busy() || running_request_.kind == DownloadKind::list) return;
    front_requested_ = false;
    state_busy_ = false;
    ensure_inet_stopped();
    if (main_window_state().download_button == DownloadButtonState::downloading)
        set_download_button(form_, DownloadButtonState::download_cover);
}

// Unlike ensure_inet_stopped, this leaves the status line, the progress bar and transfer_running
// untouched.
void frm_main_transfer::cancel_transfer() {
    Inet1_.cancel();
    form_.tmr_retrieve->stop();
}

}  // namespace tarvex
