#include "print/layout_support.h"

namespace tarvex {
namespace layout_detail {
namespace {

double shape_ratio(int32_t width, int32_t height) {
    return (width == 0 || height == 0) ? 0.0 : double(width) / double(height);
}

struct PanelPictures {
    const QImage* panel1;
    const QImage* panel2;
};

// Which picture goes on which panel, from the panels' shapes: the wider panel
// takes the back (the wider picture); two panels of one shape take the same one.
PanelPictures choose_pictures(const LayoutState& s, const CoverPictures& pics) {
    const double r1 = shape_ratio(s.template_width, s.template_height);
    const double r2 = shape_ratio(s.template2_width, s.template2_height);
    const QImage* front = &pics.img_left;
    const QImage* back = &pics.img_right;
    if (r1 > r2 && r2 != 0) return {back, front};
    if (r1 == r2 && r2 > 1.1) return {back, back};
    if (r1 == r2 && r2 < 1.1) return {front, front};
    return {front, back};
}

}  // namespace
}  // namespace layout_detail

LayoutOutcome print_layout_jewel_case(const LayoutJob& job) {
    using namespace layout_detail;
    LayoutState& s = layout_state();
    return template_layout(job, template_type::Jewel, [&](const template_record& row) {
        const double k = s.layout_scale;
        const double w = job.surface.ScaleWidth();
        const double h = job.surface.ScaleHeight();
        LayoutState g = s;
        g.template_left = whole(w / 2 - inches(row.TopX1) * k);
        g.template_top = whole(h / 2 - inches(row.TopY1) * k);
        g.template_height = whole(inches(row.Height1) * k);
        g.template_width = whole(inches(row.Width1) * k);
        g.template2_left = whole(w / 2 - inches(row.TopX2) * k);
        g.template2_top = whole(h / 2 + inches(row.TopY2) * k);
        g.template2_height = whole(inches(row.Height2) * k);
        g.template2_width = whole(inches(row.Width2) * k);
        s = g;
        const PanelPictures pics = choose_pictures(s, job.pictures);
        // The preview shows panel 1 in its right image control and panel 2 in its left one.
        bool drawn = false;
        if (s.template_width > 0 && s.template_height > 0) {
            show_picture(job, platform::ImageSlot::img_right, *pics.panel1, s.template_left, s.template_top,
                         s.template_width, s.template_height);
            drawn = true;
        }
        if (s.template2_width > 0 && s.template2_height > 0) {
            show_picture(job, platform::ImageSlot::img_left, *pics.panel2, s.template2_left, s.template2_top,
                         s.template2_width, s.template2_height);
            drawn = true;
        }
        if (!drawn) throw LayoutFailure{};
        return LayoutOutcome::drawn;
    });
}

}  // namespace tarvex
