/*
 * Forwards each section-menu hook to the namespace function of its name; called unqualified, the
 * members would recurse.
 */
#include "modes/section_mode_menus.h"

#include "modes/mod_mode_switch.h"
#include "modes/mod_modes.h"

namespace tarvex {

void ModesSectionMenus::uncheck_all() { tarvex::uncheck_all(); }
void ModesSectionMenus::clear_mode_menus() { tarvex::clear_mode_menus(); }
void ModesSectionMenus::apply_mode_change() { tarvex::apply_mode_change(); }

}  // namespace tarvex
