#pragma once
#include <QMargins>
#include <QRect>

class QWidget;

// The log window hangs under the main window with its left edge and width,
// keeps its own height, and is minimised and restored with it. It follows the
// main window wherever that goes: moved, resized, laid out, shown again.
// Where there is no room under it on the screen it hangs above it, and where
// there is none above either it is pulled up from the screen's bottom edge.
namespace tarvex {

class frm_main;
class frm_logs;

// Where the log window's frame goes beside a main window whose frame (title
// bar and borders included) is `main_frame`, on a screen whose usable area is
// `screen` (an empty area: no limit).
QRect docked_log_frame(const QRect& main_frame, int log_height, const QRect& screen);
// The inside of a log window whose frame, `frame` wide on each side, goes
// there; the inside keeps its height `log_height`.
QRect docked_log_inside(const QRect& main_frame, int log_height, const QMargins& frame, const QRect& screen);
// The window manager's frame around a window: none while it is not framed yet.
QMargins window_frame(const QWidget& window);

// Shows the log window under the main window and gives the focus back.
void dock_log_window(frm_main& window);
// The same once the main window has painted for the first time (at start);
// placing the panels again before then waits for the same paint.
void dock_log_window_after_first_paint(frm_main& window);
// The log window when it is loaded; never creates it.
frm_logs* existing_log_window();
// The top-level window of that object or class name when it is loaded; null otherwise.
QWidget* loaded_window(const char* name);

// Follows the main window's minimising and restoring, its moves and its
// resizes with the log window.
void follow_window_state(frm_main& window);

}  // namespace tarvex
