#pragma once
#include "platform/service.h"

// What the start-up and the shut-down of the main window need of parts built
// beside the shell: the cover modes, the cover list, the update check, the
// file associations, the HTTP transfer and the upload connection. Each owner
// installs its interface with platform::ServiceScope; a call that reaches one
// nobody installed is reported, never answered in silence.
namespace tarvex {

class CoverModes {
public:
    virtual ~CoverModes() = default;
    // Re-applies every setting to the main window (mode, layout, panels, pictures).
    virtual void apply_settings() = 0;
    // Shows the module panels, button captions and caption for the module flags.
    virtual void apply_module_panels() = 0;
    // Checks the saved cover mode in the menus.
    virtual void set_startup_mode() = 0;
    // Clears the flag that makes the next mode change skip re-applying the settings.
    virtual void clear_mode_change_skip() = 0;
    // A start that prints before the main window is built: the modes hold the
    // settings' Mode and no parts, as for a freshly loaded window, and act on
    // no window until one is loaded.
    virtual void start_without_window() = 0;
};

class CoverListAge {
public:
    virtual ~CoverListAge() = default;
    // May ask the user and start a cover-list download; it then sets
    // startup_complete to False.
    virtual void check_cover_list_age(bool silent) = 0;
};

class UpdateCheck {
public:
    virtual ~UpdateCheck() = default;
    virtual void start_update_check() = 0;
};

class FileAssociations {
public:
    virtual ~FileAssociations() = default;
    virtual void fill_file_type_list() = 0;
    // Ticks the first row of the other file types (the print-list type).
    virtual void check_print_list_type() = 0;
    virtual void register_file_type() = 0;
    virtual void associate_extension(bool write) = 0;
};

// The main window's HTTP transfer.
class TransferControl {
public:
    virtual ~TransferControl() = default;
    // Cancels a running transfer; nothing when none runs.
    virtual void cancel_transfer() = 0;
};

// The connection to the cover-upload server.
class UploadConnection {
public:
    virtual ~UploadConnection() = default;
    virtual void close_connection() = 0;
};

CoverModes& cover_modes();
CoverListAge& cover_list_age();
UpdateCheck& update_check();
FileAssociations& file_associations();
TransferControl& transfer_control();
UploadConnection& upload_connection();

using CoverModesScope = platform::ServiceScope<CoverModes>;
using CoverListAgeScope = platform::ServiceScope<CoverListAge>;
using UpdateCheckScope = platform::ServiceScope<UpdateCheck>;
using FileAssociationsScope = platform::ServiceScope<FileAssociations>;
using TransferControlScope = platform::ServiceScope<TransferControl>;
using UploadConnectionScope = platform::ServiceScope<UploadConnection>;

}  // namespace tarvex
