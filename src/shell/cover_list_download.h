#pragma once
#include "shell/frm_main_transfer.h"
#include "shell/shell_services.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Fetching cover_list.dat through the main window's transfer. The reply goes
// to a file of its own beside the list and replaces the list only when it is
// one (it holds a known section), so a failed or refused update never leaves
// the user without the list they had.
namespace tarvex {

// Where the reply is kept until it has been judged.
QString cover_list_download_path();

// Starts the download; false when it could not start (another transfer runs).
bool request_cover_list();
// The transfer's completion for the list.
void finish_cover_list_download();
// What a downloaded reply is (nothing when it could not be read); only a
// whole list replaces the one the user has.
enum class ListReply { whole, unreadable, bad_password, cut_off, not_a_list };
ListReply judge_cover_list_reply(const std::optional<QByteArray>& reply);
// Why a reply is not taken, in the user's language; empty for a whole list.
QString list_reply_reason(ListReply judged);
// The transfer of the list failed for `reason`: the old list stays,
// Last_Update too, and the status line and the log say why.
void cover_list_download_failed(const QString& reason);

// The cover list as the start-up and the transfer reach it. Until the
// download queue takes the covers' hand-on over, a cover reply reaching it is
// reported as a missing service.
class CoverListService final : public CoverListAge, public TransferHandOn {
public:
    void check_cover_list_age(bool silent) override;
    void finish_cover_list_download() override;
    void download_complete() override;
    void send_cover_request() override;
    void download_failed(DownloadKind kind, const QString& reason) override;
};

}  // namespace tarvex
