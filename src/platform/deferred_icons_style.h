#pragma once

// The application style with the icons of the menu bar's and tool bars'
// overflow buttons read when such a button first paints. Every menu bar makes
// that button at once, and reading its icon file makes Qt ask every image
// plugin it has whether it knows the file: a start would load them all for a
// button that is rarely shown.
namespace platform {

// Call once after the application object exists and before any window.
void defer_overflow_button_icons();

}  // namespace platform
