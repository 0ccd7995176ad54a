/*
 * Turns the template's lengths in inches into preview panels measured in twips, and turns centred
 * positions back into template values. Data and results share the one editor state: paper_click
 * picks the sheet and its scale, redraw_template chooses the drawing for the type, and the drawing
 * sets panel sizes before places, because centring needs the sizes. The centre checks go through
 * set_centre_check, which redraws when ticked, locks or frees the position boxes and shows the
 * values again. PreviewPanel then gives the painter whole, bounded numbers.
 */
#include "template_editor/mod_tmpbuilder.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace tarvex {

namespace {

using P = preview_box;
using B = editor_box;

// Widgets are kept this many twips at most from the frame's corner; a preview
// box further out would not be seen anyway.
constexpr double preview_reach = 60000;

// Each row holds the name, the short and long side in inches, and the preview frame's width in
// twips. That width follows the ratio of long to short side, since the frame's height is the same
// for every paper: 9882 to 7764 is about 14 to 11. A new row must keep to this or the sheet is
// shown out of proportion.
const std::array<editor_paper, 6> papers{{
    {"11 x 17", 11, 17, 9272},
    {"A3, 297 x 420 mm", 11.69, 16.54, 8485},
    {"8 1/2 x 14", 8.5, 14, 9882},
    {"8 1/2 x 11", 8.5, 11, 7764},
    {"A5, 148 x 210 mm", 5.83, 8.27, 8513},
    {"A4, 210 x 297 mm", 8.27, 11.69, 8485},
}};

// Preview twips per inch of paper.
double preview_scale() { return platform::twips::from_inches(st().preview_factor); }

// A preview length back in inches, as the boxes show it.
editor_value inches_of(double twips) { return editor_value(format_fixed(twips / preview_scale(), 2)); }

// An empty or non-numeric spacing counts as 0, so the centred discs touch.
double spacing_inches() {
    const auto spacing = st().disc_spacing.number();
    return spacing ? *spacing : 0;
}

// The free gap between the discs as they stand, taken before a centred drawing
// pushes them together; a negative gap (overlapping discs) takes the spacing
// box's own replacement.
void derive_disc_spacing() {
    const EditorGeometry& e = st().editor_template;
    const auto x1 = e.TopX1.number(), x2 = e.TopX2.number(), diameter = e.Circle1.number();
    // Without both positions and the diameter no gap can be worked out.
    if (!x1 || !x2 || !diameter) {
        st().disc_spacing = editor_value(QStringLiteral("0"));
        return;
    }
    // With the discs at 1 and 6.25 and a diameter of 4.65 the gap is 0.60.
    const double gap = *x2 - *x1 - *diameter;
    st().disc_spacing = editor_value(gap < 0 ? QStringLiteral("0.5") : format_fixed(gap, 2));
}

// Centred positions go back into the template as the boxes show them. The
// second disc only takes one when it is there: a single label stays single.
void write_back_disc_left() {
    // inches_of divides by the scale, so without a paper scale the template keeps its values.
    if (preview_scale() <= 0) return;
    EditorGeometry& e = st().editor_template;
    // Reads the panel as last drawn, so the drawing has to place it first. The result is rounded
    // to two decimals.
    e.TopX1 = inches_of(preview_panel(P::pic_1).left);
    if (preview_panel(P::pic_2).visible) e.TopX2 = inches_of(preview_panel(P::pic_2).left);
}

void write_back_disc_top() {
    if (preview_scale() <= 0) return;
    EditorGeometry& e = st().editor_template;
    e.TopY1 = inches_of(preview_panel(P::pic_1).top);
    if (preview_panel(P::pic_2).visible) e.TopY2 = inches_of(preview_panel(P::pic_2).top);
}

// Sets `target` from a template length when it is a number; else it keeps its place.
void place(double& target, const editor_value& inches) {
    // Zero is a number and moves the target; an empty or half-typed value leaves the last good
    // place.
    if (const auto v = inches.number()) target = *v * preview_scale();
}

}  // namespace

// Gives the panel as a whole-twip rectangle, or nothing when it is hidden, has a value that is not
// finite, or rounds to no width or height. Places are held within preview_reach both ways: a left
// of -70000 becomes -60000.
std::optional<QRect> PreviewPanel::shown() const {
    if (!visible) return std::nullopt;
    const auto whole = [](double v, double low) {
        return int(std::lround(std::clamp(std::isfinite(v) ? v : 0.0, low, preview_reach)));
    };
    // Tested before any rounding, as lround has no defined result for such values.
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(left) || !std::isfinite(top))
        return std::nullopt;
    const int w = whole(width, 0), h = whole(height, 0);
    if (w <= 0 || h <= 0) return std::nullopt;
    return QRect(whole(left, -preview_reach), whole(top, -preview_reach), w, h);
}

