#include "foundation/cFTP.h"

#include "foundation/curl_global.h"
#include "foundation/ftp_listing.h"
#include "foundation/ftp_path.h"
#include "foundation/ftp_session.h"
#include "foundation/ftp_transfer.h"

#include <QCoreApplication>
#include <QLocale>

namespace tarvex {

namespace {

constexpr int code_bad_argument = CURLE_BAD_FUNCTION_ARGUMENT;
const char* const not_connected = "not connected";
const char* const busy_message = "busy: another FTP call is still running";

bool is_valid_host(const QString& host) {
    static const QString forbidden = QStringLiteral("/\\@?# \t");
    if (host.isEmpty()) return false;
    for (const QChar c : host)
        if (forbidden.contains(c) || c.unicode() < 0x20) return false;
    return true;
}

// Replies that say the server does not know MLSD at all.
bool is_unknown_command(int reply_code) {
    return reply_code == 500 || reply_code == 501 || reply_code == 502 || reply_code == 504;
}

quint32 attributes_of(const ftp_listing::Entry& entry) {
    return entry.is_directory ? dir_attribute::directory : dir_attribute::normal;
}

}  // namespace

struct cFTP::Listing {
    FtpOutcome outcome;
    bool received_data = false;
    std::vector<ftp_listing::Entry> entries;
};

// Marks the object busy for one network call. Leaving the call carries out a
// CloseConnection that arrived while it ran.
class cFTP::BusyScope {
public:
    explicit BusyScope(cFTP& ftp) : ftp_(ftp) { ftp_.busy_ = true; }
    ~BusyScope() {
        ftp_.busy_ = false;
        if (ftp_.close_pending_) ftp_.drop_connection();
    }

private:
    cFTP& ftp_;
};

// libcurl is opened by the first connection, not here: every start makes one of these.
cFTP::cFTP(QObject* parent) : QObject(parent) {}

cFTP::~cFTP() = default;

std::shared_ptr<cDirList> cFTP::Directory() {
    if (!directory_) directory_ = std::make_shared<cDirList>();
    return directory_;
}

bool cFTP::fail(const QString& tag, int code, const QString& message) {
    last_error_ = ftp_error_text(tag, code, message);
    return false;
}

bool cFTP::fail(const QString& tag, const FtpOutcome& outcome) {
    last_error_ = ftp_error_text(tag, outcome);
    return false;
}

bool cFTP::can_send(const QString& tag, std::initializer_list<QString> names) {
    if (busy_) return fail(tag, code_bad_argument, busy_message);
    if (!session_) return fail(tag, code_bad_argument, not_connected);
    for (const QString& name : names) {
        if (ftp_path::is_unsafe_name(name))
            return fail(tag, code_bad_argument, "the name contains a line break or NUL character");
        if (name.isEmpty()) return fail(tag, code_bad_argument, "the name is empty");
    }
    return true;
}

void cFTP::drop_connection() {
    session_.reset();
    current_folder_.clear();
    mlsd_refused_ = false;
    close_pending_ = false;
}

void cFTP::let_events_run() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void cFTP::CloseConnection() {
    if (!session_) return;
    if (busy_) {
        // Freeing the handle inside one of its own callbacks would crash:
        // stop the transfer now and close once the call has unwound.
        close_pending_ = true;
        session_->request_abort();
        return;
    }
    drop_connection();
}

bool cFTP::OpenConnection(const QString& host, const QString& port, const QString& user,
                          const QString& password) {
    const QString tag = QStringLiteral("InternetConnect");
    if (busy_) return fail(tag, code_bad_argument, busy_message);
    CloseConnection();
    bool number = false;
    const int port_number = QLocale::c().toInt(port.trimmed(), &number);
    if (!number || port_number < 1 || port_number > 65535)
        return fail(tag, code_bad_argument,
                    "the port \"" + port + "\" is not a number from 1 to 65535");
    for (const QString& text : {host, user, password})
        if (ftp_path::is_unsafe_name(text))
            return fail(tag, code_bad_argument, "a line break or NUL character in the login");
    if (!is_valid_host(host))
        return fail(tag, CURLE_URL_MALFORMAT, "the host name \"" + host + "\" is not valid");

    FtpEndpoint endpoint{host, port_number, user, password, connect_flags_ == flag_passive};
    auto session = std::make_unique<FtpSession>(endpoint, timeouts_);
    if (!session->valid()) return fail(tag, CURLE_FAILED_INIT, "libcurl could not start");
    session_ = std::move(session);
    BusyScope busy(*this);
    // libcurl connects lazily: a request without a body logs in for real.
    CURL* h = session_->prepare(QString(), true);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    const FtpOutcome outcome = session_->perform();
    if (!outcome.ok() || session_->abort_requested()) {
        close_pending_ = true;
        return fail(tag, outcome);
    }
    current_folder_ = session_->entry_path();
    return true;
}

bool cFTP::run_commands(const QString& tag, const QList<QByteArray>& commands) {
    BusyScope busy(*this);
    // Quote commands go out before libcurl changes folder, hence absolute paths.
    CURL* h = session_->prepare(current_folder_, true);
    curl_slist* list = nullptr;
    for (const QByteArray& command : commands) list = curl_slist_append(list, command.constData());
    curl_easy_setopt(h, CURLOPT_QUOTE, list);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    const FtpOutcome outcome = session_->perform();
    curl_slist_free_all(list);
    return outcome.ok() ? true : fail(tag, outcome);
}

bool cFTP::RenameFTPFile(const QString& old_name, const QString& new_name) {
    const QString tag = QStringLiteral("RenameFTPFile");
    if (!can_send(tag, {old_name, new_name})) return false;
    return run_commands(tag, {"RNFR " + ftp_path::resolve(current_folder_, old_name).toUtf8(),
                              "RNTO " + ftp_path::resolve(current_folder_, new_name).toUtf8()});
}

bool cFTP::CreateFTPDirectory(const QString& folder_name) {
    const QString tag = QStringLiteral("CreateFTPDirectory");
    if (!can_send(tag, {folder_name})) return false;
    return run_commands(tag, {"MKD " + ftp_path::resolve(current_folder_, folder_name).toUtf8()});
}

bool cFTP::RemoveFTPDirectory(const QString& folder_name) {
    const QString tag = QStringLiteral("RemoveFTPDirectory");
    if (!can_send(tag, {folder_name})) return false;
    return run_commands(tag, {"RMD " + ftp_path::resolve(current_folder_, folder_name).toUtf8()});
}

bool cFTP::DeleteFTPFile(const QString& file_name) {
    const QString tag = QStringLiteral("DeleteFTPFile");
    if (!can_send(tag, {file_name})) return false;
    return run_commands(tag, {"DELE " + ftp_path::resolve(current_folder_, file_name).toUtf8()});
}

QString cFTP::GetFTPDirectory() {
    if (!session_) {
        fail(QStringLiteral("FtpGetCurrentDirectory"), code_bad_argument, not_connected);
        return QString();
    }
    return current_folder_;
}

bool cFTP::SetFTPDirectory(const QString& remote_path) {
    const QString tag = QStringLiteral("FtpSetCurrentDirectory");
    if (!can_send(tag, {remote_path})) return false;
    const QString target = ftp_path::resolve(current_folder_, remote_path);
    BusyScope busy(*this);
    CURL* h = session_->prepare(target, true);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    const FtpOutcome outcome = session_->perform();
    if (!outcome.ok()) return fail(tag, outcome);
    current_folder_ = target;
    return true;
}

cFTP::Listing cFTP::fetch_listing(const QString& folder) {
    BusyScope busy(*this);
    Listing listing;
    for (const bool mlsd : {true, false}) {
        if (mlsd && mlsd_refused_) continue;
        ListingSink sink;
        CURL* h = session_->prepare(folder, true);
        if (mlsd) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "MLSD");
        sink.attach(h);
        listing.outcome = session_->perform();
        listing.received_data = !sink.text.isEmpty();
        if (listing.outcome.ok()) {
            listing.entries = ftp_listing::parse_listing(sink.text, mlsd, QDateTime::currentDateTime());
            return listing;
        }
        if (!mlsd || !is_unknown_command(listing.outcome.reply_code) || listing.received_data)
            return listing;
        mlsd_refused_ = true;
    }
    return listing;
}

