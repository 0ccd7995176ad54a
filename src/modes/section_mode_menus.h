#pragma once
#include "shell/download_sections.h"

// The cover modes' part in choosing a download section.
namespace tarvex {

class ModesSectionMenus final : public SectionModeMenus {
public:
    void uncheck_all() override;
    void clear_mode_menus() override;
    void apply_mode_change() override;
};

}  // namespace tarvex
