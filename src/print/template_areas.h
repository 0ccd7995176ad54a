#pragma once
#include "print/mod_templates.h"

#include <cstdint>
#include <optional>
#include <span>

// Where a template puts its print areas on a page: the one computation the
// layouts print by and the template check measures with. Lengths are target
// units (twips on paper, preview units in the preview) at `scale` units per
// template inch; results are whole units, halves to even.
namespace tarvex {

struct PageExtent {
    double width = 0;
    double height = 0;
};

// One axis of a print area and the template columns it follows.
struct AxisRule {
    // The distance of the area's start edge from the page's centre line; null:
    // the print centres the area on the page.
    QString template_record::*position = nullptr;
    QString template_record::*size = nullptr;
    // The position counts from the centre line towards the page's far edge
    // (the lower disc or panel of an upright page); else towards the start edge.
    bool away = false;
    // The print refuses an area that starts before this.
    int32_t least_start = 0;
};

struct AreaRule {
    AxisRule across;  // left to right
    AxisRule down;    // top to bottom
};

struct PlacedArea {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

// The start of an area `extent` long centred on a side `side` long; none on overflow.
std::optional<int32_t> centred_start(double side, double extent);

// Where `rule` puts its area on `page`; none when a column it reads is no
// number or a result does not fit 32 bits.
std::optional<PlacedArea> place_area(const AreaRule& rule, const template_record& row, PageExtent page,
                                     double scale);

// A box cover of the DVD family printed at the template's own place (the full
// cover), its top edge at least one unit into the page.
const AreaRule& positioned_box_rule();
// A box cover centred on the page.
const AreaRule& centred_box_rule();
// The two panels of a jewel case, panel 2 below the centre line.
std::span<const AreaRule> jewel_panel_rules();
// The two labels of a disc sheet, disc 2 below the centre line; both as wide
// and high as the disc's diameter.
std::span<const AreaRule> disc_label_rules();
// Disc 2 exists only when both of its positions are numbers.
bool has_second_disc(const template_record& row);
// A jewel panel is printed only with a width and a height above 0.
bool panel_drawn(const PlacedArea& panel);

}  // namespace tarvex