std::shared_ptr<cDirList> cFTP::GetDirectoryListing(const QString& pattern) {
    const QString tag = QStringLiteral("FtpFindFirstFile");
    const QString wanted = pattern.isEmpty() ? QStringLiteral("*") : pattern;
    if (!can_send(tag, {wanted})) return nullptr;
    directory_.reset();
    let_events_run();
    if (!session_) return nullptr;  // closed while events ran
    const QString target = ftp_path::resolve(current_folder_, wanted);
    const bool in_folder = !wanted.contains('/');
    const QString folder = in_folder ? current_folder_ : ftp_path::folder_of(target);
    const QString name_pattern = in_folder ? wanted : ftp_path::leaf_of(target);

    const Listing listing = fetch_listing(folder);
    if (!listing.outcome.ok()) {
        fail(listing.received_data ? QStringLiteral("InternetFindNextFile") : tag, listing.outcome);
        return nullptr;
    }
    for (const ftp_listing::Entry& entry : listing.entries) {
        if (!ftp_listing::name_matches(name_pattern, entry.name)) continue;
        if (!directory_) directory_ = std::make_shared<cDirList>();
        directory_->Add(attributes_of(entry), entry.created, entry.modified, entry.modified,
                        entry.size, entry.name);
    }
    return directory_;
}

