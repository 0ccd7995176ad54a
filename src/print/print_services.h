#pragma once
#include "platform/service.h"
#include "print/module_flags.h"

#include <QString>
#include <QStringList>

class QWidget;

// What the print engine needs of the windows and services above it, one
// interface per owner: the main window (its status line, Print button, multi
// list, skin and focus), the online services (statistics, queue runs, the
// upload connection, the last download) and the print windows. The owners
// install them at start-up with platform::ServiceScope; a call that reaches an
// interface nobody installed is reported, never answered in silence.
namespace tarvex {

// What the next press of the main window's Print button does. The caption is
// derived from the state, never compared with it.
enum class PrintButtonState {
    print_cover,  // print the cover being edited
    print_all,    // print every cover of the multi list
    upload_all,   // upload the covers of the multi list
    reset,        // a multi run has ended: reset the window and the caption
};

// Interface text number of the button's caption in a state.
int print_button_text(PrintButtonState state);

class MainWindowService {
public:
    virtual ~MainWindowService() = default;
    virtual void set_status(const QString& text) = 0;  // lbl_status
    virtual PrintButtonState print_button() = 0;       // cmd_print
    // Sets the state, the caption that goes with it, and redraws the button.
    virtual void set_print_button(PrintButtonState state) = 0;
    virtual int multi_list_count() = 0;  // items of lst_multi
    virtual void add_multi_item(const QString& title) = 0;  // a new last item of lst_multi
    virtual void set_multi_progress_max(int value) = 0;
    virtual bool multi_print_checked() = 0;  // mnu_multiprint's check mark
    // False when the cover type's layout offers no multi-print module (its
    // entry is unavailable): a print list would have nowhere to show.
    virtual bool multi_print_available() = 0;
    // True while a print run works through the multi list; its own log
    // reports a picture that failed.
    virtual bool multi_list_busy() = 0;
    // Modules switched on or off from outside the menus (an opened print
    // list): the flags are kept and the window takes the modules' panels and
    // its size.
    virtual void apply_module_flags(const ModuleFlags& flags) = 0;
    // The same when the window's panels are not those of the module flags
    // (an opened file switched a module off).
    virtual void follow_module_flags() = 0;
    virtual void set_active_dialog(const QString& name) = 0;
    virtual void focus_main() = 0;
    // Applies the current skin to a window; the outcome is not checked.
    virtual void apply_skin(QWidget* window) = 0;
};

class OnlineService {
public:
    virtual ~OnlineService() = default;
    virtual void record_stat(const QString& event) = 0;
    virtual void print_loaded_file() = 0;
    virtual void run_multi_list() = 0;
    // The Print button's Reset while a run works through the multi list: the
    // cover on its way is dropped and nothing more of the run prints.
    virtual void stop_multi_run() = 0;
    // The user chose another cover type or download section: a run ends and a
    // cover on its way is dropped, since it would land in the new one.
    virtual void stop_cover_downloads() = 0;
    virtual void upload_covers_ftp() = 0;
    // Puts the queue into the order of the multi list.
    virtual void sync_queue_with_list() = 0;
    // Opens the FTP connection to the cover-upload server; false when it failed.
    virtual bool establish_connection() = 0;
    // The target file of the last download; empty when nothing was downloaded.
    virtual QString download_target() = 0;
    // Every file fetched for the cover being edited (a jewel case has two).
    virtual QStringList downloaded_files() {
        const QString target = download_target();
        return target.isEmpty() ? QStringList() : QStringList{target};
    }
    virtual void set_downloaded_parts(int parts) = 0;
};

class PrintWindowService {
public:
    virtual ~PrintWindowService() = default;
    virtual void unload_print_window() = 0;  // when it is loaded
    virtual void show_print_window() = 0;    // skinned, modeless, with the focus
    virtual bool print_window_visible() = 0;
    virtual void hide_print_window() = 0;
};

// The installed services. The print windows default to the real ones.
MainWindowService& main_window();
OnlineService& online_services();
PrintWindowService& print_windows();

using MainWindowScope = platform::ServiceScope<MainWindowService>;
using OnlineScope = platform::ServiceScope<OnlineService>;
using PrintWindowScope = platform::ServiceScope<PrintWindowService>;

}  // namespace tarvex
