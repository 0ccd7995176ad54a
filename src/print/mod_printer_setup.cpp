#include "print/mod_printer_setup.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "platform/numeric.h"
#include "print/cups_questions.h"
#include "print/frm_nag.h"
#include "print/mod_print_layout.h"
#include "print/mod_cover.h"

#include <algorithm>

namespace tarvex {

namespace {

const QString line_break = QStringLiteral("\r\n");

void show_settings_error(const PrintError& e) {
    const QString message =
        e.number == error_invalid_property
            ? get_text(1094) + line_break + get_text(1095)
            : get_text(1096) + line_break + get_text(1097) + line_break + QStringLiteral("Error.Num:  ") +
                  QString::number(e.number) + line_break + QStringLiteral("Err.Description:  ") + e.description;
    platform::dialogs().message_box(message);
}

std::optional<PrintError> copies_from_text(const QString& copies, int16_t& out) {
    const auto number = platform::parse_number(copies);
    if (!number) return PrintError{error_type_mismatch, QStringLiteral("Type mismatch")};
    const auto whole = platform::to_int16(*number);
    if (!whole) return PrintError{6, QStringLiteral("Overflow")};
    if (*whole < min_copies || *whole > max_copies)
        return PrintError{error_invalid_property, QStringLiteral("Invalid property value")};
    out = *whole;
    return std::nullopt;
}

}  // namespace

int16_t paper_code_for_name(const QString& name) {
    static const std::pair<const char*, int16_t> table[] = {
        {"8 1/2 x 11", 1}, {"A3, 297 x 420 mm", 8}, {"A4, 210 x 297 mm", 9},
        {"A5, 148 x 210 mm", 11}, {"11 x 17", 17},
    };
    for (const auto& [paper, code] : table)
        if (name == QLatin1String(paper)) return code;
    return 5;
}

QString print_quality_value(const QString& name) {
    static const std::pair<const char*, const char*> table[] = {
        {"Medium Resolution", "-3"}, {"High Resolution", "-4"}, {"300dpi", "300"},
        {"600dpi", "600"}, {"1200dpi", "1200"}, {"2400dpi", "2400"},
    };
    for (const auto& [quality, value] : table)
        if (name == QLatin1String(quality)) return QString::fromLatin1(value);
    return QStringLiteral("-4");
}

QString& remembered_template_setting(template_type family) {
    ProgramSettings& s = program_settings();
    switch (family) {
    case template_type::Disc: return s.Disc_Template;
    case template_type::DVD: return s.DVD_Template;
    case template_type::Inlay: return s.Inlay_Template;
    case template_type::Jewel: return s.Jewel_Template;
    case template_type::MiniDisc_Jewel: return s.MiniDisc_Jewel_Template;
    case template_type::VHS: return s.VHS_Template;
    case template_type::ZipDisc: return s.ZipDisc_Template;
    }
    return s.DVD_Template;
}

QString& remembered_paper_setting(template_type family) {
    ProgramSettings& s = program_settings();
    switch (family) {
    case template_type::Disc: return s.Disc_Paper;
    case template_type::DVD: return s.DVD_Paper;
    case template_type::Inlay: return s.Inlay_Paper;
    case template_type::Jewel: return s.Jewel_Paper;
    case template_type::MiniDisc_Jewel: return s.MiniDisc_Jewel_Paper;
    case template_type::VHS: return s.VHS_Paper;
    case template_type::ZipDisc: return s.ZipDisc_Paper;
    }
    return s.DVD_Paper;
}

bool apply_printer_settings(const PrintWindowChoices& choices) {
    ProgramSettings& s = program_settings();
    if (!choices.selected_printers.isEmpty()) s.Selected_Printer = choices.selected_printers.last();
    s.paper_code = paper_code_for_name(choices.paper);
    s.Quality = print_quality_value(choices.quality);
    if (const auto family = family_of_cover_type(s.Mode)) {
        remembered_template_setting(*family) = choices.template_name;
        remembered_paper_setting(*family) = choices.paper;
    }
    int16_t copies = 0;
    if (const auto error = copies_from_text(choices.copies, copies)) {
        show_settings_error(*error);
        return false;
    }
    s.Print_Copies = copies;
    return true;
}

void apply_paper_size(const QString& name) {
    ProgramSettings& s = program_settings();
    s.paper_code = paper_code_for_name(name);
    const cover_type_info* type = find_cover_type(s.Mode);
    if (type && type->type == cover_type::dvd_full && s.paper_code == 1 && !s.No_8x11_Nag &&
        !layout_state().preview_mode)
        show_paper_warning();
}

bool apply_saved_paper() {
    ProgramSettings& s = program_settings();
    if (const auto family = family_of_cover_type(s.Mode)) {
        const QString paper = remembered_paper_setting(*family);
        if (remembered_template_setting(*family).isEmpty() || paper.isEmpty()) s.Save_Printer = false;
        apply_paper_size(paper);
    }
    return s.Save_Printer;
}

int16_t printer_paper_index(int16_t paper_code) {
    switch (paper_code) {
    case 11: return 0;
    case 1: return 1;
    case 9: return 2;
    default: return 3;
    }
}

PrinterState& printer_state() {
    static PrinterState state;
    return state;
}

void reset_printer_state() {
    PrinterState& p = printer_state();
    if (p.Printer && p.Printer->job_open()) p.Printer->KillDoc();
    p = PrinterState{};
}

printer_choice select_printer_by_name() {
    const QString& wanted = program_settings().Selected_Printer;
    const std::optional<bool> known = printers().has_printer(wanted);
    if (!known) return printer_choice::no_answer;
    if (*known) {
        printer_state().current_printer = wanted;
        return printer_choice::chosen;
    }
    const PrinterList list = printers().printer_list();
    if (!list.answered) return printer_choice::no_answer;
    if (list.names.isEmpty()) return printer_choice::no_printer;
    printer_state().current_printer = list.names.first();
    return printer_choice::chosen;
}

namespace {

std::optional<PrintError> refused(const platform::PrintSurface& printer) {
    return PrintError{error_invalid_property, printer.error_text()};
}

}  // namespace

std::optional<PrintError> prepare_printer() {
    switch (select_printer_by_name()) {
    case printer_choice::chosen: break;
    case printer_choice::no_printer:
        return PrintError{error_no_printer, QStringLiteral("No printer is installed, not even \"Print to PDF\".")};
    case printer_choice::no_answer:
        return PrintError{error_printer, cups_no_answer_text() + QStringLiteral(" The printer %1 was not used.")
                                                                    .arg(program_settings().Selected_Printer)};
    }
    PrinterState& p = printer_state();
    if (p.Printer && p.Printer->job_open()) p.Printer->KillDoc();
    OpenedPrinter opened = printers().open_printer(p.current_printer, cover_state().cover_title);
    p.Printer = std::move(opened.surface);
    p.output_file = opened.output_file;
    if (!p.Printer) {
        const QString why = opened.error.isEmpty() ? QStringLiteral("The printer %1 cannot be opened.").arg(p.current_printer)
                                                   : opened.error;
        return PrintError{error_printer, why};
    }

    const ProgramSettings& s = program_settings();
    platform::PrintSurface& printer = *p.Printer;
    // Colours and fill of an earlier cover never carry over to this one.
    printer.reset_drawing_state();
    const cover_type_info* type = find_cover_type(s.Mode);
    if (!printer.setOrientation(type ? type->orientation : platform::PageOrientation::landscape))
        return refused(printer);
    printer.setDrawWidth(5);
    const int paper = s.paper_code == 17 && printer.DeviceName() == QLatin1String("Acrobat Distiller") ? 3 : s.paper_code;
    if (!printer.setPaperSize(paper)) return refused(printer);
    const auto quality = platform::parse_int32(s.Quality);
    if (!quality) return PrintError{error_type_mismatch, QStringLiteral("Type mismatch")};
    if (!printer.setPrintQuality(*quality)) return refused(printer);
    // A copy count from an edited settings file must not reach the printer unchecked.
    const int copies = std::clamp<int>(s.Print_Copies, min_copies, max_copies);
    if (!printer.setCopies(copies)) return refused(printer);
    layout_state().printer_line_width = int16_t(printer.DrawWidth());
    return std::nullopt;
}

}  // namespace tarvex