// The box less 30 twips each way, never below zero: a box 20 wide gives an image width of 0, which
// the painter then leaves out.
QSize PreviewPanel::image_size() const {
    const auto inner = [](double v) {
        return int(std::lround(std::clamp(std::isfinite(v) ? v - 30 : 0.0, 0.0, preview_reach)));
    };
    return QSize(inner(width), inner(height));
}

const std::array<editor_paper, 6>& editor_papers() { return papers; }

// The name must match exactly. The pointer is into the constant table, so it stays valid; an
// unknown name gives nullptr, which callers have to handle.
const editor_paper* find_editor_paper(QStringView name) {
    for (const editor_paper& p : papers)
        if (name == QLatin1String(p.name)) return &p;
    return nullptr;
}

// An unknown name keeps the paper chosen before, yet the frame widths are still worked out again.
// Panels are not redrawn here; they stay at the old scale until redraw_template runs.
void paper_click(const QString& paper_name) {
    TemplateEditorState& s = st();
    EditorFrames& f = s.frames;
    if (const editor_paper* p = find_editor_paper(paper_name)) {
        f.fra_paper_width = p->frame_width;
        s.paper_width = p->paper_width;
        s.paper_height = p->paper_height;
        s.paper_text = QLatin1String(p->name);
    }
    // For a frame 7764 wide the window is 8415 and the centre frame 8160, which leaves 127.5 on
    // either side.
    f.window_width = f.fra_paper_width + 651;
    f.fra_center_width = f.fra_paper_width + 396;
    f.fra_center_left = f.window_width / 2.0 - f.fra_center_width / 2.0;
    f.settings_frame_width = f.fra_paper_width;
    set_preview_scale();
}

void set_preview_scale() {
    TemplateEditorState& s = st();
    // The frame's height stands for the paper's short side, as the sheet lies with its long side
    // across. A paper width of 0 keeps the old factor and avoids a division by zero.
    if (s.paper_width > 0) s.preview_factor = EditorFrames::fra_paper_height / platform::twips::from_inches(s.paper_width);
}

// Does nothing until the editor is ready; a type without a group leaves the panels as they are.
void redraw_template() {
    if (!st().editor_ready) return;
    switch (group_of_keyword(st().type_text)) {
    case editor_group::box_cover: draw_box_template(); break;
    case editor_group::disc: draw_disc_template(); break;
    case editor_group::jewel: draw_jewel_template(); break;
    case editor_group::none: break;
    }
}

// Visibility is settled even while the editor is not ready; sizes, places and holes are not. A
// disc shows when the diameter and both of its own positions are filled in, even if the text is
// not a number yet.
void draw_disc_template() {
    TemplateEditorState& s = st();
    EditorGeometry& e = s.editor_template;
    PreviewPanel& p1 = preview_panel(P::pic_1);
    PreviewPanel& p2 = preview_panel(P::pic_2);
    if (e.Circle1.empty()) {
        p1.visible = p2.visible = false;
    } else {
        p1.visible = !e.TopX1.empty() && !e.TopY1.empty();
        p2.visible = !e.TopX2.empty() && !e.TopY2.empty();
    }
    if (!s.editor_ready) return;
    // Both discs share one diameter. It is set first because the centring below uses the panels'
    // sizes.
    if (const auto diameter = e.Circle1.number())
        p1.width = p1.height = p2.width = p2.height = *diameter * preview_scale();
    if (centre_ticked(centre_check::chk_cdtcenter)) {
        p1.top = EditorFrames::fra_paper_height / 2.0 - p1.height / 2;
        p2.top = EditorFrames::fra_paper_height / 2.0 - p2.height / 2;
        write_back_disc_top();
    } else {
        place(p1.top, e.TopY1);
        place(p2.top, e.TopY2);
    }
    if (centre_ticked(centre_check::chk_cdlcenter)) {
        const double centre = s.frames.fra_paper_width / 2.0;
        // Half the spacing goes to each side of the middle. At 500 twips per inch, with a frame
        // 7764 wide, a 4 inch disc and a spacing of 0.5, the left edges are 3882 - 125 - 2000 =
        // 1757 and 3882 + 125 = 4007.
        const double half_gap = spacing_inches() / 2 * preview_scale();
        p1.left = centre - half_gap - p1.width;
        p2.left = centre + half_gap;
        write_back_disc_left();
    } else {
        place(p1.left, e.TopX1);
        place(p2.left, e.TopX2);
    }
    // The hole is drawn to the preview's scale, as the disc around it.
    p1.hole.reset();
    p2.hole.reset();
    if (const auto hole = e.Circle2.number()) {
        // The template holds the diameter, while the panel keeps a radius for the painter.
        p1.hole = *hole * preview_scale() / 2;
        if (p2.visible) p2.hole = p1.hole;
    }
}

