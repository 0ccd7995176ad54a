#pragma once
#include "shell/frm_main_transfer.h"
#include "shell/shell_services.h"

#include <QString>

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
// The transfer of the list failed: the old list stays, Last_Update too.
void cover_list_download_failed();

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
