#pragma once
#include <functional>

class QWidget;

// Work that must not keep a window blank: it runs once the window has painted
// for the first time (after the paint has reached the screen), or after a
// short wait from its showing when no paint comes, as for a window that is
// never exposed. Nothing runs while the window has not shown, nor when it goes
// away first.
namespace tarvex {

// How long a shown window's work waits for a paint that does not come.
inline constexpr int no_paint_wait_ms = 1000;

void after_first_paint(QWidget& window, std::function<void()> work);

}  // namespace tarvex
