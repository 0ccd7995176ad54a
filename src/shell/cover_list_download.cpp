#include "shell/cover_list_download.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/atomic_file.h"
#include "shell/cover_list_age.h"
#include "shell/download_sections.h"
#include "shell/mod_covers.h"

#include <QDateTime>
#include <QFile>
#include <cstdio>

namespace tarvex {
namespace {

void report(int text_number) {
    const QString text = get_text(text_number);
    add_log(text, 0);
    emit cover_list_events().status(text);
}

// The reply when it is a whole cover list: it holds known sections, none of
// them cut off.
bool is_cover_list(const QString& path) {
    const std::optional<QByteArray> bytes = platform::read_file_capped(path, cover_list_limit_bytes);
    return bytes && holds_whole_sections(*bytes, section_keys());
}

// rename() replaces the old list in one step; nothing half-written shows.
bool replace_cover_list(const QString& downloaded) {
    const QByteArray from = QFile::encodeName(downloaded);
    const QByteArray to = QFile::encodeName(cover_list_path());
    if (std::rename(from.constData(), to.constData()) == 0) return true;
    add_log(QStringLiteral("The downloaded covers list could not replace \"%1\"").arg(cover_list_path()), 1);
    return false;
}

}  // namespace

QString cover_list_download_path() { return cover_list_path() + QStringLiteral(".download"); }

bool request_cover_list() {
    frm_main_transfer* transfer = main_transfer();
    if (!transfer) return false;
    QFile::remove(new_covers_path());
    report(1042);
    TransferGlobals& g = transfer_globals();
    g.download_request = {QStringLiteral("36"), cover_list_request(), cover_list_download_path(), DownloadKind::list};
    if (transfer->Inet1().busy()) {
        transfer->start_download_request();  // refused: says so and keeps the running one
        return false;
    }
    transfer->start_download_request();
    return true;
}

void finish_cover_list_download() {
    const QString downloaded = cover_list_download_path();
    const bool listed = QFile::exists(downloaded) && is_cover_list(downloaded) && replace_cover_list(downloaded);
    QFile::remove(downloaded);
    if (QFile::exists(cover_list_path())) filter_cover_list(program_settings().download_section);
    if (!listed) {
        report(1039);
        return;
    }
    program_settings().Last_Update = last_update_text(QDateTime::currentDateTime());
    report(1040);
}

void cover_list_download_failed() {
    QFile::remove(cover_list_download_path());
    report(1039);
}

void CoverListService::check_cover_list_age(bool silent) { tarvex::check_cover_list_age(silent); }

void CoverListService::finish_cover_list_download() { tarvex::finish_cover_list_download(); }

void CoverListService::download_complete() {
    platform::report_missing_service("download queue", "download_complete");
}

void CoverListService::send_cover_request() {
    platform::report_missing_service("download queue", "send_cover_request");
}

void CoverListService::download_failed(DownloadKind kind, const QString&) {
    if (kind == DownloadKind::list)
        cover_list_download_failed();
    else
        platform::report_missing_service("download queue", "download_failed");
}

}  // namespace tarvex
