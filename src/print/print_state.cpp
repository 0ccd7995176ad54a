// The print engine's program-wide state, put back as a fresh program starts:
// the cover being edited with its queue, the layouts, the templates, the file
// opening and the printer with any job left open.
#include "platform/state_reset.h"
#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "print/mod_print_layout.h"
#include "print/mod_printer_setup.h"
#include "print/mod_templates.h"
#include "print/module_flags.h"
#include "print/picture_sources.h"

// Nothing calls into this file; the build names this symbol to the linker
// for every program that links the library, so the registration is kept.
extern "C" const bool tarvex_print_state = platform::register_state_reset("print", [] {
    tarvex::reset_cover();
    tarvex::layout_state() = {};
    tarvex::template_state() = {};
    tarvex::reset_loadsave();
    tarvex::reset_printer_state();
    tarvex::forget_picture_sources();
    tarvex::module_state() = {};
});
