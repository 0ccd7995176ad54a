/*
 * Hands the shell a reference to each service it needs from its neighbouring parts, whether or not
 * an owner has installed one. An accessor at the end asks the platform for the installed object
 * and returns that; without one it returns a fallback whose methods report the service and the
 * call by name and do nothing more. Callers therefore need no null test.
 */
#include "shell/shell_services.h"

namespace tarvex {
namespace {

void missing(const char* service, const char* call) { platform::report_missing_service(service, call); }

class MissingCoverModes final : public CoverModes {
public:
    void apply_settings() override { missing("cover modes", "apply_settings"); }
    void apply_module_panels() override { missing("cover modes", "apply_module_panels"); }
    void set_startup_mode() override { missing("cover modes", "set_startup_mode"); }
    void clear_mode_change_skip() override { missing("cover modes", "clear_mode_change_skip"); }
    void start_without_window() override { missing("cover modes", "start_without_window"); }
};

class MissingCoverListAge final : public CoverListAge {
public:
    // The flag goes unused, and startup_complete is not touched here.
    void check_cover_list_age(bool) override { missing("cover list", "check_cover_list_age"); }
};

class MissingUpdateCheck final : public UpdateCheck {
public:
    void start_update_check() override { missing("update check", "start_update_check"); }
};

class MissingFileAssociations final : public FileAssociations {
public:
    void fill_file_type_list() override { missing("file associations", "fill_file_type_list"); }
    void check_print_list_type() override { missing("file associations", "check_print_list_type"); }
    void register_file_type() override { missing("file associations", "register_file_type"); }
    void associate_extension(bool) override { missing("file associations", "associate_extension"); }
};

class MissingTransferControl final : public TransferControl {
public:
    void cancel_transfer() override { missing("HTTP transfer", "cancel_transfer"); }
};

class MissingUploadConnection final : public UploadConnection {
public:
    void close_connection() override { missing("upload connection", "close_connection"); }
};

// Each pair of template arguments has its own static fallback, built on the first call and kept
// until the program ends.
template <class Interface, class Fallback>
Interface& installed_or() {
    static Fallback fallback;
    // Asked anew on each call, so a service installed or withdrawn between two calls is noticed. A
    // caller that keeps the reference would miss that change.
    Interface* installed = platform::installed_service<Interface>();
    return installed ? *installed : fallback;
}

}  // namespace

CoverModes& cover_modes() { return installed_or<CoverModes, MissingCoverModes>(); }
CoverListAge& cover_list_age() { return installed_or<CoverListAge, MissingCoverListAge>(); }
UpdateCheck& update_check() { return installed_or<UpdateCheck, MissingUpdateCheck>(); }
FileAssociations& file_associations() { return installed_or<FileAssociations, MissingFileAssociations>(); }
TransferControl& transfer_control() { return installed_or<TransferControl, MissingTransferControl>(); }
UploadConnection& upload_connection() { return installed_or<UploadConnection, MissingUploadConnection>(); }

}  // namespace tarvex
