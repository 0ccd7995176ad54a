/*
 * Passes calls on to downloads_ and closes the FTP connection at destruction.
 */
#include "online/online_services.h"
#include "platform/service.h"

namespace tarvex {

// Declared before upload_, mFTP and stats_ outlive the references it holds.
OnlineServices::OnlineServices() : upload_(mFTP, stats_) {}

OnlineServices::~OnlineServices() { mFTP.CloseConnection(); }

void OnlineServices::print_loaded_file() { downloads_.print_loaded_file(); }
void OnlineServices::run_multi_list() { downloads_.run_multi_list(); }
void OnlineServices::sync_queue_with_list() { downloads_.sync_queue_with_list(); }

}  // namespace tarvex
