// The template editor's program-wide state, put back as a fresh program starts.
#include "platform/state_reset.h"
#include "template_editor/mod_tmpbuilder.h"

// Nothing calls into this file; the build names this symbol to the linker
// for every program that links the library, so the registration is kept.
extern "C" const bool tarvex_template_editor_state =
    platform::register_state_reset("template_editor", [] { tarvex::reset_template_editor(); });
