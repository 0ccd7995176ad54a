#include "foundation/mod_log.h"
#include "modes/mod_modes.h"
#include "modes/section_mode_menus.h"
#include "online/online_services.h"
#include "options/frm_language.h"
#include "options/mod_shell.h"
#include "options/needed_window_service.h"
#include "options/options_windows.h"
#include "platform/deferred_icons_style.h"
#include "shell/cover_list_download.h"
#include "shell/mod_main.h"
#include "shell/mod_update_check.h"
#include "shell/shell_services.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The upload connection lives with the online services.
class OnlineUploadConnection final : public tarvex::UploadConnection {
public:
    explicit OnlineUploadConnection(tarvex::OnlineServices& online) : online_(online) {}
    void close_connection() override { online_.ftp().CloseConnection(); }

private:
    tarvex::OnlineServices& online_;
};

// The end of the user's session asks the program to terminate; it closes the
// main window as the close box does, so the run is saved.
int signal_pipe[2] = {-1, -1};

void on_terminate_signal(int signal_number) {
    const char byte = char(signal_number);
    [[maybe_unused]] const ssize_t n = ::write(signal_pipe[1], &byte, 1);
}

void close_on_terminate_signal(QObject* context) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_pipe) != 0) return;
    auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] {
        char byte = 0;
        if (::read(signal_pipe[0], &byte, 1) != 1) return;
        if (!tarvex::main_form_loaded()) {
            // Still starting, perhaps inside a first-start dialog: no run to
            // save yet, and no window whose closing would end the program.
            ::signal(byte, SIG_DFL);
            ::raise(byte);
        }
        tarvex::force_unload();
    });
    struct sigaction action {};
    action.sa_handler = on_terminate_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvex"));
    // The program ends when the main window unloads, not when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::defer_overflow_button_icons();
    tarvex::install_log_sink();

    tarvex::LanguageChooserWindow chooser;
    const tarvex::LanguageChooserScope chooser_installed(chooser);
    tarvex::OptionsWindowsService options_windows;
    const tarvex::OptionsWindowsScope options_installed(options_windows);
    tarvex::mod_shell::ShellAssociations associations;
    const tarvex::FileAssociationsScope associations_installed(associations);
    tarvex::OnlineServices online;
    const tarvex::OnlineScope online_installed(online);
    const tarvex::OnlineCommandsScope online_commands_installed(online);
    OnlineUploadConnection upload(online);
    const tarvex::UploadConnectionScope upload_installed(upload);
    tarvex::CoverModesService modes;
    const tarvex::CoverModesScope modes_installed(modes);
    tarvex::ModesSectionMenus section_menus;
    const tarvex::SectionModeMenusScope section_menus_installed(section_menus);
    tarvex::CoverListService cover_list;
    const tarvex::CoverListAgeScope cover_list_installed(cover_list);
    const tarvex::TransferHandOnScope transfer_hand_on_installed(online.downloads());
    tarvex::CoversNeededService covers_needed(online.downloads());
    const tarvex::CoversNeededScope covers_needed_installed(covers_needed);
    tarvex::UpdateCheckService update_check;
    const tarvex::UpdateCheckScope update_check_installed(update_check);
    close_on_terminate_signal(&app);

    tarvex::Main(QApplication::arguments().mid(1));
    int rc = 0;
    if (tarvex::main_form_loaded()) rc = app.exec();
    // The window and the instance lock go while the application still exists.
    tarvex::reset_main_state();
    return rc;
}
