#include "template_editor/sheet_fault_text.h"

#include "foundation/mod_languages.h"
#include "template_editor/mod_tmpbuilder.h"

#include <cmath>

namespace tarvex {

namespace {

using G = EditorGeometry;

// The boxes' captions by editor value: the label's text, and COVER A or B for
// the disc or panel it belongs to (0: none).
struct caption_row {
    editor_value G::*field;
    int label;  // 0: the inner diameter's fixed caption
    int cover;
};

constexpr caption_row box_captions[] = {
    {&G::TopX1, 30300, 0}, {&G::TopY1, 30301, 0}, {&G::Height1, 30302, 0}, {&G::Width1, 30303, 0}};
constexpr caption_row disc_captions[] = {{&G::TopX1, 30300, 30308}, {&G::TopY1, 30301, 30308},
                                         {&G::TopX2, 30300, 30309}, {&G::TopY2, 30301, 30309},
                                         {&G::Circle1, 30307, 0},   {&G::Circle2, 0, 0}};
constexpr caption_row jewel_captions[] = {{&G::TopX1, 30300, 30308}, {&G::TopY1, 30301, 30308},
                                          {&G::Height1, 30302, 30308}, {&G::Width1, 30303, 30308},
                                          {&G::TopX2, 30300, 30309}, {&G::TopY2, 30301, 30309},
                                          {&G::Height2, 30302, 30309}, {&G::Width2, 30303, 30309}};

std::span<const caption_row> captions_of(template_type family) {
    switch (group_of(family)) {
    case editor_group::disc: return disc_captions;
    case editor_group::jewel: return jewel_captions;
    default: return box_captions;
    }
}

QString without_colon(QString caption) {
    caption = caption.trimmed();
    if (caption.endsWith(u':')) caption.chop(1);
    return caption.trimmed();
}

QString field_name(template_type family, editor_value G::*field) {
    for (const caption_row& row : captions_of(family)) {
        if (row.field != field) continue;
        const QString label =
            without_colon(row.label ? get_text(row.label) : QLatin1String(inner_diameter_caption));
        return row.cover ? get_text(row.cover) + QStringLiteral(", ") + label : label;
    }
    return QString();
}

// A length as the boxes show it, with its unit.
QString length_text(double inches, bool metric) {
    return (metric ? format_fixed(inches * mm_per_inch, 0) : format_fixed(inches, 2)) + u' ' +
           get_text(metric ? millimetres_unit_text : inches_unit_text);
}

// A limit as the boxes show it, rounded towards the values that fit (`up`:
// a lowest value). A box in millimetres keeps its value in hundredths of an
// inch, so a whole millimetre fits when its hundredths do.
QString limit_text(double inches, bool metric, bool up) {
    constexpr double slack = 1e-6;
    const double hundredths = up ? std::ceil(inches * 100 - slack) : std::floor(inches * 100 + slack);
    if (!metric) return length_text(hundredths / 100, false);
    const double mm = up ? std::ceil((hundredths - 0.5) / 100 * mm_per_inch + slack)
                         : std::floor((hundredths + 0.5) / 100 * mm_per_inch - slack);
    return length_text(mm / mm_per_inch, true);
}

}  // namespace

QString sheet_fault_text(template_type family, const SheetFault& fault, PaperSides paper,
                         const QString& paper_name, bool metric) {
    const auto shown = editor_view_of(family, fault.column, fault.value, paper);
    if (!shown) return QString();
    const QString name = field_name(family, shown->field);
    const QString value = length_text(shown->inches, metric);
    if (fault.column == &template_record::Circle2 && fault.limited)
        return get_text(hole_too_large_text)
            .arg(name, value, field_name(family, &G::Circle1), limit_text(fault.highest, metric, false));
    if (!fault.limited) return get_text(off_sheet_any_value_text).arg(name, value, paper_name);
    const auto low = editor_view_of(family, fault.column, fault.lowest, paper);
    const auto high = editor_view_of(family, fault.column, fault.highest, paper);
    const double a = std::min(low->inches, high->inches), b = std::max(low->inches, high->inches);
    if (fault.size) return get_text(off_sheet_at_most_text).arg(name, value, paper_name, limit_text(b, metric, false));
    return get_text(off_sheet_between_text)
        .arg(name, value, paper_name, limit_text(a, metric, true), limit_text(b, metric, false));
}

QString unprintable_template_in_tables(bool metric) {
    for (const template_family& f : template_families()) {
        for (int row = 1; row <= template_count(f.type) && row <= template_max_rows; ++row) {
            const template_record stored = template_row_record(f.type, row);
            QString why = unprintable_size(f.type, stored);
            if (why.isEmpty()) {
                const auto fault = sheet_fault(f.type, stored);
                if (!fault) continue;
                const editor_paper* shown_on = find_editor_paper(stored.Paper_Size);
                const PageExtent sheet = template_sheet(f.type, stored.Paper_Size);
                const PaperSides sides = shown_on ? PaperSides{shown_on->paper_width, shown_on->paper_height}
                                                  : PaperSides{std::min(sheet.width, sheet.height) / 1440,
                                                               std::max(sheet.width, sheet.height) / 1440};
                why = sheet_fault_text(f.type, *fault, sides, stored.Paper_Size, metric);
            }
            return get_text(off_sheet_not_written_text).arg(QLatin1String(f.keyword), stored.Template_Name) +
                   u'\n' + why;
        }
    }
    return QString();
}

}  // namespace tarvex
