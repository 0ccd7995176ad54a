#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "online/online_services.h"
#include "options/frm_language.h"
#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "print/mod_print_command.h"
#include "print/mod_templates.h"
#include "shell/file_drop.h"
#include "shell/frm_main.h"
#include "shell/print_commands.h"

#include <QApplication>
#include <QTimer>

namespace {

// Loads what the main window needs before it is shown: log, server constants,
// cover languages, settings (which may ask for the interface language) and
// the templates.
void load_program_data() {
    tarvex::install_log_sink();
    tarvex::set_server_constants();
    tarvex::load_filtercovers();
    tarvex::load_settings();
    tarvex::apply_cover_type_classes();
    tarvex::load_templates_dat();
}

// A file named on the command line is opened; "/p " and a file also prints it.
void obey_command_line(const QStringList& arguments) {
    if (arguments.size() < 2) return;
    const tarvex::CommandLineFile file = tarvex::command_line_file(arguments.mid(1).join(' '));
    if (file.path.isEmpty()) return;
    tarvex::open_path_by_type(file.path);
    if (file.print) tarvex::print_command();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvex"));
    tarvex::LanguageChooserWindow chooser;
    const tarvex::LanguageChooserScope chooser_installed(chooser);
    load_program_data();

    tarvex::OnlineServices online;
    const tarvex::OnlineScope online_installed(online);
    tarvex::frm_main window;
    const tarvex::MainWindowServicesScope main_window_installed(window);
    tarvex::load_user_language();
    window.load_form_language();
    tarvex::connect_print_commands(window);
    tarvex::accept_file_drops(window);
    window.show();
    QTimer::singleShot(0, &window, [args = app.arguments()] { obey_command_line(args); });

    const int rc = app.exec();
    tarvex::save_log_file();
    tarvex::save_settings();
    return rc;
}
