#pragma once
#include "print/print_services.h"
#include "shell/main_buttons.h"

#include <QString>
#include <memory>

// The main window's printing: its Print button, the File menu's Open, Printer
// Config, Print Preview and Print items and the View menu's print history,
// and the main window as the print engine and the file opening see it.
namespace tarvex {

class frm_main;

// What the main window keeps beside its controls for the print engine.
struct MainWindowState {
    PrintButtonState print_button = PrintButtonState::print_cover;
    DownloadButtonState download_button = DownloadButtonState::download_cover;
    QString active_dialog;        // the dialog that is open: "Print", "History", "Nag" or ""
    bool multi_list_busy = false;  // a print run works through the multi list
    ModuleFlags panels_for;        // the flags the module panels were last applied for
};

MainWindowState& main_window_state();
// A new last row of the multi list: the title, ticked, and the row's result.
void add_multi_row(frm_main& window, const QString& title, const QString& result = {});

// Installs `window` as the main window the print engine, the print windows
// and the file opening reach, for the scope's lifetime, and makes the window
// follow the cover being edited.
class MainWindowServicesScope {
public:
    explicit MainWindowServicesScope(frm_main& window);
    // Before the main window is built (a command-line print that may end the
    // program): what would act on the window is left out, and the last status
    // waits for the window (`waiting_status`).
    MainWindowServicesScope();
    ~MainWindowServicesScope();
    QString waiting_status() const;
    MainWindowServicesScope(const MainWindowServicesScope&) = delete;
    MainWindowServicesScope& operator=(const MainWindowServicesScope&) = delete;

private:
    std::unique_ptr<MainWindowService> services_;
    MainWindowScope scope_;
};

// Connects the main window's print commands.
void connect_print_commands(frm_main& window);

}  // namespace tarvex
