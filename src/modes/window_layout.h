#pragma once
#include "shell/main_window_layout.h"
#include "shell/print_commands.h"

#include <QStringView>

// The main window laid out for the cover type: window size, picture sizes,
// the buttons below the cover and the entries that only some cover types
// offer, then the cover outline.
namespace tarvex {

// The fourteen per-type layouts. Each runs the same sequence with its own numbers.
void window_layout_dvd_split_back(MainWindowLayout& w, ModuleFlags& f);
void window_layout_dvd_split_front(MainWindowLayout& w, ModuleFlags& f);
void window_layout_dvd_full(MainWindowLayout& w, ModuleFlags& f);
void window_layout_case_logic(MainWindowLayout& w, ModuleFlags& f);
void window_layout_vhs_full(MainWindowLayout& w, ModuleFlags& f);
void window_layout_zip_case(MainWindowLayout& w, ModuleFlags& f);
void window_layout_minidisc_case(MainWindowLayout& w, ModuleFlags& f);
void window_layout_dvd_4_5_disc(MainWindowLayout& w, ModuleFlags& f);
void window_layout_dvd_6_7_disc(MainWindowLayout& w, ModuleFlags& f);
void window_layout_dvd_3_disc(MainWindowLayout& w, ModuleFlags& f);
void window_layout_disc_label(MainWindowLayout& w, ModuleFlags& f);
void window_layout_jewel_case(MainWindowLayout& w, ModuleFlags& f);
void window_layout_dvd_text(MainWindowLayout& w, ModuleFlags& f);
void window_layout_dvd_inlay(MainWindowLayout& w, ModuleFlags& f);

using window_layout_procedure = void (*)(MainWindowLayout&, ModuleFlags&);
// The layout of a Mode (and, for a DVD full cover, its Case_Type); null for a
// Mode without one ("Mini-Disc Label", an unknown text).
window_layout_procedure choose_window_layout(QStringView Mode, QStringView Case_Type);

// The per-type layout, then the outline. Returns whether the layout turned
// the download module off.
bool set_mode_layout(MainWindowLayout& w, ModuleFlags& f, QStringView Mode, QStringView Case_Type);

// The same on the main window with the program's settings; a layout that
// turns the download module off also unchecks the download sections, so the
// menu does not show a module that is off.
void set_mode_layout();

}  // namespace tarvex
