#include "print/layout_support.h"

namespace tarvex {
namespace layout_detail {
namespace {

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
        // Every value the label needs must be readable; a label is never printed
        // at positions left over from an earlier cover.
        const PlacedArea disc1 = placed(job, disc_label_rules()[0], row);
        const int32_t left = disc1.left, top = disc1.top, outer = disc1.width;
        const int32_t inner = whole(inches(row.Circle2) * s.layout_scale);
        if (outer <= 0 || inner < 0) throw LayoutFailure{};
        const bool second = has_second_disc(row);
        int32_t left2 = s.template2_left, top2 = s.template2_top;
        if (second) {
            const PlacedArea disc2 = placed(job, disc_label_rules()[1], row);
            left2 = disc2.left;
            top2 = disc2.top;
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
