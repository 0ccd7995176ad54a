#pragma once

class QWidget;

// Where a dialog was left: its Top and Left in twips, stored as text under
// the user's program key (names such as "frm_search_top"). A value that is
// missing or not a number counts as 0, and a place that would leave the
// window out of reach is moved onto a screen.
namespace tarvex {

void restore_window_place(QWidget& window, const char* top_name, const char* left_name);
void save_window_place(const QWidget& window, const char* top_name, const char* left_name);

}  // namespace tarvex
