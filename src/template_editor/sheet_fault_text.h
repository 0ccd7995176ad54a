#pragma once
#include "print/template_printable.h"
#include "template_editor/editor_geometry.h"

#include <QString>

// What the user reads when a template does not fit its sheet: the box by its
// caption as the editor shows it, its value and the values that fit, in the
// unit the boxes show and in the editor's own measure (from the page's edges).
namespace tarvex {

// The caption of the inner diameter's box, which no interface text replaces.
inline constexpr const char* inner_diameter_caption = "Inner Diameter:";

// Interface texts of the refusals.
inline constexpr int off_sheet_not_saved_text = 30701;   // Update, Save: nothing stored
inline constexpr int off_sheet_at_most_text = 30702;     // a size: "%1 is %2; ... at most %4"
inline constexpr int off_sheet_between_text = 30703;     // a position: "... between %4 and %5"
inline constexpr int off_sheet_not_written_text = 30704; // Commit: "the %1 template "%2" ..."
inline constexpr int inches_unit_text = 30705;
inline constexpr int millimetres_unit_text = 30706;
inline constexpr int hole_too_large_text = 30707;        // "%1 is %2; smaller than the %3: at most %4"
inline constexpr int off_sheet_any_value_text = 30708;   // no value of that box alone fits

// The fault in words; `paper` and `paper_name` are the sheet the editor
// measured the template on.
QString sheet_fault_text(template_type family, const SheetFault& fault, PaperSides paper,
                         const QString& paper_name, bool metric);

// Empty when every template in the tables can be printed; else why the first
// that cannot is refused (its type, name and fault), for a commit that then
// writes nothing.
QString unprintable_template_in_tables(bool metric);

}  // namespace tarvex
