#pragma once
#include "modes/mod_modes.h"
#include "modes/section_mode_menus.h"
#include "options/options_windows.h"
#include "startup_world.h"

namespace startup_testing {

// A start with the program's own cover modes, section menus and Options window.
class RealServicesWorld : public StartupWorld {
protected:
    tarvex::CoverModesService modes;
    tarvex::CoverModesScope real_modes{modes};
    tarvex::ModesSectionMenus section_menus;
    tarvex::SectionModeMenusScope real_section_menus{section_menus};
    tarvex::OptionsWindowsService options;
    tarvex::OptionsWindowsScope real_options{options};
};

}  // namespace startup_testing
