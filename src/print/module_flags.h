#pragma once

// The main window's three modules, which are on, and the rules that tie them:
// Multi-Upload runs only on Multi-Print, never beside the Download Module.
namespace tarvex {

struct ModuleFlags {
    bool multi_print_on = false;
    bool download_module_on = false;
    bool multi_upload_on = false;
    bool operator==(const ModuleFlags&) const = default;
};

// The flags as the program holds them (Multi-Print and the Download Module
// in the settings, Multi-Upload for this run only), and written back.
ModuleFlags module_flags();
void store_module_flags(const ModuleFlags& f);

// Multi-Upload, which the settings do not keep.
struct ModuleState {
    bool multi_upload_on = false;
};
ModuleState& module_state();

// Each rule gives the flags after one change.
// Multi-Print ticked on or off: on while uploading ends the upload module
// (and the Download Module).
ModuleFlags with_multi_print(ModuleFlags f, bool on);
// Multi-Upload ticked on or off: on takes Multi-Print without the Download Module.
ModuleFlags with_multi_upload(ModuleFlags f, bool on);
// A download section chosen (on) or its module left: on ends the upload
// module and the Multi-Print under it.
ModuleFlags with_download_module(ModuleFlags f, bool on);
// Whoever turned Multi-Print off outside the View menu ended Multi-Upload too.
ModuleFlags upload_follows_multi_print(ModuleFlags f);
// A print list opened: titles are fetched and printed with the Download
// Module, the upload module off; pictures stay in the upload module when on.
ModuleFlags opening_print_list(ModuleFlags f, bool titles);
// What the next start begins with: never in the upload module.
ModuleFlags for_next_start(ModuleFlags f);

}  // namespace tarvex
