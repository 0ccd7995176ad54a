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
        const PlacedArea p1 = placed(job, jewel_panel_rules()[0], row);
        const PlacedArea p2 = placed(job, jewel_panel_rules()[1], row);
        s.template_left = p1.left;
        s.template_top = p1.top;
        s.template_height = p1.height;
        s.template_width = p1.width;
        s.template2_left = p2.left;
        s.template2_top = p2.top;
        s.template2_height = p2.height;
        s.template2_width = p2.width;
        const PanelPictures pics = choose_pictures(s, job.pictures);
        // The preview shows panel 1 in its right image control and panel 2 in its left one.
        bool drawn = false;
        if (panel_drawn(p1)) {
            show_picture(job, platform::ImageSlot::img_right, *pics.panel1, s.template_left, s.template_top,
                         s.template_width, s.template_height);
            drawn = true;
        }
        if (panel_drawn(p2)) {
            show_picture(job, platform::ImageSlot::img_left, *pics.panel2, s.template2_left, s.template2_top,
                         s.template2_width, s.template2_height);
            drawn = true;
        }
        if (!drawn) throw LayoutFailure{};
        return LayoutOutcome::drawn;
    });
}

}  // namespace tarvex
