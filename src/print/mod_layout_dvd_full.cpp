#include "print/layout_support.h"
#include "print/cover_type.h"

namespace tarvex {
namespace layout_detail {
namespace {

// "Case Logic Insert": two 5-inch panels cut from strips of the picture.
void paint_case_logic(const LayoutJob& job, const LayoutState& s) {
    const double panel = 5.0 * s.layout_scale;
    const double w = s.area_width;
    platform::SourceRect first;
    first.width = 0.57 * w;
    job.surface.PaintPicture(job.pictures.img_full, s.area_left, s.area_top, panel, s.area_height, first);
    platform::SourceRect second;
    second.x = 0.67 * w;
    second.width = w / 2;
    job.surface.PaintPicture(job.pictures.img_full, s.area_left + w / 2, s.area_top, panel, s.area_height,
                             second);
}

LayoutOutcome print_full(const LayoutJob& job, const template_record& row) {
    LayoutState& s = layout_state();
    const double sw = job.surface.ScaleWidth();
    const double sh = job.surface.ScaleHeight();
    PlacedArea g = area_geometry(job, row);
    if (g.left < 0) g.left = 0;
    if (sw < g.width) g.width = whole(sw);  // squeezed across, left edge kept
    s.template_left = g.left;
    s.template_top = g.top;
    s.area_width = g.width;
    s.area_height = g.height;
    if (sh < g.height || g.top < positioned_box_rule().down.least_start) {
        job.services.show_message(
            QStringLiteral("Paper is too small for Print Dimensions in the Template.DAT file for template ") +
            row.Template_Name);
        return LayoutOutcome::paper_too_small;
    }
    s.area_top = g.top;
    if (sw < s.area_width) {  // the rounding went up
        s.area_left = 0;
        job.surface.PaintPicture(job.pictures.img_full, 0, s.area_top, s.area_width, s.area_height);
        return LayoutOutcome::drawn;
    }
    s.area_left = g.left;
    if (is_case_logic(job.case_type)) paint_case_logic(job, s);
    else job.surface.PaintPicture(job.pictures.img_full, s.area_left, s.area_top, s.area_width, s.area_height);
    return LayoutOutcome::drawn;
}

LayoutOutcome preview_full(const LayoutJob& job, const template_record& row) {
    LayoutState& s = layout_state();
    const double tw = job.surface.ScaleWidth();
    const double th = job.surface.ScaleHeight();
    const PlacedArea g = area_geometry(job, row);
    s.template_left = g.left;
    s.template_top = g.top;
    s.area_width = g.width;
    s.area_height = g.height;
    s.area_top = g.top;
    const QImage& pic = job.pictures.img_full;
    const auto full = platform::ImageSlot::img_full;
    if (th >= g.height && tw >= g.width) {
        s.area_left = g.left;
        job.surface.place_image(full, g.left, g.top, g.width, g.height, pic);
    } else if (th >= g.height) {
        job.surface.place_image(full, 100, g.top, tw - 200, g.height, pic);
    } else {
        job.surface.place_image(full, 100, 50, tw - 200, th - 100, pic);
    }
    return LayoutOutcome::drawn;
}

}  // namespace
}  // namespace layout_detail

LayoutOutcome print_layout_dvd_full(const LayoutJob& job) {
    using namespace layout_detail;
    return template_layout(job, template_type::DVD, [&](const template_record& row) {
        return job.surface.is_preview() ? preview_full(job, row) : print_full(job, row);
    });
}

}  // namespace tarvex
