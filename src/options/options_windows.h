#pragma once
#include "shell/options_commands.h"

namespace tarvex {

// The preferences window as Tools > Options opens it, and the one
// file-associations window, loaded on first use until it is closed.
class OptionsWindowsService final : public OptionsWindows {
public:
    void show_options(frm_main& main) override;
    void show_file_associations(frm_main& main) override;
};

}  // namespace tarvex
