#pragma once
#include "modes/window_layout.h"
#include "print/print_services.h"
#include "shell/main_buttons.h"

#include <QString>
#include <optional>

// The work panels of the three modules (multi-print, download, multi-upload):
// which of their controls show, the captions of the two main buttons, the
// module check marks, where the panels stand for the cover type, and the
// window caption that names the modules.
namespace tarvex {

// A: multi-upload, B: multi-print with download, C: multi-print, D: download,
// E: no module; none: a combination the menus never make (left as it is).
enum class panel_case { A, B, C, D, E, none };
panel_case choose_panel_case(const ModuleFlags& f);

// What the panels ask of the window beyond the layout.
struct PanelOutcome {
    panel_case chosen = panel_case::none;
    std::optional<PrintButtonState> print_button;
    std::optional<DownloadButtonState> download_button;
    bool refresh_cover_list = false;
    bool empty_count = false;
    std::optional<QString> mode_label;
};

PanelOutcome apply_module_panels(MainWindowLayout& w, const ModuleFlags& f, QStringView Mode, QStringView Case_Type);
// Moves the panels to the cover type, fits the window height to them while a
// module is on and puts the button row onto the status bar; the log entry's
// check mark follows Logging.
void place_module_panels(MainWindowLayout& w, const ModuleFlags& f, QStringView Mode, bool Logging);
// Program title, version and the module text picked by the Multi-Print check
// mark and the download module.
QString window_caption(const QString& title, const QString& version, bool multiprint_checked,
                       bool download_module_on);

// The same on the main window with the program's settings.
void apply_module_panels();
void place_module_panels();
void set_window_caption();

}  // namespace tarvex
