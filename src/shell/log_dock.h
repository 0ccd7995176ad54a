#pragma once
#include <QMargins>
#include <QRect>

class QWidget;

// The log window hangs under the main window with its left edge and width,
// keeps its own height, and is minimised and restored with it.
namespace tarvex {

class frm_main;
class frm_logs;

// Where the log window goes under a main window whose frame (title bar and
// borders included) is `main_frame`.
QRect docked_log_frame(const QRect& main_frame, int log_height);
// The inside of a log window whose frame, `frame` wide on each side, hangs
// there; the inside keeps its height `log_height`.
QRect docked_log_inside(const QRect& main_frame, int log_height, const QMargins& frame);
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

// Follows the main window's minimising and restoring with the log window.
void follow_window_state(frm_main& window);

}  // namespace tarvex