void draw_box_template() {
    TemplateEditorState& s = st();
    if (!s.editor_ready) return;
    EditorGeometry& e = s.editor_template;
    PreviewPanel& full = preview_panel(P::pic_full);
    // Size before place: the centring below takes half of it.
    place(full.width, e.Width1);
    place(full.height, e.Height1);
    // The sheet lies with its long side across: vertical centring is on the
    // paper's width, horizontal centring on its height.
    if (centre_ticked(centre_check::chk_dtcenter)) {
        full.top = EditorFrames::fra_paper_height / 2.0 - full.height / 2;
        // Worked out from the paper in inches rather than from the panel, so the preview's scale
        // adds no rounding: on paper 8.5 wide a height of 7 gives 4.25 - 3.5 = 0.75. Without a
        // numeric height the old position stays.
        if (const auto h = e.Height1.number()) e.TopY1 = editor_value(format_fixed(s.paper_width / 2 - *h / 2, 2));
    } else {
        place(full.top, e.TopY1);
    }
    if (centre_ticked(centre_check::chk_dlcenter)) {
        full.left = s.frames.fra_paper_width / 2.0 - full.width / 2;
        if (const auto w = e.Width1.number()) e.TopX1 = editor_value(format_fixed(s.paper_height / 2 - *w / 2, 2));
    } else {
        place(full.left, e.TopX1);
    }
}

void draw_jewel_template() {
    if (!st().editor_ready) return;
    const EditorGeometry& e = st().editor_template;
    PreviewPanel& p1 = preview_panel(P::pic_1);
    PreviewPanel& p2 = preview_panel(P::pic_2);
    place(p1.width, e.Width1);
    place(p1.height, e.Height1);
    place(p2.width, e.Width2);
    place(p2.height, e.Height2);
    place(p1.top, e.TopY1);
    place(p2.top, e.TopY2);
    place(p1.left, e.TopX1);
    place(p2.left, e.TopX2);
    // Comes last, because a panel's shape decides its side and the sizes must be in place.
    set_insert_side();
}

void set_centre_check(centre_check check, bool ticked) {
    bool& state = st().centre[size_t(check)];
    // Setting the same state again must not run the handler, which would derive the spacing and
    // redraw anew.
    if (state == ticked) return;
    // Stored before the handler runs, since the handlers and the drawings ask for the tick
    // themselves.
    state = ticked;
    switch (check) {
    case centre_check::chk_cdlcenter: centre_disc_horizontal(); break;
    case centre_check::chk_cdtcenter: centre_disc_vertical(); break;
    case centre_check::chk_dlcenter: centre_box_horizontal(); break;
    case centre_check::chk_dtcenter: centre_box_vertical(); break;
    }
}

void centre_disc_horizontal() {
    if (!st().editor_ready) return;
    EditorBox& atob = editor_box_state(B::txt_atob);
    if (centre_ticked(centre_check::chk_cdlcenter)) {
        // Has to come before the drawing, which overwrites both left positions with centred ones
        // and so loses the gap the user had.
        derive_disc_spacing();
        draw_disc_template();
        editor_box_state(B::txt_cd1x).enabled = editor_box_state(B::txt_cd2x).enabled = false;
        atob.enabled = atob.visible = true;
    } else {
        editor_box_state(B::txt_cd1x).enabled = editor_box_state(B::txt_cd2x).enabled = true;
        atob.enabled = atob.visible = false;
        // No spacing: an empty value, so the box stays empty when the values are shown again.
        st().disc_spacing = editor_value();
        set_box_text(B::txt_atob, QString());
    }
    // After unticking, the template takes the places the panels had last, so the discs stay where
    // centring put them.
    write_back_disc_left();
    show_template_values();
}

// Works as the horizontal one but has no spacing to keep, as both discs are centred on the same
// line.
void centre_disc_vertical() {
    if (!st().editor_ready) return;
    const bool ticked = centre_ticked(centre_check::chk_cdtcenter);
    if (ticked) draw_disc_template();
    editor_box_state(B::txt_cd1y).enabled = editor_box_state(B::txt_cd2y).enabled = !ticked;
    write_back_disc_top();
    show_template_values();
}

// Unlike the disc handlers it still locks or frees the box while the editor is not ready, and only
// the drawing waits. No write-back is needed, as draw_box_template stores the centred position
// itself; after unticking that value remains.
void centre_box_horizontal() {
    const bool ticked = centre_ticked(centre_check::chk_dlcenter);
    if (ticked && st().editor_ready) draw_box_template();
    editor_box_state(B::txt_dleft).enabled = !ticked;
    show_template_values();
}

void centre_box_vertical() {
    const bool ticked = centre_ticked(centre_check::chk_dtcenter);
    if (ticked && st().editor_ready) draw_box_template();
    editor_box_state(B::txt_dtop).enabled = !ticked;
    show_template_values();
}

}  // namespace tarvex
