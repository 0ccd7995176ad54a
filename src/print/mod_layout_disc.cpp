#include "print/layout_support.h"

namespace tarvex {
namespace layout_detail {
namespace {

// Disc 2 exists only when both of its positions are numbers.
bool has_second_disc(const template_record& row) {
    return template_inches(row.TopX2) && template_inches(row.TopY2);
}

void print_discs(const LayoutJob& job, const LayoutState& s, bool second) {
    platform::PrintSurface& p = job.surface;
    // White, solid circles for the holes. The printer's drawing state is reset
    // for every job, so this does not reach later covers.
    p.setFillColor(Qt::white);
    p.setForeColor(Qt::white);
    p.setFillStyle(platform::FillStyle::solid);
    const double d = s.disc_outer_diameter;
    p.PaintPicture(job.pictures.img_left, s.template_left, s.template_top, d, d);
    if (second) p.PaintPicture(job.pictures.img_right, s.template2_left, s.template2_top, d, d);
    const double r = s.disc_inner_diameter * 0.5;
    p.Circle(s.template_left + d * 0.5, s.template_top + d * 0.5, r);
    if (second) p.Circle(s.template2_left + d * 0.5, s.template2_top + d * 0.5, r);
}

}  // namespace
}  // namespace layout_detail

LayoutOutcome print_layout_disc_label(const LayoutJob& job) {
    using namespace layout_detail;
    LayoutState& s = layout_state();
    return template_layout(job, template_type::Disc, [&](const template_record& row) {
        const double k = s.layout_scale;
        const double w = job.surface.ScaleWidth();
        const double h = job.surface.ScaleHeight();
        // Every value the label needs must be readable; a label is never printed
        // at positions left over from an earlier cover.
        const int32_t left = whole(w / 2 - inches(row.TopX1) * k);
        const int32_t top = whole(h / 2 - inches(row.TopY1) * k);
        const int32_t outer = whole(inches(row.Circle1) * k);
        const int32_t inner = whole(inches(row.Circle2) * k);
        if (outer <= 0 || inner < 0) throw LayoutFailure{};
        const bool second = has_second_disc(row);
        int32_t left2 = s.template2_left, top2 = s.template2_top;
        if (second) {
            left2 = whole(w / 2 - inches(row.TopX2) * k);
            top2 = whole(h / 2 + inches(row.TopY2) * k);
        }
        s.template_left = left;
        s.template_top = top;
        s.template2_left = left2;
        s.template2_top = top2;
        s.disc_outer_diameter = outer;
        s.disc_inner_diameter = inner;
        if (!job.surface.is_preview()) {
            print_discs(job, s, second);
            return LayoutOutcome::drawn;
        }
        job.surface.place_image(platform::ImageSlot::img_left, left, top, outer, outer, job.pictures.img_left);
        if (second)
            job.surface.place_image(platform::ImageSlot::img_right, left2, top2, outer, outer,
                                    job.pictures.img_right);
        return LayoutOutcome::drawn;
    });
}

}  // namespace tarvex
