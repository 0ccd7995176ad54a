#include "print/template_areas.h"

#include "platform/numeric.h"

namespace tarvex {

namespace {

using R = template_record;

// Start edge and extent of one axis.
struct Span {
    int32_t start = 0, extent = 0;
};

std::optional<Span> place_axis(const AxisRule& rule, const template_record& row, double side, double scale) {
    const auto size = template_inches(row.*rule.size);
    if (!size) return std::nullopt;
    const auto extent = platform::round_half_even(*size * scale);
    if (!extent) return std::nullopt;
    if (!rule.position) {
        const auto start = centred_start(side, *extent);
        if (!start) return std::nullopt;
        return Span{*start, *extent};
    }
    const auto from_centre = template_inches(row.*rule.position);
    if (!from_centre) return std::nullopt;
    const double offset = *from_centre * scale;
    const auto start = platform::round_half_even(rule.away ? side / 2 + offset : side / 2 - offset);
    if (!start) return std::nullopt;
    return Span{*start, *extent};
}

constexpr int32_t dvd_least_top = 1;

const AreaRule positioned_box{{&R::TopX1, &R::Width1}, {&R::TopY1, &R::Height1, false, dvd_least_top}};
const AreaRule centred_box{{nullptr, &R::Width1}, {nullptr, &R::Height1}};
const AreaRule jewel_panels[] = {{{&R::TopX1, &R::Width1}, {&R::TopY1, &R::Height1}},
                                 {{&R::TopX2, &R::Width2}, {&R::TopY2, &R::Height2, true}}};
const AreaRule disc_labels[] = {{{&R::TopX1, &R::Circle1}, {&R::TopY1, &R::Circle1}},
                                {{&R::TopX2, &R::Circle1}, {&R::TopY2, &R::Circle1, true}}};

}  // namespace

std::optional<int32_t> centred_start(double side, double extent) {
    return platform::round_half_even(side / 2 - extent / 2.0);
}

std::optional<PlacedArea> place_area(const AreaRule& rule, const template_record& row, PageExtent page,
                                     double scale) {
    const auto across = place_axis(rule.across, row, page.width, scale);
    const auto down = place_axis(rule.down, row, page.height, scale);
    if (!across || !down) return std::nullopt;
    return PlacedArea{across->start, down->start, across->extent, down->extent};
}

const AreaRule& positioned_box_rule() { return positioned_box; }
const AreaRule& centred_box_rule() { return centred_box; }
std::span<const AreaRule> jewel_panel_rules() { return jewel_panels; }
std::span<const AreaRule> disc_label_rules() { return disc_labels; }

bool has_second_disc(const template_record& row) {
    return template_inches(row.TopX2) && template_inches(row.TopY2);
}

bool panel_drawn(const PlacedArea& panel) { return panel.width > 0 && panel.height > 0; }

}  // namespace tarvex