qint32 cFTP::GetFTPFileSize(const QString& file_name) {
    const QString tag = QStringLiteral("FtpFindFirstFile");
    if (!can_send(tag, {file_name})) return -2;
    const QString target = ftp_path::resolve(current_folder_, file_name);
    const Listing listing = fetch_listing(ftp_path::folder_of(target));
    if (!listing.outcome.ok()) {
        fail(tag, listing.outcome);
        return -2;
    }
    for (const ftp_listing::Entry& entry : listing.entries)
        if (ftp_listing::name_matches(ftp_path::leaf_of(target), entry.name))
            return dir_item_size(entry.size);
    return -1;
}

bool cFTP::SimpleFTPPutFile(const QString& local_path, const QString& remote_name) {
    const QString tag = QStringLiteral("SimpleFtpPutFile");
    if (!can_send(tag, {remote_name})) return false;
    UploadSource source(local_path, 0, nullptr);
    if (!source.open()) return fail(tag, CURLE_READ_ERROR, source.open_error());
    BusyScope busy(*this);
    CURL* h = session_->prepare(ftp_path::resolve(current_folder_, remote_name), false);
    source.attach(h, *session_);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, transfer_type_ == transfer_ascii ? 1L : 0L);
    const FtpOutcome outcome = session_->perform();
    if (source.shrank()) return fail(tag, outcome.code, UploadSource::shrank_message());
    return outcome.ok() ? true : fail(tag, outcome);
}

bool cFTP::FTPUploadFile(const QString& local_path, const QString& remote_name) {
    const QString local = local_path.trimmed();
    const QString remote = remote_name.trimmed();
    if (local.isEmpty() || remote.isEmpty()) return false;
    const QString open_tag = QStringLiteral("FtpOpenFile:PutFile");
    if (!can_send(open_tag, {remote})) return false;
    UploadSource source(local, block_size, this);
    if (!source.open()) return fail(open_tag, CURLE_READ_ERROR, source.open_error());
    FtpOutcome outcome;
    bool closed = false;
    {
        BusyScope busy(*this);
        CURL* h = session_->prepare(ftp_path::resolve(current_folder_, remote), false);
        source.attach(h, *session_);
        curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, transfer_type_ == transfer_ascii ? 1L : 0L);
        outcome = session_->perform();
        closed = session_->abort_requested();
    }
    // Which step failed: opening the remote file, a block, or the remainder.
    const QString tag = !source.started()          ? open_tag
                        : !source.remainder_taken() ? QStringLiteral("InternetWriteFile")
                                                    : QStringLiteral("InternetWriteFile2");
    if (source.shrank())
        return fail(QStringLiteral("InternetWriteFile2"), outcome.code, UploadSource::shrank_message());
    if (closed) return fail(tag, CURLE_ABORTED_BY_CALLBACK, "the connection was closed during the transfer");
    if (!outcome.ok()) return fail(tag, outcome);
    emit FileTransferProgress(source.total(), source.total());
    return true;
}

bool cFTP::SimpleFTPGetFile(const QString& local_path, const QString& remote_name) {
    const QString tag = QStringLiteral("SimpleFtpGetFile");
    if (!can_send(tag, {remote_name, local_path})) return false;
    DownloadTarget target(local_path);
    if (!target.open()) return fail(tag, CURLE_WRITE_ERROR, target.error());
    BusyScope busy(*this);
    CURL* h = session_->prepare(ftp_path::resolve(current_folder_, remote_name), false);
    target.attach(h);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, transfer_type_ == transfer_ascii ? 1L : 0L);
    const FtpOutcome outcome = session_->perform();
    if (!outcome.ok()) return fail(tag, outcome);  // the old local file stays as it was
    if (!target.commit()) return fail(tag, CURLE_WRITE_ERROR, target.error());
    return true;
}

void cFTP::set_setting(qint32& setting, qint32 value) {
    setting = value;
    let_events_run();
    let_events_run();
}

void cFTP::SetTransferASCII() { set_setting(transfer_type_, transfer_ascii); }
void cFTP::SetTransferBinary() { set_setting(transfer_type_, transfer_binary); }
void cFTP::SetModeActive() { set_setting(connect_flags_, 0); }
void cFTP::SetModePassive() { set_setting(connect_flags_, flag_passive); }

}  // namespace tarvex
