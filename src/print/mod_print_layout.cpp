#include "print/mod_print_layout.h"
#include "print/cover_type.h"
#include "print/layout_support.h"
#include "print/mod_preview.h"
#include "print/template_areas.h"
#include "platform/numeric.h"

namespace tarvex {

LayoutState& layout_state() {
    static LayoutState state;
    return state;
}

namespace layout_detail {

int32_t whole(double value) {
    const auto v = platform::round_half_even(value);
    if (!v) throw LayoutFailure{};
    return *v;
}

double inches(const QString& value) {
    const auto v = template_inches(value);
    if (!v) throw LayoutFailure{};
    return *v;
}

int32_t centred(double side, double extent) {
    const auto start = centred_start(side, extent);
    if (!start) throw LayoutFailure{};
    return *start;
}

int16_t scale_for(const platform::PrintSurface& surface) { return surface.is_preview() ? 480 : 1440; }

std::optional<template_record> lookup_template(const LayoutJob& job, template_type family) {
    const QString wanted = job.services.remembered_template(family);
    const int count = std::clamp<int>(template_count(family), 0, template_max_rows);
    int row = 0;
    bool found = false;
    do {
        ++row;
        found = template_table(family)[row][col_Template_Name] == wanted;
    } while (!found && row < count);
    const template_record record = template_row_record(family, row);
    // The fallback row is asked about as well: an untested template never prints unasked.
    if (!job.surface.is_preview() && record.Certified == QLatin1String("False") &&
        !job.services.ask_yes_no(QStringLiteral("This Template is not been tested yet.  It may produced "
                                                "unintended results, Do you still wish to print?"))) {
        layout_state().template_refused = true;
        return std::nullopt;
    }
    return record;
}

PlacedArea placed(const LayoutJob& job, const AreaRule& rule, const template_record& row) {
    const auto area = place_area(rule, row, {job.surface.ScaleWidth(), job.surface.ScaleHeight()},
                                 layout_state().layout_scale);
    if (!area) throw LayoutFailure{};
    return *area;
}

PlacedArea area_geometry(const LayoutJob& job, const template_record& row) {
    const PlacedArea a = placed(job, positioned_box_rule(), row);
    if (a.width <= 0 || a.height <= 0) throw LayoutFailure{};
    return a;
}

void log_layout_failure(const LayoutJob& job) {
    job.services.add_log(job.services.get_text(layout_failed_text) + QStringLiteral(":  ") + job.mode, 2);
}

void show_picture(const LayoutJob& job, platform::ImageSlot slot, const QImage& picture, double x,
                  double y, double width, double height) {
    if (job.surface.is_preview()) job.surface.place_image(slot, x, y, width, height, picture);
    else job.surface.PaintPicture(picture, x, y, width, height);
}

void place_centred(const LayoutJob& job, const QImage& picture, int32_t width, int32_t height,
                   bool clamp_width) {
    const double sw = job.surface.ScaleWidth();
    const double sh = job.surface.ScaleHeight();
    int32_t left = 0;
    const int32_t top = centred(sh, height);
    if (clamp_width && sw < width) {
        width = whole(sw);
    } else {
        left = centred(sw, width);
    }
    LayoutState& s = layout_state();
    s.area_width = width;
    s.area_height = height;
    s.area_left = left;
    s.area_top = top;
    show_picture(job, platform::ImageSlot::img_full, picture, left, top, width, height);
}

namespace {

// The common model: look up the family's template, record its position and size,
// and centre the whole-cover picture on the page.
LayoutOutcome common_layout(const LayoutJob& job, template_type family, bool clamp_width) {
    LayoutState& s = layout_state();
    return template_layout(job, family, [&](const template_record& row) {
        const PlacedArea g = area_geometry(job, row);
        s.template_left = g.left;
        s.template_top = g.top;
        place_centred(job, job.pictures.img_full, g.width, g.height, clamp_width);
        return LayoutOutcome::drawn;
    });
}

void prefer_inlay_template_of_mode(const LayoutJob& job) {
    if (!job.surface.is_preview()) return;
    if (const QString name = preview_inlay_template(job.mode); !name.isEmpty())
        job.services.set_remembered_template(template_type::Inlay, name);
}

}  // namespace
}  // namespace layout_detail

LayoutOutcome print_layout_minidisc_case(const LayoutJob& job) {
    return layout_detail::common_layout(job, template_type::MiniDisc_Jewel, false);
}

LayoutOutcome print_layout_zip_case(const LayoutJob& job) {
    return layout_detail::common_layout(job, template_type::ZipDisc, false);
}

LayoutOutcome print_layout_dvd_nofold_inlay(const LayoutJob& job) {
    layout_detail::prefer_inlay_template_of_mode(job);
    return layout_detail::common_layout(job, template_type::Inlay, true);
}

LayoutOutcome print_layout_dvd_singlefold_inlay(const LayoutJob& job) {
    layout_detail::prefer_inlay_template_of_mode(job);
    return layout_detail::common_layout(job, template_type::Inlay, true);
}

LayoutOutcome print_layout_vhs_full(const LayoutJob& job) {
    return layout_detail::common_layout(job, template_type::VHS, true);
}

LayoutOutcome print_layout_dvd_text(const LayoutJob& job) {
    using namespace layout_detail;
    LayoutState& s = layout_state();
    s.layout_scale = scale_for(job.surface);
    return guarded(job, [&] {
        const int32_t width = whole(10.75 * s.layout_scale);
        const int32_t height = whole(7.25 * s.layout_scale);
        place_centred(job, job.pictures.picX, width, height, true);
        return LayoutOutcome::drawn;
    });
}

layout_routine layout_routine_for(const QString& mode) {
    const cover_type_info* row = find_cover_type(mode);
    return row ? row->layout : nullptr;
}

LayoutOutcome run_layout(const LayoutJob& job) {
    const layout_routine routine = layout_routine_for(job.mode);
    return routine ? routine(job) : LayoutOutcome::no_routine;
}

}  // namespace tarvex
