/*
 * Puts back the main window's place, filter choice, check marks and cover mode, and later saves
 * the place together with the log and the running version. Both halves share
 * main_state().restored_place, which restore_window_state() fills and save_window_state() passes
 * on.
 */
#include "shell/mod_main.h"

#include "common/mod_reg.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/names.h"
#include "shell/frm_main.h"
#include "shell/shell_services.h"

#include <QAction>

namespace tarvex {

void restore_window_state(frm_main& window) {
    main_state().restored_place = restore_window_place(window, "frm_main_top", "frm_main_left");

    bool ok = false;
    const int index = common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key,
                                              QStringLiteral("extension"))
                          .to_number(&ok);
    // A missing or non-numeric value leaves ok false and gives index 0.
    main_state().cmdlg_main_filter_index = ok ? index : 0;

    window.mnu_cutlines->setChecked(program_settings().CutLines);
    window.mnu_foldlines->setChecked(program_settings().FoldLines);
    cover_modes().set_startup_mode();
}

void save_run_records() {
    save_log_file();
    common::reg_save_setting(common::HKEY_LOCAL_MACHINE, platform::names::program_key, QStringLiteral("version"),
                             running_version(), common::REG_SZ);
}

void save_window_state(frm_main& window) {
    save_run_records();
    const std::optional<WindowPlace>& restored = main_state().restored_place;
    // A null pointer tells save_window_place() that no place was restored.
    save_window_place(window, "frm_main_top", "frm_main_left", restored ? &*restored : nullptr);
}

}  // namespace tarvex
