#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

// Where a window was left: its Top and Left in twips, stored as text under
// the user's program key (names such as "frm_search_top"). A value that is
// missing, not a number or below 0 counts as 0, and a place that would leave
// the window out of reach is moved onto a screen.
namespace tarvex {

// Where a restore put a window, in pixels and in twips.
struct WindowPlace {
    QPoint pixels;
    double top = 0;
    double left = 0;
};

// Moves the window to its stored place. The twips returned are the stored
// ones unless the window had to be moved onto a screen.
WindowPlace restore_window_place(QWidget& window, const char* top_name, const char* left_name);
// Stores the window's place. With `restored`, a window that is still where
// the restore put it keeps the exact twips it was read with (pixels alone
// would round them to 15-twip steps).
void save_window_place(const QWidget& window, const char* top_name, const char* left_name,
                       const WindowPlace* restored = nullptr);

// One stored coordinate in twips, from 0 to the 32-bit maximum.
double stored_window_coordinate(const char* name);

// Where a window of `frame` (pixels) goes so that it stays reachable: kept
// when its title band shows on one of `screens`, else moved inside the first.
QPoint keep_on_screen(const QRect& frame, const QList<QRect>& screens);

}  // namespace tarvex
