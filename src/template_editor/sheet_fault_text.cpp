#include "template_editor/sheet_fault_text.h"

#include "common/shown_value.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"

#include <algorithm>
#include <cmath>
#include <span>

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

QString unit(bool metric) { return get_text(metric ? millimetres_unit_text : inches_unit_text); }

// A length as the boxes show it, with its unit.
QString length_text(double inches, bool metric) {
    return in_interface_language(metric ? format_fixed(inches * mm_per_inch, 0) : format_fixed(inches, 2)) + u' ' +
           unit(metric);
}

// A text as a box holds it: a number with the boxes' unit, anything else quoted.
QString typed_text(const QString& text, bool metric) {
    const QString shown = common::shown_value(text.trimmed());
    return editor_number(text) ? shown + u' ' + unit(metric) : quoted(shown);
}

// The value of `field` as its box shows it; without a box, `inches` (or the
// stored text that is no number) as the boxes would show it.
QString value_text(const FaultPlace& place, editor_value G::*field, std::optional<double> inches,
                   const QString& stored) {
    if (place.box_text)
        if (const QString typed = place.box_text(field); !typed.isEmpty()) return typed_text(typed, place.metric);
    return inches ? length_text(*inches, place.metric) : quoted(common::shown_value(stored));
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

editor_value G::*field_of_column(template_type family, QString template_record::*column) {
    const auto shown = editor_view_of(family, column, 0, {});
    return shown ? shown->field : nullptr;
}

}  // namespace

QString sheet_fault_text(template_type family, const SheetFault& fault, const FaultPlace& place) {
    const auto shown = editor_view_of(family, fault.column, fault.value, place.paper);
    if (!shown) return QString();
    const bool metric = place.metric;
    const QString name = field_name(family, shown->field);
    const QString value = value_text(place, shown->field, shown->inches, QString());
    if (fault.column == &template_record::Circle2 && fault.limited)
        return get_text(hole_too_large_text)
            .arg(name, value, field_name(family, &G::Circle1), limit_text(fault.highest, metric, false));
    if (!fault.limited) return get_text(off_sheet_any_value_text).arg(name, value, place.paper_name);
    const auto low = editor_view_of(family, fault.column, fault.lowest, place.paper);
    const auto high = editor_view_of(family, fault.column, fault.highest, place.paper);
    const double a = std::min(low->inches, high->inches), b = std::max(low->inches, high->inches);
    if (fault.size)
        return get_text(off_sheet_at_most_text).arg(name, value, place.paper_name, limit_text(b, metric, false));
    return get_text(off_sheet_between_text)
        .arg(name, value, place.paper_name, limit_text(a, metric, true), limit_text(b, metric, false));
}

QString size_fault_text(template_type family, const SizeFault& fault, const template_record& row,
                        const FaultPlace& place) {
    const auto field = field_of_column(family, fault.column);
    if (!field) return QString();
    const QString& stored = row.*fault.column;
    const QString name = field_name(family, field);
    const QString value = value_text(place, field, template_inches(stored), stored);
    switch (fault.rule) {
    case SizeFault::need::above_zero: return get_text(above_zero_text).arg(name, value);
    case SizeFault::need::zero_or_more: return get_text(zero_or_more_text).arg(name, value);
    case SizeFault::need::with_partner:
        return get_text(with_partner_text).arg(name, value, field_name(family, field_of_column(family, fault.partner)));
    case SizeFault::need::one_panel: return get_text(one_panel_text).arg(name, value);
    }
    return QString();
}

QString not_a_number_fault_text(template_type family, editor_value EditorGeometry::*field, const QString& text) {
    return get_text(not_a_number_text).arg(field_name(family, field), common::shown_value(text.trimmed()));
}

}  // namespace tarvex
