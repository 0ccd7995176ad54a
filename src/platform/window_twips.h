#pragma once

// Places of controls in twips, as the window designs and the per-type layouts
// give them. The exact twips are kept with the control, so a place read back
// is the place that was set (pixels alone would round to 15-twip steps); the
// pixel geometry follows from them at the control's logical DPI, rounded half
// to even.
class QWidget;

namespace platform {

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Puts `control` at `place` (relative to its parent's client area).
void place_twips(QWidget* control, const TwipsRect& place);
// The place last set in twips; for a control never placed in twips, its
// pixel geometry converted.
TwipsRect twips_place(const QWidget* control);

void set_left_twips(QWidget* control, double left);
void set_top_twips(QWidget* control, double top);
void set_width_twips(QWidget* control, double width);
void set_height_twips(QWidget* control, double height);

// Gives a window a fixed client area of that size.
void set_client_twips(QWidget* window, double width, double height);

// Twips to whole pixels across (x) and down (y) at the control's screen DPI.
int twips_to_pixels_x(const QWidget* control, double twips);
int twips_to_pixels_y(const QWidget* control, double twips);
double pixels_to_twips_x(const QWidget* control, int pixels);
double pixels_to_twips_y(const QWidget* control, int pixels);

}  // namespace platform
