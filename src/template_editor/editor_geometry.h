#pragma once
#include "print/mod_templates.h"

#include <QString>
#include <QStringView>
#include <optional>

// The template editor's own coordinates and the conversion to and from the
// stored template columns. The editor measures from the page's left and top
// edges with the long side across (the preview shows every sheet lying down);
// a stored template measures from the page centre, and disc labels and jewel
// cases, which print on an upright page, swap the axes. The two forms are
// different types so that one is never written where the other belongs.
namespace tarvex {

// A number as typed into an editor box: "." or "," as the decimal mark. The one
// parser for everything the editor reads, including what it wrote itself.
std::optional<double> editor_number(QStringView text);

// A number with exactly `decimals` decimals and "." as the mark, rounded half
// away from zero on its decimal digits ("0.00", "0" patterns).
QString format_fixed(double value, int decimals);

// A computed number in its plain short form ("0.5", "3.885", "-2"): no exponent,
// no trailing zeros, binary noise below 1e-10 dropped.
QString number_text(double value);

inline constexpr double mm_per_inch = 25.4;

// One editor value in inches: a number text as typed or as computed, or empty.
class editor_value {
public:
    editor_value() = default;
    explicit editor_value(QString text) : text_(std::move(text)) {}
    static editor_value inches(double value) { return editor_value(number_text(value)); }

    const QString& text() const { return text_; }
    bool empty() const { return text_.isEmpty(); }
    std::optional<double> number() const { return editor_number(text_); }
    bool operator==(const editor_value&) const = default;

private:
    QString text_;
};

// The template as the editor holds it (`editor_template`), in inches from the
// page's left (X, along the long side) and top (Y, along the short side).
struct EditorGeometry {
    editor_value TopX1, TopY1, Height1, Width1;
    editor_value TopX2, TopY2, Height2, Width2;
    editor_value Circle1, Circle2;  // disc: outer diameter, hole diameter
    bool operator==(const EditorGeometry&) const = default;
};

// Short side W and long side H of the chosen paper, in inches.
struct PaperSides {
    double W = 0;
    double H = 0;
};

// Which boxes and which conversion a template family uses.
enum class editor_group { none, box_cover, disc, jewel };
editor_group group_of(template_type family);
// The group of an editor keyword; none for the prompt and any other text.
editor_group group_of_keyword(QStringView keyword);

// Sets the editor values of the family's fields from a stored row. A position
// computed from an empty cell is empty; a cell that is not a number leaves its
// editor value as it was. Fields the family does not use are not touched.
void to_editor_geometry(template_type family, const template_record& stored, PaperSides paper,
                        EditorGeometry& editor);

// Writes the family's position and size columns of `stored` from the editor
// values, the inverse of to_editor_geometry. Positions become numbers, sizes and
// diameters are copied as they are; an editor value that is not a number leaves
// its column as it was. Name, paper and Certified are not touched.
void to_stored_columns(template_type family, const EditorGeometry& editor, PaperSides paper,
                       template_record& stored);

// The stored column that keeps an editor position; null for a size or a field
// the family does not use.
QString template_record::*stored_position_of(template_type family, editor_value EditorGeometry::*field);

// Where a stored column shows in the editor: its editor value, and a value of
// that column in the editor's inches. None for a column the family does not use.
struct editor_view {
    editor_value EditorGeometry::*field = nullptr;
    double inches = 0;
};
std::optional<editor_view> editor_view_of(template_type family, QString template_record::*column, double stored,
                                          PaperSides paper);

}  // namespace tarvex
