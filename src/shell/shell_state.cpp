// The shell's program-wide state, put back as a fresh program starts.
#include "platform/state_reset.h"
#include "shell/mod_main.h"
#include "shell/print_commands.h"

// Nothing calls into this file; the build names this symbol to the linker
// for every program that links the library, so the registration is kept.
extern "C" const bool tarvex_shell_state =
    platform::register_state_reset("shell", [] {
        tarvex::reset_main_state();  // the main window goes first
        tarvex::main_window_state() = {};
    });
