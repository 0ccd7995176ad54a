#include "print/module_flags.h"

#include "foundation/mod_settings.h"

namespace tarvex {

ModuleState& module_state() {
    static ModuleState state;
    return state;
}

ModuleFlags module_flags() {
    const ProgramSettings& s = program_settings();
    return {s.multi_print_on, s.download_module_on, module_state().multi_upload_on};
}

void store_module_flags(const ModuleFlags& f) {
    ProgramSettings& s = program_settings();
    s.multi_print_on = f.multi_print_on;
    s.download_module_on = f.download_module_on;
    module_state().multi_upload_on = f.multi_upload_on;
}

ModuleFlags with_multi_print(ModuleFlags f, bool on) {
    f.multi_print_on = on;
    if (on && f.multi_upload_on) f.download_module_on = f.multi_upload_on = false;
    return f;
}

ModuleFlags with_multi_upload(ModuleFlags f, bool on) {
    f.multi_upload_on = on;
    if (on) {
        f.multi_print_on = true;
        f.download_module_on = false;
    }
    return f;
}

ModuleFlags with_download_module(ModuleFlags f, bool on) {
    f.download_module_on = on;
    if (on && f.multi_upload_on) f.multi_print_on = f.multi_upload_on = false;
    return f;
}

ModuleFlags upload_follows_multi_print(ModuleFlags f) {
    if (!f.multi_print_on) f.multi_upload_on = false;
    return f;
}

ModuleFlags opening_print_list(ModuleFlags f, bool titles) {
    f.download_module_on = titles;
    f.multi_upload_on = f.multi_upload_on && !titles;
    return f;
}

ModuleFlags for_next_start(ModuleFlags f) {
    if (f.multi_upload_on) f = {};
    return f;
}

}  // namespace tarvex
