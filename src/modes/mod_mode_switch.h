#pragma once

// Bringing the main window to the current cover mode: the pictures it holds
// carried over to the new cover type (or emptied where they do not fit), the
// controls of the type shown, the pictures arranged.
namespace tarvex {

// The one road from a mode or module change to the window: switch_mode, the
// layout of the cover type, the module panels, apply_mode_images.
void apply_settings();
// After a menu set the mode: apply_settings, then (once started) a log line
// naming the Mode and the Case_Type.
void apply_mode_change();
// Carries the pictures of applied_mode over to Mode; an unknown Mode becomes a
// DVD full cover in a 1 or 2 disc case. Only apply_settings calls it.
void switch_mode();

}  // namespace tarvex
