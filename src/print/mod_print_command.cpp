#include "print/mod_print_command.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "print/mod_cover_queue.h"
#include "print/mod_print.h"
#include "print/mod_printer_setup.h"
#include "print/mod_cover.h"
#include "print/print_services.h"

namespace tarvex {

namespace {

// The state the module switches give the button when no run is going on.
PrintButtonState idle_button_state() {
    const ModuleFlags modules = module_flags();
    if (modules.multi_upload_on) return PrintButtonState::upload_all;
    if (modules.multi_print_on) return PrintButtonState::print_all;
    return PrintButtonState::print_cover;
}

void upload_queue(MainWindowService& host) {
    CoverQueueState& uploads = cover_queue_of(QueueUse::upload_files);
    host.set_multi_progress_max(uploads.count);
    if (uploads.count > 0) uploads.index = 0;
    host.set_status(QStringLiteral("Please Wait Attempting to Connecto to Orlenda Upload Server"));
    if (!online_services().establish_connection()) {
        host.set_status(QStringLiteral("Failed to Connecto to Orlenda Upload Server"));
        add_log(QStringLiteral("Failed to Connect to FTP Server"), 1);
        return;
    }
    online_services().upload_covers_ftp();
}

QString print_all_question() {
    const bool downloads = program_settings().download_module_on;
    const QString crlf = QStringLiteral("\r\n");
    const int rows = cover_queue_of(downloads ? QueueUse::print_downloads : QueueUse::print_files).count;
    QString q = get_text(downloads ? 1098 : 1102) + QLatin1Char(' ') + QString::number(rows) +
                QLatin1Char(' ') + get_text(1060) + crlf + get_text(1099) + crlf;
    if (downloads) q += get_text(1100) + crlf;
    return q + crlf + get_text(1101);
}

void print_all(MainWindowService& host) {
    if (platform::dialogs().message_box(print_all_question(), platform::Buttons::ok_cancel) != platform::Answer::ok)
        return;
    host.set_print_button(PrintButtonState::reset);
    if (program_settings().download_module_on) online_services().run_multi_list();
    else online_services().print_loaded_file();
}

}  // namespace

bool print_command() {
    MainWindowService& host = main_window();
    switch (host.print_button()) {
    case PrintButtonState::reset:
        online_services().stop_multi_run();
        clear_current_cover();
        host.set_print_button(idle_button_state());
        return false;
    case PrintButtonState::upload_all:
        upload_queue(host);
        return false;
    case PrintButtonState::print_cover:
    case PrintButtonState::print_all:
        if (!apply_saved_paper()) {
            print_windows().show_print_window();
            return false;
        }
        return print_queue();
    }
    return false;
}

bool print_queue() {
    MainWindowService& host = main_window();
    switch (host.print_button()) {
    case PrintButtonState::print_all:
        print_all(host);
        return false;
    case PrintButtonState::print_cover:
        // Only a cover that reached the printer is logged as printed.
        if (print_cover() != PrintOutcome::printed) return false;
        add_log(get_text(1068) + QStringLiteral(" \"") + cover_state().cover_title + QStringLiteral("\" ") +
                    get_text(1031).toLower(),
                1);
        return true;
    case PrintButtonState::upload_all:
    case PrintButtonState::reset:
        return false;
    }
    return false;
}

}  // namespace tarvex
