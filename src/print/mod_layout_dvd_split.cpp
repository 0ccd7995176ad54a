#include "print/layout_support.h"

namespace tarvex {
namespace layout_detail {
namespace {

// Two part pictures side by side, one unit apart, as one cover of the template's
// size centred on the page. f1 and f2 are the parts' shares of the width.
LayoutOutcome split_layout(const LayoutJob& job, double f1, double f2) {
    LayoutState& s = layout_state();
    return template_layout(job, template_type::DVD, [&](const template_record& row) {
        const double sw = job.surface.ScaleWidth();
        const double sh = job.surface.ScaleHeight();
        const PlacedArea g = area_geometry(job, row);
        const int32_t width = g.width;
        const int32_t height = g.height;
        const int32_t area_top = whole(sh / 2 - height / 2.0);
        int32_t area_left = whole(sw / 2 - width / 2.0);
        // Wider than the page: both parts share the page width from x 0. The area
        // keeps the template's width, so the cut lines frame the whole page width.
        const bool fits = sw >= width;
        const double used = fits ? width : sw;
        if (!fits) area_left = 0;
        s.template_left = g.left;
        s.template_top = g.top;
        s.area_width = width;
        s.area_height = height;
        s.area_top = area_top;
        s.area_left = area_left;
        // The preview places the parts exactly where the print puts them.
        show_picture(job, platform::ImageSlot::img_left, job.pictures.img_left, area_left, area_top,
                     used * f1, height);
        show_picture(job, platform::ImageSlot::img_right, job.pictures.img_right, area_left + used * f1 + 1,
                     area_top, used * f2, height);
        return LayoutOutcome::drawn;
    });
}

}  // namespace
}  // namespace layout_detail

LayoutOutcome print_layout_dvd_split_back(const LayoutJob& job) {
    return layout_detail::split_layout(job, 0.5233, 0.4767);
}

LayoutOutcome print_layout_dvd_split_front(const LayoutJob& job) {
    return layout_detail::split_layout(job, 0.4767, 0.5233);
}

}  // namespace tarvex
