/*
 * Fits the six lines of the layout model, and the caption above them, to the shape of the current
 * cover type. arrange_mode_controls turns Mode and Case_Type into a row of fixed coordinates, and
 * place_outline writes that row into the model: four lines for the edges, two for the marks. The
 * model is all that changes here; the rows themselves are constant and shared.
 */
#include "modes/mode_controls.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"

#include <optional>

namespace tarvex {
namespace {

// A mark's X and its span; unset: the mark keeps its end points.
struct Mark {
    double x;
    bool full_height;  // a divider over the outline, else a fold mark above it
};

// right and bottom are coordinates, not sizes: the jewel case runs from x 120 to 9406, so it is
// 9286 wide. A row with an unset mark also needs its visible flag false, or the line would show
// where an earlier cover type left it.
struct OutlineRow {
    double right;
    double bottom;
    std::optional<Mark> line5;
    bool line5_visible;
    std::optional<Mark> line6;
    bool line6_visible;
};

// All outlines share this top left corner. Fold marks fill the strip between mark_top and
// outline_top, from y 120 to 480.
constexpr double outline_left = 120;
constexpr double outline_top = 480;
constexpr double mark_top = 120;

// One outline per case shape.
namespace outlines {
const OutlineRow disc_label{8152, 4482, Mark{4122, true}, true, Mark{4150, true}, true};
const OutlineRow zip{8700, 4595, Mark{4128, false}, true, Mark{4399, false}, true};
const OutlineRow minidisc_case{8700, 5417, Mark{4198, false}, true, Mark{4329, false}, true};
const OutlineRow jewel{9406, 4482, Mark{4122, true}, true, Mark{4200, true}, true};
// In the four disc case rows the marks move apart evenly about x 4400 as the spine widens: 4175
// and 4625 are 450 apart here, 3580 and 5220 are 1640 apart in dvd_6_7. The right edge stays at
// 8700 while the bottom moves up.
const OutlineRow dvd_1_2{8700, 6270, Mark{4175, false}, true, Mark{4625, false}, true};
const OutlineRow dvd_3{8700, 6004, Mark{3998, false}, true, Mark{4802, false}, true};
const OutlineRow dvd_4_5{8700, 5751, Mark{3789, false}, true, Mark{5011, false}, true};
const OutlineRow dvd_6_7{8700, 5468, Mark{3580, false}, true, Mark{5220, false}, true};
const OutlineRow case_logic{8700, 5957, Mark{4222, false}, true, std::nullopt, false};
const OutlineRow vhs{8700, 6937, Mark{4000, false}, true, Mark{4800, false}, true};
const OutlineRow inlay_no_fold{8322, 6270, std::nullopt, false, std::nullopt, false};
const OutlineRow inlay_single_fold{8322, 6270, Mark{4222, false}, true, std::nullopt, false};
}  // namespace outlines

// The comparison is exact and case-sensitive, so the texts below must match the stored settings
// letter for letter.
bool is(QStringView text, const char* value) { return text == QLatin1String(value); }

// The first test also catches every type but the full cover, whose Case_Type may be left over from
// an earlier choice. A text cover with "6 or 7 Disc Case" still set gets dvd_1_2. Null is
// therefore left for a full cover in an unknown case.
const OutlineRow* dvd_row(QStringView Mode, QStringView Case_Type) {
    if (is(Case_Type, "1 or 2 Disc Case") || !is(Mode, "DVD Full Cover")) return &outlines::dvd_1_2;
    if (is(Case_Type, "3 Disc Case")) return &outlines::dvd_3;
    if (is(Case_Type, "4 or 5 Disc Case")) return &outlines::dvd_4_5;
    if (is(Case_Type, "6 or 7 Disc Case")) return &outlines::dvd_6_7;
    if (is(Case_Type, "Case Logic Insert")) return &outlines::case_logic;
    return nullptr;
}

const OutlineRow* outline_row(QStringView Mode, QStringView Case_Type) {
    if (is(Mode, "CD\\DVD Disc Label") || is(Mode, "Mini-Disc Label")) return &outlines::disc_label;
    if (is(Mode, "ZIP Disc Case")) return &outlines::zip;
    if (is(Mode, "Mini-Disc Case")) return &outlines::minidisc_case;
    if (is(Mode, "CD\\VCD Jewel Case")) return &outlines::jewel;
    if (is(Mode, "DVD Full Cover") || is(Mode, "DVD Split Cover (Spline w/ Back)") ||
        is(Mode, "DVD Split Cover (Spline w/ Front)") || is(Mode, "DVD Text Cover"))
        return dvd_row(Mode, Case_Type);
    if (is(Mode, "VHS Full Cover")) return &outlines::vhs;
    if (is(Mode, "DVD No Fold In-Lay")) return &outlines::inlay_no_fold;
    if (is(Mode, "DVD Single Fold In-Lay")) return &outlines::inlay_single_fold;
    return nullptr;
}

// Both ends share one x, so a mark is vertical. The jewel case divider at 4122 runs from y 480 to
// 4482; the fold mark at 4175 runs from 120 to 480. Visible is written even when the mark is
// unset, which is how an unused line gets hidden.
void place_mark(LineElement& line, const std::optional<Mark>& mark, double bottom, bool visible) {
    if (mark) {
        line.X1 = line.X2 = mark->x;
        line.Y1 = mark->full_height ? outline_top : mark_top;
        line.Y2 = mark->full_height ? bottom : outline_top;
    }
    line.Visible = visible;
}

// The cover type's caption stands above the outline, left of the first mark,
// over the whole height above the outline: a caption too long for one line
// goes on two there.
void place_mode_label(MainWindowLayout& w, const OutlineRow& row) {
    constexpr double gap = 60;
    constexpr double no_mark_right = 4222;  // where a single fold lies
    // With the first mark at 4175 the caption is 4175 - 60 - 120 = 3995 wide; without a mark it is
    // 4042.
    const double right = row.line5 ? row.line5->x : no_mark_right;
    w.place(control::lbl_mode) = {outline_left, 0, right - gap - outline_left, outline_top};
}

// The edges go in as bottom, top, right, left. Each assignment replaces the whole element, so the
// old Visible is passed back in; otherwise placing the outline would change whether an edge shows.
void place_outline(MainWindowLayout& w, const OutlineRow& row) {
    const double r = row.right, b = row.bottom;
    w.lines[0] = {outline_left, b, r, b, w.lines[0].Visible};
    w.lines[1] = {outline_left, outline_top, r, outline_top, w.lines[1].Visible};
    w.lines[2] = {r, outline_top, r, b, w.lines[2].Visible};
    w.lines[3] = {outline_left, outline_top, outline_left, b, w.lines[3].Visible};
    place_mark(w.lines[4], row.line5, b, row.line5_visible);
    place_mark(w.lines[5], row.line6, b, row.line6_visible);
    place_mode_label(w, row);
}

}  // namespace

// When no row matches, the caption keeps its place along with the lines, and the log entry is
// still written.
void arrange_mode_controls(MainWindowLayout& w, QStringView Mode, QStringView Case_Type) {
    if (const OutlineRow* row = outline_row(Mode, Case_Type)) place_outline(w, *row);
    add_log(get_text(1007), 3);
}

}  // namespace tarvex
