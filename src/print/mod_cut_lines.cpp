#include "print/mod_print_layout.h"
#include "platform/numeric.h"
#include "print/cover_type.h"

#include <QStringList>

namespace tarvex {

namespace {

bool is_dvd_box(const cover_type_info* type) { return type && type->dvd_box; }

// Four lines on the edges of a rectangle: top, left, right, bottom.
void outline(platform::PrintSurface& p, double l, double t, double w, double h) {
    p.Line(l, t, l + w, t);
    p.Line(l, t, l, t + h);
    p.Line(l + w, t, l + w, t + h);
    p.Line(l, t + h, l + w, t + h);
}

void jewel_outlines(platform::PrintSurface& p, const LayoutState& s) {
    outline(p, s.template_left, s.template_top, s.template_width, s.template_height);
    outline(p, s.template2_left, s.template2_top, s.template2_width, s.template2_height);
}

struct CutLines {
    int32_t left, right, top, bottom;
};

// Where the four lines of a box cover go: along the placed picture, the vertical
// ones at the page edges when the picture is wider than the page. Sums are taken
// in 64 bits; a result beyond 32 bits gives no lines.
std::optional<CutLines> box_lines(const LayoutState& s, double page_width, double page_height, bool preview) {
    std::optional<int32_t> top, bottom, left, right;
    if (!preview) {
        top = s.area_top;
        bottom = platform::to_int32(int64_t(s.area_top) + s.area_height);
    } else {
        top = platform::round_half_even(page_height / 2 - s.area_height / 2.0);
        bottom = platform::round_half_even(page_height / 2 + s.area_height / 2.0);
    }
    if (page_width >= s.area_width) {
        left = preview ? platform::round_half_even(page_width / 2 - s.area_width / 2.0) : s.area_left;
        right = preview ? platform::round_half_even(page_width / 2 + s.area_width / 2.0)
                        : platform::to_int32(int64_t(s.area_left) + s.area_width);
    } else {
        left = 0;
        right = platform::round_half_even(page_width);
    }
    if (!top || !bottom || !left || !right) return std::nullopt;
    return CutLines{*left, *right, *top, *bottom};
}

}  // namespace

bool is_perforated_dvd_template(const QString& name) {
    return name == QLatin1String("MeritLine DVD Case Insert [A4]") ||
           name == QLatin1String("SureThing DVD Case Insert [Legal]");
}

void draw_cut_lines(const LayoutJob& job) {
    if (!job.services.cut_lines_on()) return;
    LayoutState& s = layout_state();
    platform::PrintSurface& p = job.surface;
    const bool preview = p.is_preview();
    s.layout_scale = preview ? 480 : 1440;
    const cover_type_info* type = find_cover_type(job.mode);
    if (type && type->cuts == cut_rule::jewel_panels) {
        jewel_outlines(p, s);
        return;
    }
    // The preview outlines the whole DVD cover where the page shows it.
    if (preview && type && type->type == cover_type::dvd_full) {
        outline(p, s.template_left, s.template_top, s.area_width, s.area_height);
        return;
    }
    if (!preview && is_dvd_box(type) &&
        is_perforated_dvd_template(job.services.remembered_template(template_type::DVD))) {
        job.services.show_message(QStringLiteral("Templates are Perforated, Cutlines are not necessary"));
        return;
    }
    const double sw = p.ScaleWidth();
    const double sh = p.ScaleHeight();
    const auto lines = box_lines(s, sw, sh, preview);
    if (!lines) return;
    s.cut_line_left = lines->left;
    s.cut_line_right = lines->right;
    s.cut_line_top = lines->top;
    s.cut_line_bottom = lines->bottom;
    const double lw = s.printer_line_width;
    p.Line(0, s.cut_line_top, sw, s.cut_line_top);
    p.Line(s.cut_line_left, 0, s.cut_line_left, sh);
    p.Line(0, s.cut_line_bottom - lw, sw, s.cut_line_bottom - lw);
    p.Line(s.cut_line_right - lw, 0, s.cut_line_right - lw, sh);
}

void draw_fold_lines(const LayoutJob& job) {
    LayoutState& s = layout_state();
    platform::PrintSurface& p = job.surface;
    s.layout_scale = p.is_preview() ? 480 : 1440;
    if (!job.services.fold_lines_on()) return;
    p.setDrawWidth(1);
    const double k = s.layout_scale;
    const double centre = p.ScaleWidth() / 2;
    // The fold lines reach 200 units beyond the cover placed by this layout.
    const double top = double(s.area_top) - 200;
    const double bottom = double(int64_t(s.area_top) + s.area_height) + 200;
    const cover_type_info* type = find_cover_type(job.mode);
    if (is_dvd_box(type) && is_perforated_dvd_template(job.services.remembered_template(template_type::DVD))) return;
    // Half the spine; 0 for a single fold, below 0 for none.
    const double half_spine = type ? type->fold_half_spine : -1;
    const double offset = half_spine > 0 ? half_spine * k : half_spine;
    if (offset == 0) {
        p.Line(centre, top, centre, bottom);
    } else if (offset > 0) {
        p.Line(centre - offset, top, centre - offset, bottom);
        p.Line(centre + offset, top, centre + offset, bottom);
    }
    p.setDrawWidth(5);
}

}  // namespace tarvex
