// Novarel's program-wide state, put back as a fresh program starts.
#include "novarel/mod_main.h"
#include "novarel/mod_download.h"
#include "novarel/mod_products.h"
#include "platform/state_reset.h"

// Nothing calls into this file; the build names this symbol to the linker
// for every program that links the library, so the registration is kept.
extern "C" const bool tarvex_novarel_core_state = platform::register_state_reset("novarel", [] {
    novarel::close_windows();
    novarel::products() = {};
    novarel::downloads() = {};
});
