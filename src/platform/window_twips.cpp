#include "platform/window_twips.h"

#include "platform/twips.h"

#include <QRectF>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr const char* place_property = "twips_place";

int to_pixels(double twips, int dpi) { return static_cast<int>(std::nearbyint(twips::to_pixels(twips, dpi))); }

void set_one(QWidget* control, double TwipsRect::*field, double value) {
    TwipsRect r = twips_place(control);
    r.*field = value;
    place_twips(control, r);
}

}  // namespace

int twips_to_pixels_x(const QWidget* control, double twips) { return to_pixels(twips, control->logicalDpiX()); }
int twips_to_pixels_y(const QWidget* control, double twips) { return to_pixels(twips, control->logicalDpiY()); }

double pixels_to_twips_x(const QWidget* control, int pixels) {
    return twips::from_pixels(pixels, control->logicalDpiX());
}
double pixels_to_twips_y(const QWidget* control, int pixels) {
    return twips::from_pixels(pixels, control->logicalDpiY());
}

void place_twips(QWidget* control, const TwipsRect& place) {
    control->setProperty(place_property, QRectF(place.left, place.top, place.width, place.height));
    // Edges are rounded, not sizes, so controls that touch in twips touch on screen.
    const int left = twips_to_pixels_x(control, place.left);
    const int top = twips_to_pixels_y(control, place.top);
    const int right = twips_to_pixels_x(control, place.left + place.width);
    const int bottom = twips_to_pixels_y(control, place.top + place.height);
    control->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

TwipsRect twips_place(const QWidget* control) {
    const QVariant kept = control->property(place_property);
    if (kept.isValid()) {
        const QRectF r = kept.toRectF();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    const QRect g = control->geometry();
    return {pixels_to_twips_x(control, g.x()), pixels_to_twips_y(control, g.y()),
            pixels_to_twips_x(control, g.width()), pixels_to_twips_y(control, g.height())};
}

void set_left_twips(QWidget* control, double left) { set_one(control, &TwipsRect::left, left); }
void set_top_twips(QWidget* control, double top) { set_one(control, &TwipsRect::top, top); }
void set_width_twips(QWidget* control, double width) { set_one(control, &TwipsRect::width, width); }
void set_height_twips(QWidget* control, double height) { set_one(control, &TwipsRect::height, height); }

void set_client_twips(QWidget* window, double width, double height) {
    window->setFixedSize(twips_to_pixels_x(window, width), twips_to_pixels_y(window, height));
}

}  // namespace platform
