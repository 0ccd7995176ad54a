#pragma once
#include "foundation/cFTP.h"
#include "print/print_services.h"

#include <QString>

// The online services as the print engine reaches them. They own the FTP
// connection to the cover-upload server, the record of the last download and
// the count of its parts.
namespace tarvex {

class OnlineServices final : public OnlineService {
public:
    ~OnlineServices() override;

    void record_stat(const QString& event) override;
    void print_loaded_file() override;
    void run_multi_list() override;
    void upload_covers_ftp() override;
    void sync_queue_with_list() override;
    // Logs in with the server constants; shows no message of its own.
    bool establish_connection() override;
    QString download_target() override { return download_target_; }
    void set_downloaded_parts(int parts) override { downloaded_parts_ = parts; }

    int downloaded_parts() const { return downloaded_parts_; }
    cFTP& ftp() { return mFTP; }

private:
    cFTP mFTP;
    QString download_target_;  // nothing is downloaded yet
    int downloaded_parts_ = 0;
};

}  // namespace tarvex
