// The foundation's program-wide state, put back as a fresh program starts:
// the settings record with its hooks, the log with its level source, the
// languages and the secure constants with the cipher.
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "platform/state_reset.h"

// Nothing calls into this file; the build names this symbol to the linker
// for every program that links the library, so the registration is kept.
extern "C" const bool tarvex_foundation_state = platform::register_state_reset("foundation", [] {
    tarvex::settings_record_state() = {};
    tarvex::log_state() = {};
    tarvex::reset_languages();
    tarvex::reset_secure_state();
});
