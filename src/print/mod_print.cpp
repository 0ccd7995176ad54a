#include "common/mod_fileio.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "print/mod_cover.h"
#include "print/mod_print.h"
#include "print/mod_printer_setup.h"
#include "print/picture_sources.h"
#include "print/print_services.h"
#include "print/program_layout_services.h"
#include "print/qprinter_surface.h"

#include <utility>

namespace tarvex {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The log line of a cover that did not reach the printer, with the reason.
void log_not_printed(const QString& reason) {
    add_log(get_text(1068) + QStringLiteral(" \"") + cover_state().cover_title + QStringLiteral("\" ") +
                get_text(1064).toLower() + QStringLiteral(": ") + reason,
            1);
}

PrintOutcome report_error(const PrintError& e) {
    if (platform::PrintSurface* printer = printer_state().Printer.get()) printer->KillDoc();
    const QString reason = QString::number(e.number) + e.description;
    log_not_printed(reason);
    platform::dialogs().message_box(reason + crlf + get_text(1109));
    return PrintOutcome::error;
}

// Why a page the layout did not fill is not printed, as the user is told it.
QString not_drawn_reason(LayoutOutcome outcome, const QString& mode) {
    switch (outcome) {
    case LayoutOutcome::failed:
        return QStringLiteral("The template for %1 has a value that is not a number, or a width or height of 0 or "
                              "less. Correct it in the template editor.")
            .arg(mode);
    case LayoutOutcome::no_routine: return QStringLiteral("%1 has no layout to print.").arg(mode);
    default: return QStringLiteral("Nothing was drawn on the page.");
    }
}

// A multi run goes on with the next cover, whatever became of this one.
void empty_for_next_cover() {
    if (!program_settings().multi_print_on) return;
    online_services().set_downloaded_parts(0);
    empty_cover_pictures();
}

// Drops the page of a layout that did not draw; nothing of it is recorded.
// Unless the user declined the template, the status line says the cover was
// not printed: it must not still tell of an earlier print.
// Unless the user declined or was told already (paper too small), a message
// says why: an empty page must not pass for a print that merely went missing.
PrintOutcome discard_page(platform::PrintSurface& printer, LayoutOutcome outcome, const QString& mode) {
    printer.KillDoc();
    const bool declined = std::exchange(layout_state().template_refused, false);
    if (outcome == LayoutOutcome::no_routine) add_log(get_text(layout_failed_text) + QStringLiteral(":  ") + mode, 2);
    if (!declined) main_window().set_status(get_text(1109));
    if (!declined && outcome != LayoutOutcome::paper_too_small)
        platform::dialogs().message_box(get_text(1109) + crlf + not_drawn_reason(outcome, mode));
    empty_for_next_cover();
    return PrintOutcome::not_drawn;
}

// Deletes the downloaded pictures only when they are the ones just printed.
bool delete_printed_download(const QString& path_1, const QString& path_2) {
    const QStringList fetched = online_services().downloaded_files();
    if (fetched.isEmpty() || (!fetched.contains(path_1) && !fetched.contains(path_2))) return false;
    bool deleted = false;
    for (const QString& file : fetched) deleted = common::delete_file(file) || deleted;
    return deleted;
}

QString status_after_print(const QString& path_1, const QString& path_2) {
    const bool deleted = program_settings().Delete_Covers && delete_printed_download(path_1, path_2);
    QString status = get_text(deleted ? 1106 : 1108);
    const QString pdf = printer_state().output_file;
    if (!pdf.isEmpty()) status += QStringLiteral(": ") + pdf;
    return status;
}

}  // namespace

bool has_picture_to_print(const QString& mode, const CoverPictures& p) {
    const cover_type_info* type = find_cover_type(mode);
    switch (type ? type->prints : printed_pictures::any) {
    // The text cover prints the drawing of its caption box, whatever else is loaded.
    case printed_pictures::drawing: return !p.picX.isNull();
    case printed_pictures::full: return !p.img_full.isNull();
    case printed_pictures::parts: return !p.img_left.isNull() || !p.img_right.isNull();
    case printed_pictures::any: break;
    }
    return !p.img_full.isNull() || !p.img_left.isNull() || !p.img_right.isNull();
}

QString printed_history_path() {
    return platform::paths::program_dir() + QLatin1Char('/') + QLatin1String(platform::names::printed_file);
}

bool append_printed_history(const QString& title) {
    QString line = title;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return common::append_text_file(line, printed_history_path());
}

PrintOutcome print_cover() {
    layout_state().template_refused = false;
    online_services().set_downloaded_parts(0);
    if (const auto error = prepare_printer()) return report_error(*error);
    print_windows().unload_print_window();

    const ProgramSettings& s = program_settings();
    const CoverPictures& pictures = cover_state().pictures;
    if (!has_picture_to_print(s.Mode, pictures)) {
        platform::dialogs().message_box(get_text(1116));
        add_log(get_text(1105), 2);
        return PrintOutcome::nothing_to_print;
    }

    platform::PrintSurface& printer = *printer_state().Printer;
    ProgramLayoutServices services;
    // Shown pictures may be read reduced; the page gets them whole, or sized
    // only where the file's own bytes may go to the page (a printer page reads
    // them when it paints them).
    const bool reads_when_painting = dynamic_cast<QPrinterSurface*>(&printer) != nullptr;
    const CoverPictures whole = reads_when_painting ? print_pictures(pictures) : full_pictures(pictures);
    const LayoutJob job{printer, services, whole, s.Mode, s.Case_Type};
    const LayoutOutcome outcome = run_layout(job);
    if (outcome != LayoutOutcome::drawn) return discard_page(printer, outcome, s.Mode);
    const cover_type_info* type = find_cover_type(s.Mode);
    if (!type || type->cuts != cut_rule::none) {
        draw_cut_lines(job);
        draw_fold_lines(job);
    }
    if (!printer.job_open()) {  // nothing at all was drawn: an empty sheet is no print
        add_log(get_text(1105), 2);
        return discard_page(printer, outcome, s.Mode);
    }
    // The printer makes at least one copy, but a set-up of no copies counts none.
    const int copies = s.Print_Copies > 0 ? printer.Copies() : 0;
    const CoverState& cover = cover_state();
    printer.setJobName(cover.cover_title);
    if (!printer.EndDoc()) return report_error({error_printer, printer.error_text()});

    main_window().set_status(status_after_print(cover.picture_path_1, cover.picture_path_2));
    append_printed_history(cover.cover_title);
    for (int n = 1; n <= copies; ++n) online_services().record_stat(QStringLiteral("sent_to_printer"));
    empty_for_next_cover();
    return PrintOutcome::printed;
}

}  // namespace tarvex
