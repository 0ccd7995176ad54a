#pragma once
#include "shell/main_window_layout.h"

#include <QStringView>

// The cover outline and its two marks (fold marks, or the divider between the
// two pictures) for the cover type.
namespace tarvex {

// Moves Line1 to Line6 to the outline of Mode and Case_Type and logs text
// 1007. A Mode without an outline (or a DVD full cover in an unknown case)
// leaves the lines as they are.
void arrange_mode_controls(MainWindowLayout& w, QStringView Mode, QStringView Case_Type);

}  // namespace tarvex
