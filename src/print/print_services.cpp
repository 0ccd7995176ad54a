#include "print/print_services.h"
#include "print/frm_print.h"

namespace tarvex {

int print_button_text(PrintButtonState state) {
    switch (state) {
    case PrintButtonState::print_cover: return 1012;
    case PrintButtonState::print_all: return 1008;
    case PrintButtonState::upload_all: return 1010;
    case PrintButtonState::reset: return 1044;
    }
    return 1012;
}

namespace {

void missing(const char* service, const char* call) { platform::report_missing_service(service, call); }

constexpr const char* main_name = "main window";
constexpr const char* online_name = "online service";

// Stands in while no main window is installed: every call is reported.
class MissingMainWindow final : public MainWindowService {
public:
    void set_status(const QString&) override { missing(main_name, "set_status"); }
    PrintButtonState print_button() override {
        missing(main_name, "print_button");
        return PrintButtonState::print_cover;
    }
    void set_print_button(PrintButtonState) override { missing(main_name, "set_print_button"); }
    int multi_list_count() override {
        missing(main_name, "multi_list_count");
        return 0;
    }
    void add_multi_item(const QString&) override { missing(main_name, "add_multi_item"); }
    void set_multi_progress_max(int) override { missing(main_name, "set_multi_progress_max"); }
    bool multi_print_checked() override {
        missing(main_name, "multi_print_checked");
        return false;
    }
    bool multi_print_available() override {
        missing(main_name, "multi_print_available");
        return true;
    }
    bool multi_list_busy() override {
        missing(main_name, "multi_list_busy");
        return false;
    }
    void apply_module_flags(const ModuleFlags&) override { missing(main_name, "apply_module_flags"); }
    void follow_module_flags() override { missing(main_name, "follow_module_flags"); }
    void set_active_dialog(const QString&) override { missing(main_name, "set_active_dialog"); }
    void focus_main() override { missing(main_name, "focus_main"); }
    void apply_skin(QWidget*) override { missing(main_name, "apply_skin"); }
};

class MissingOnline final : public OnlineService {
public:
    void record_stat(const QString&) override { missing(online_name, "record_stat"); }
    void print_loaded_file() override { missing(online_name, "print_loaded_file"); }
    void run_multi_list() override { missing(online_name, "run_multi_list"); }
    void stop_multi_run() override { missing(online_name, "stop_multi_run"); }
    void stop_cover_downloads() override {}  // nothing downloads without them
    void upload_covers_ftp() override { missing(online_name, "upload_covers_ftp"); }
    void sync_queue_with_list() override { missing(online_name, "sync_queue_with_list"); }
    bool establish_connection() override {
        missing(online_name, "establish_connection");
        return false;
    }
    QString download_target() override {
        missing(online_name, "download_target");
        return {};
    }
    void set_downloaded_parts(int) override { missing(online_name, "set_downloaded_parts"); }
};

// The print engine's own windows.
class ProgramPrintWindows final : public PrintWindowService {
public:
    void unload_print_window() override { ensure_print_window_unloaded(); }
    void show_print_window() override { tarvex::show_print_window(); }
    bool print_window_visible() override { return tarvex::print_window_visible(); }
    void hide_print_window() override { tarvex::hide_print_window(); }
};

template <class Interface, class Fallback>
Interface& installed_or(Fallback& fallback) {
    Interface* installed = platform::installed_service<Interface>();
    return installed ? *installed : fallback;
}

}  // namespace

MainWindowService& main_window() {
    static MissingMainWindow fallback;
    return installed_or<MainWindowService>(fallback);
}

OnlineService& online_services() {
    static MissingOnline fallback;
    return installed_or<OnlineService>(fallback);
}

PrintWindowService& print_windows() {
    static ProgramPrintWindows windows;
    return installed_or<PrintWindowService>(windows);
}

}  // namespace tarvex
