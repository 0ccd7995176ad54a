#pragma once
#include "platform/print_surface.h"

#include <QString>

// The caption of a text cover, written twice on the drawing box: turned to read
// downward, and level.
namespace tarvex {

// Face of the caption; a heavy sans-serif face stands in where it is missing.
inline constexpr const char* caption_face = "Arial Black";

// Twips per pixel of the primary screen (15 at 96 dpi).
double screen_twips_per_pixel();

// Clears what was drawn on `picX` before (its picture stays), then writes the
// caption turned by 270 degrees centred on y 2900 from x 4525, and level centred
// on x 6500 at y 2200, 200 units per character, 18 points high on the screen.
void print_rotated_text(platform::PrintSurface& picX, const QString& caption, double twips_per_pixel);
void print_rotated_text(platform::PrintSurface& picX, const QString& caption);

}  // namespace tarvex
