#pragma once
#include "platform/service.h"

// Tools > Options and Tools > File Associations open windows built above the
// shell; that part installs the service at start-up.
namespace tarvex {

class frm_main;

class OptionsWindows {
public:
    virtual ~OptionsWindows() = default;
    // Shows the preferences window modally over `main`, in the current skin.
    virtual void show_options(frm_main& main) = 0;
    // Shows the file-associations window without blocking `main`.
    virtual void show_file_associations(frm_main& main) = 0;
};

using OptionsWindowsScope = platform::ServiceScope<OptionsWindows>;

// Connects Tools > Options when the service is installed; left unconnected it
// is disabled with the other commands nothing carries out.
void connect_options_commands(frm_main& main);
// The same for Tools > File Associations.
void connect_file_associations_commands(frm_main& main);

}  // namespace tarvex
