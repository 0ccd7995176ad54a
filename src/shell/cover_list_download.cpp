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

void report(const QString& status, const QString& log_line) {
    add_log(log_line, 0);
    emit cover_list_events().status(status);
}

void report(int text_number) { report(get_text(text_number), get_text(text_number)); }

// The reason, then text 1039: on the narrow status line the reason is what
// shows; the whole text is in its tooltip and the log.
QString not_updated_text(QString reason) {
    if (!reason.endsWith(QLatin1Char('.'))) reason += QLatin1Char('.');
    return reason + QLatin1Char(' ') + get_text(1039);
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

ListReply judge_cover_list_reply(const std::optional<QByteArray>& reply) {
    if (!reply) return ListReply::unreadable;
    if (*reply == "BAD PASSWORD") return ListReply::bad_password;
    switch (list_sections(*reply, section_keys())) {
    case ListSections::whole: return ListReply::whole;
    case ListSections::cut_off: return ListReply::cut_off;
    case ListSections::none: break;
    }
    return ListReply::not_a_list;
}

QString list_reply_reason(ListReply judged) {
    switch (judged) {
    case ListReply::whole: return {};
    case ListReply::bad_password: return get_text(4010);
    case ListReply::cut_off: return get_text(4012);
    case ListReply::unreadable:
    case ListReply::not_a_list: break;
    }
    return get_text(4013);
}

void finish_cover_list_download() {
    const QString downloaded = cover_list_download_path();
    const std::optional<QByteArray> reply = platform::read_file_capped(downloaded, cover_list_limit_bytes);
    const ListReply judged = judge_cover_list_reply(reply);
    const bool listed = judged == ListReply::whole && replace_cover_list(downloaded);
    QFile::remove(downloaded);
    if (QFile::exists(cover_list_path())) filter_cover_list(program_settings().download_section);
    if (judged != ListReply::whole) {
        const QString status = not_updated_text(list_reply_reason(judged));
        // What came instead of a list goes to the log too.
        const QString sent = judged == ListReply::not_a_list ? QStringLiteral(": ") + reply_excerpt(*reply, reply->size())
                                                             : QString();
        report(status, status + sent);
        return;
    }
    if (!listed) {
        const QString status = not_updated_text(QStringLiteral("The new list could not be written."));
        report(status, status);
        return;
    }
    program_settings().Last_Update = last_update_text(QDateTime::currentDateTime());
    report(1040);
}

void cover_list_download_failed(const QString& reason) {
    QFile::remove(cover_list_download_path());
    const QString status = not_updated_text(inet_status_text(common::transfer_state::error, QString()) + reason);
    report(status, status);
}

void CoverListService::check_cover_list_age(bool silent) { tarvex::check_cover_list_age(silent); }

void CoverListService::finish_cover_list_download() { tarvex::finish_cover_list_download(); }

void CoverListService::download_complete() {
    platform::report_missing_service("download queue", "download_complete");
}

void CoverListService::send_cover_request() {
    platform::report_missing_service("download queue", "send_cover_request");
}

void CoverListService::download_failed(DownloadKind kind, const QString& reason) {
    if (kind == DownloadKind::list)
        cover_list_download_failed(reason);
    else
        platform::report_missing_service("download queue", "download_failed");
}

}  // namespace tarvex
