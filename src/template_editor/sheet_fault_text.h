#pragma once
#include "print/template_printable.h"
#include "template_editor/editor_geometry.h"

#include <QString>
#include <functional>

// What the user reads when a template cannot be stored or printed: the box by
// its caption as the editor shows it, its value as the box shows it and the
// values that are accepted, in the unit the boxes show, in the editor's own
// measure (from the page's edges) and as the interface language writes numbers.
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
inline constexpr int bad_value_not_saved_text = 30709;   // Update, Save: a size or a box's text
inline constexpr int above_zero_text = 30710;            // "%1 is %2; ... a number above 0"
inline constexpr int zero_or_more_text = 30711;          // "%1 is %2; ... a number of 0 or more"
inline constexpr int with_partner_text = 30712;          // "... or 0 together with %3 ..."
inline constexpr int one_panel_text = 30713;             // both jewel panels left out
inline constexpr int not_a_number_text = 30714;          // "%1 is "%2"; it must be a number."

// Where a fault is told: the sheet the editor measured the template on, the
// unit of the boxes, and the text a box shows for an editor value (empty, or
// no function: the value is written as the boxes would show it).
struct FaultPlace {
    PaperSides paper;
    QString paper_name;
    bool metric = false;
    std::function<QString(editor_value EditorGeometry::*field)> box_text;
};

// A print area off its sheet, or a hole beyond its disc.
QString sheet_fault_text(template_type family, const SheetFault& fault, const FaultPlace& place);
// A size the layouts cannot draw, of the stored `row`.
QString size_fault_text(template_type family, const SizeFault& fault, const template_record& row,
                        const FaultPlace& place);
// A box whose text is no number: `text` as the box shows it.
QString not_a_number_fault_text(template_type family, editor_value EditorGeometry::*field, const QString& text);

}  // namespace tarvex
