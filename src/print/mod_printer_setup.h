#pragma once
#include "print/mod_templates.h"
#include "print/printer_collection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Setting the printer up for a job: the paper-size and print-quality names with
// the values the printer takes, the print window's choices turned into the
// saved set-up, the remembered paper of the cover type, the printer chosen by
// name, and the preparation of the printer page before each job.
namespace tarvex {

// Printer paper code of a paper-size name; any other text (the empty one too) is Legal, 5.
int16_t paper_code_for_name(const QString& name);
// The stored value ("-3", "600", ...) of a print-quality name; any other text gives "-4".
QString print_quality_value(const QString& name);

// The remembered template and paper of a family (settings section TEMPLATE).
QString& remembered_template_setting(template_type family);
QString& remembered_paper_setting(template_type family);

// Copies a printer makes for one job.
inline constexpr int16_t min_copies = 1;
inline constexpr int16_t max_copies = 100;

// The print window's controls as apply_printer_settings reads them.
struct PrintWindowChoices {
    QStringList selected_printers;  // the selected items of lst_printers, top to bottom
    QString paper;                  // cmb_papersize
    QString quality;                // cmb_quality
    QString template_name;          // cmb_template
    QString copies;                 // txt_copies
};

// Takes the print window's choices into the set-up. A value it cannot take ends
// it at that step (earlier steps keep their effect) with a message; false then.
bool apply_printer_settings(const PrintWindowChoices& choices);

// Sets paper_code from a paper-size name and shows the paper warning when a DVD
// full cover is to go on letter paper (not from the preview, not once the user
// asked not to see it again).
void apply_paper_size(const QString& name);

// Applies the remembered paper of the cover type; switches Save_Printer off when
// the family has no remembered template or paper. Returns Save_Printer.
bool apply_saved_paper();

// The paper step of a paper code, smallest paper first: A5 0, letter 1, A4 2,
// anything else 3. It is the print window's to compare with the cover type's
// paper class; the class itself is left alone.
int16_t printer_paper_index(int16_t paper_code);

// A run-time error of the printer set-up or the job, as the user is told it.
struct PrintError {
    int number = 0;
    QString description;
};
inline constexpr int error_type_mismatch = 13;
inline constexpr int error_invalid_property = 380;
inline constexpr int error_printer = 482;
inline constexpr int error_no_printer = 484;

// The printer of the coming job and the page it draws on.
struct PrinterState {
    QString current_printer;  // device name chosen by select_printer_by_name
    std::unique_ptr<platform::PrintSurface> Printer;
    QString output_file;      // the PDF of the job when it goes to "Print to PDF"
};
PrinterState& printer_state();
// Drops the open page, if any, and forgets the printer.
void reset_printer_state();

// Makes the printer named Selected_Printer the current one, else, when the
// system says it has no such printer, the first printer. A printer the print
// server did not answer for is never replaced: no_answer, and the current
// printer stays as it was.
enum class printer_choice { chosen, no_printer, no_answer };
printer_choice select_printer_by_name();

// Opens a fresh page on the current printer for the cover being edited and sets
// it up: orientation of the cover type, line width 5, paper, quality, copies
// (kept within 1 to 100); printer_line_width is read back. An error when there
// is no printer or the printer refuses a value.
std::optional<PrintError> prepare_printer();

}  // namespace tarvex
