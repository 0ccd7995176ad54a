#pragma once
#include "foundation/cFTP.h"
#include "online/cover_downloads.h"
#include "online/mod_upload.h"
#include "online/stats_report.h"
#include "print/print_services.h"
#include "shell/online_commands.h"

#include <QString>

// The online services as the print engine and the main window reach them.
// They own the FTP connection to the cover-upload server, the uploads over
// it, the usage statistics and their reports, the record of the last
// download and the count of its parts.
namespace tarvex {

class OnlineServices final : public OnlineService, public OnlineCommands {
public:
    OnlineServices();
    ~OnlineServices() override;

    void record_stat(const QString& event) override { stats_.record_stat(event); }
    void print_loaded_file() override;
    void run_multi_list() override;
    void stop_multi_run() override { downloads_.stop_run(); }
    void stop_cover_downloads() override { downloads_.stop_downloads(); }
    void upload_covers_ftp() override { upload_.upload_covers_ftp(); }
    void sync_queue_with_list() override;
    // Logs in with the server constants; shows no message of its own.
    bool establish_connection() override { return upload_.establish_connection(); }
    QString download_target() override { return downloads_.fetched_files().value(0); }
    QStringList downloaded_files() override { return downloads_.fetched_files(); }
    void set_downloaded_parts(int parts) override { downloaded_parts_ = parts; }

    // Tools > Upload a Cover, View > Usage Statistics and the window's parts the uploads show in.
    void connect_commands(frm_main& main) override;

    int downloaded_parts() const { return downloaded_parts_; }
    cFTP& ftp() { return mFTP; }
    CoverUpload& uploads() { return upload_; }
    StatsReporter& statistics() { return stats_; }
    CoverDownloads& downloads() { return downloads_; }

private:
    cFTP mFTP;
    StatsReporter stats_;
    CoverUpload upload_;
    CoverDownloads downloads_{*this};
    int downloaded_parts_ = 0;
};

}  // namespace tarvex
