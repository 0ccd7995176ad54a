#include "online/online_services.h"
#include "foundation/mod_ftp.h"
#include "platform/service.h"

namespace tarvex {

namespace {

// The parts of the online services that are not part of this program yet are
// reported where they are reached, like a service nobody installed.
void not_built(const char* service, const char* call) { platform::report_missing_service(service, call); }

}  // namespace

OnlineServices::~OnlineServices() { mFTP.CloseConnection(); }

void OnlineServices::record_stat(const QString&) { not_built("usage statistics", "record_stat"); }
void OnlineServices::print_loaded_file() { not_built("multi-print run", "print_loaded_file"); }
void OnlineServices::run_multi_list() { not_built("download queue", "run_multi_list"); }
void OnlineServices::upload_covers_ftp() { not_built("cover upload", "upload_covers_ftp"); }
void OnlineServices::sync_queue_with_list() { not_built("download queue", "sync_queue_with_list"); }

bool OnlineServices::establish_connection() { return tarvex::establish_connection(mFTP); }

}  // namespace tarvex
