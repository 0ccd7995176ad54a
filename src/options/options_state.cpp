// The options' program-wide state, put back as a fresh program starts: the
// covers-needed list.
#include "options/mod_cneeded.h"
#include "platform/state_reset.h"

// Nothing calls into this file; the build names this symbol to the linker
// for every program that links the library, so the registration is kept.
extern "C" const bool tarvex_options_state =
    platform::register_state_reset("options", [] { tarvex::reset_needed_list(); });
