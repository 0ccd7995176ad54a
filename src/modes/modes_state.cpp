// The cover modes' program-wide state, put back as a fresh program starts.
#include "modes/mod_modes.h"
#include "platform/state_reset.h"

// Nothing calls into this file; the build names this symbol to the linker
// for every program that links the library, so the registration is kept.
extern "C" const bool tarvex_modes_state = platform::register_state_reset("modes", [] { tarvex::mode_state() = {}; });
