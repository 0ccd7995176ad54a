#include "template_editor/editor_geometry.h"

#include "platform/numeric.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace tarvex {

std::optional<double> editor_number(QStringView text) { return platform::parse_number(text); }

// Rounds on the decimal digits of the value written with nine decimals, so the
// binary neighbours of 0.845 or 2.675 round the way the typed digits read.
QString format_fixed(double value, int decimals) {
    if (!std::isfinite(value)) return QString();
    decimals = std::clamp(decimals, 0, 8);
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e12) return QString::number(value, 'f', decimals);
    const QString digits = QString::number(magnitude, 'f', 9);
    const qsizetype dot = digits.indexOf(u'.');
    qint64 scaled = digits.left(dot).toLongLong();
    for (int i = 0; i < decimals; ++i) scaled = scaled * 10 + (digits.at(dot + 1 + i).unicode() - u'0');
    if (digits.at(dot + 1 + decimals) >= u'5') ++scaled;
    QString body = QString::number(scaled).rightJustified(decimals + 1, u'0');
    if (decimals > 0) body.insert(body.size() - decimals, u'.');
    return (value < 0 && scaled != 0 ? QStringLiteral("-") : QString()) + body;
}

QString number_text(double value) {
    if (!std::isfinite(value)) return QString();
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

editor_group group_of(template_type family) {
    switch (family) {
    case template_type::Disc: return editor_group::disc;
    case template_type::Jewel: return editor_group::jewel;
    default: return editor_group::box_cover;
    }
}

editor_group group_of_keyword(QStringView keyword) {
    const auto family = family_by_keyword(keyword);
    return family ? group_of(*family) : editor_group::none;
}

namespace {

// A position: the editor's distance from the page edge against the stored
// distance from the centre line, along the long side (H) or the short side (W).
// Stored distances run from the centre towards the edge the editor measures
// from, except the second disc's or panel's along the long side, which runs away
// from it (below the centre line of the upright page).
struct position_link {
    editor_value EditorGeometry::*editor;
    QString template_record::*stored;
    bool long_side;
    bool away_from_edge;
};

// A size copied as it is, possibly into a column of another name.
struct size_link {
    editor_value EditorGeometry::*editor;
    QString template_record::*stored;
};

using E = EditorGeometry;
using R = template_record;

const position_link box_positions[] = {{&E::TopX1, &R::TopX1, true, false}, {&E::TopY1, &R::TopY1, false, false}};
const size_link box_sizes[] = {{&E::Height1, &R::Height1}, {&E::Width1, &R::Width1}};

// Disc labels and jewel cases lie upright on the page: the stored X runs along
// the editor's Y and the other way round.
const position_link upright_positions[] = {{&E::TopX1, &R::TopY1, true, false},
                                           {&E::TopY1, &R::TopX1, false, false},
                                           {&E::TopX2, &R::TopY2, true, true},
                                           {&E::TopY2, &R::TopX2, false, false}};
const size_link disc_sizes[] = {{&E::Circle1, &R::Circle1}, {&E::Circle2, &R::Circle2}};
// A jewel panel's stored height is its extent along the upright page's long side.
const size_link jewel_sizes[] = {{&E::Width1, &R::Height1},
                                 {&E::Height1, &R::Width1},
                                 {&E::Width2, &R::Height2},
                                 {&E::Height2, &R::Width2}};

std::span<const position_link> positions_of(template_type family) {
    if (group_of(family) == editor_group::box_cover) return box_positions;
    return upright_positions;
}

std::span<const size_link> sizes_of(template_type family) {
    switch (group_of(family)) {
    case editor_group::disc: return disc_sizes;
    case editor_group::jewel: return jewel_sizes;
    default: return box_sizes;
    }
}

double half_side(const position_link& link, PaperSides paper) { return (link.long_side ? paper.H : paper.W) / 2; }

}  // namespace

QString template_record::*stored_position_of(template_type family, editor_value EditorGeometry::*field) {
    for (const position_link& link : positions_of(family))
        if (link.editor == field) return link.stored;
    return nullptr;
}

std::optional<editor_view> editor_view_of(template_type family, QString template_record::*column, double stored,
                                          PaperSides paper) {
    for (const position_link& link : positions_of(family)) {
        if (link.stored != column) continue;
        const double half = half_side(link, paper);
        return editor_view{link.editor, link.away_from_edge ? half + stored : half - stored};
    }
    for (const size_link& link : sizes_of(family))
        if (link.stored == column) return editor_view{link.editor, stored};
    return std::nullopt;
}

void to_editor_geometry(template_type family, const template_record& stored, PaperSides paper,
                        EditorGeometry& editor) {
    for (const position_link& link : positions_of(family)) {
        const QString& cell = stored.*link.stored;
        if (cell.isEmpty()) {
            editor.*link.editor = editor_value();
            continue;
        }
        const auto from_centre = editor_number(cell);
        if (!from_centre) continue;
        const double half = half_side(link, paper);
        editor.*link.editor = editor_value::inches(link.away_from_edge ? half + *from_centre : half - *from_centre);
    }
    for (const size_link& link : sizes_of(family)) editor.*link.editor = editor_value(stored.*link.stored);
}

void to_stored_columns(template_type family, const EditorGeometry& editor, PaperSides paper,
                       template_record& stored) {
    for (const position_link& link : positions_of(family)) {
        const editor_value& value = editor.*link.editor;
        if (value.empty()) {
            stored.*link.stored = QString();
            continue;
        }
        const auto from_edge = value.number();
        if (!from_edge) continue;
        const double half = half_side(link, paper);
        stored.*link.stored = number_text(link.away_from_edge ? *from_edge - half : half - *from_edge);
    }
    for (const size_link& link : sizes_of(family)) stored.*link.stored = (editor.*link.editor).text();
}

}  // namespace tarvex
