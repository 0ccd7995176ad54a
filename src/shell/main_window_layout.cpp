/*
 * Computes where the main window's controls and lines go, in twips, for a client area of a given
 * size. design_layout builds the starting layout, fit_layout derives one scale and a left offset
 * from it, and view_place and view_line apply these to a control or a line. The view must come
 * from the same layout that view_place gets. Fitting never changes the layout, so rounding does
 * not build up over repeated resizes.
 */
#include "shell/main_window_layout.h"

#include <algorithm>
#include <cmath>

namespace tarvex {
namespace {

// Indexed by the value of control, so the order must follow the enum exactly; a name too few would
// compile and leave a null pointer at the end.
constexpr const char* names[control_count] = {
    "stbar1",      "pic_full",     "img_full",   "pic_left",  "img_left",       "pic_right",      "img_right",
    "picX",        "lst_multi",    "multi_progress", "lbl_txtcaption", "txt_caption", "cmd_font", "lbl_mode",
    "lbl_count",   "cmb_letter",   "txt_search", "lst_covers", "Drive1",        "Dir1",           "File1",
    "lbl_status",  "probbar_single", "cmd_reverse", "cmd_print", "cmd_download",
};

// A window within a few per cent of its layout's size shows the layout as it
// is: pixel rounding and the window manager's frame do not rescale it.
constexpr double exact_band = 0.05;
// A client area this close to the layout's (pixel rounding) counts as exactly it.
constexpr double rounding_twips = 30;

// 8780 shown against 8790 laid out gives 8790; a difference of exactly 30 is kept as shown.
double snapped(double shown, double laid_out) {
    return std::abs(shown - laid_out) < rounding_twips ? laid_out : shown;
}

}  // namespace

const char* control_name(control c) { return names[size_t(c)]; }

bool layout_sets_visible(control c) {
    switch (c) {
    case control::lst_multi:
    case control::multi_progress:
    case control::lbl_txtcaption:
    case control::txt_caption:
    case control::cmd_font:
    case control::lbl_count:
    case control::cmb_letter:
    case control::txt_search:
    case control::lst_covers:
    case control::Drive1:
    case control::Dir1:
    case control::File1:
    case control::cmd_reverse:
    case control::cmd_download: return true;
    default: return false;
    }
}

// A subset of layout_sets_visible: cmd_download, for one, has its visibility set by the layouts
// but not its enabled state.
bool layout_sets_enabled(control c) {
    switch (c) {
    case control::lst_multi:
    case control::multi_progress:
    case control::Drive1:
    case control::Dir1:
    case control::File1:
    case control::cmd_reverse: return true;
    default: return false;
    }
}

bool inside_picture_box(control c) {
    return c == control::img_full || c == control::img_left || c == control::img_right;
}

bool on_status_bar(control c) {
    switch (c) {
    case control::stbar1:
    case control::lbl_status:
    case control::probbar_single:
    case control::cmd_reverse:
    case control::cmd_print:
    case control::cmd_download: return true;
    default: return false;
    }
}

void MainWindowLayout::set_window_width(double width) {
    Width = width;
    place(control::stbar1).width = client_width();
}

// Moves only the bar. The buttons and the status text on it keep their tops and need placing again
// after a change of height, as design_layout does.
void MainWindowLayout::set_window_height(double height) {
    Height = height;
    platform::TwipsRect& bar = place(control::stbar1);
    bar.top = client_height() - bar.height;
}

MainWindowLayout design_layout() {
    MainWindowLayout w;
    const auto set = [&w](control c, platform::TwipsRect place, bool visible, bool enabled = true) {
        w[c] = {place, visible, enabled};
    };
    set(control::stbar1, {0, 6735, 17265, 555}, true);
    set(control::pic_full, {120, 480, 8595, 5803}, false);
    set(control::img_full, {0, 0, 8595, 5803}, true);
    set(control::pic_left, {120, 480, 4500, 5803}, false);
    set(control::img_left, {0, 0, 4500, 5803}, true);
    set(control::pic_right, {4501, 480, 4100, 5803}, false);
    set(control::img_right, {0, 0, 4100, 5803}, true);
    set(control::picX, {120, 480, 8560, 5773}, false);
    set(control::lst_multi, {120, 480, 8595, 5565}, false);
    set(control::multi_progress, {120, 6000, 8595, 285}, false);
    set(control::lbl_txtcaption, {240, 6400, 1095, 255}, false);
    set(control::txt_caption, {1440, 6360, 2745, 270}, false);
    // Taller than designed (255): the skins' button padding cut the text's descenders.
    set(control::cmd_font, {4320, 6330, 1335, 330}, false);
    set(control::lbl_mode, {120, 120, 3400, 300}, true);
    set(control::lbl_count, {8280, 120, 4500, 300}, true);
    set(control::cmb_letter, {8800, 480, 4000, 315}, false);
    set(control::txt_search, {8800, 480, 4000, 315}, false);
    set(control::lst_covers, {8800, 840, 4000, 5415}, false);
    set(control::Drive1, {8800, 480, 4000, 315}, false, false);
    set(control::Dir1, {8800, 840, 4000, 1890}, false, false);
    set(control::File1, {8800, 2760, 4000, 3405}, false, false);
    set(control::lbl_status, {120, 6960, 4935, 255}, true);
    set(control::probbar_single, {5160, 6880, 2205, 360}, false);
    set(control::cmd_reverse, {6120, 6880, 1215, 360}, false, false);
    // Wide enough for its widest caption, "Zurücksetzen" (text 1044 in German).
    set(control::cmd_print, {7440, 6880, 1335, 360}, true);
    set(control::cmd_download, {8880, 6880, 3880, 360}, false);
    w.lines = {{{120, 6270, 8700, 6270, true},
                {120, 480, 8700, 480, true},
                {8700, 480, 8700, 6270, true},
                {120, 480, 120, 6270, true},
                {4175, 120, 4175, 480, true},
                {4625, 120, 4625, 480, true}}};
    // Has to follow the set calls, because it reads the bar's height and overwrites its top: 7305
    // - 690 = 6615 of client height, less 555, puts the bar at 6060.
    w.set_window_height(7305);
    // The client width becomes 8910 - 120 = 8790. Controls that start further right, such as
    // lst_covers at 8800, lie outside it and begin hidden.
    w.set_window_width(8910);

    // The row sits on the status bar; the status line ends short of the progress bar.
    const double bar_top = w.place(control::stbar1).top;
    // With the bar at 6060 this row lands at 6160 and the status text at 6240, replacing the tops
    // given above.
    for (control c : {control::cmd_reverse, control::cmd_print, control::cmd_download, control::probbar_single})
        w.place(c).top = bar_top + 100;
    w.place(control::lbl_status).top = bar_top + 180;
    w.place(control::lbl_status).width = w.place(control::probbar_single).left - 300;
    return w;
}

LayoutView fit_layout(const MainWindowLayout& layout, double client_width, double client_height) {
    LayoutView view;
    view.client_width = client_width;
    view.client_height = client_height;
    const double across = layout.client_width() > 0 ? client_width / layout.client_width() : 1;
    const double down = layout.client_height() > 0 ? client_height / layout.client_height() : 1;
    // The smaller ratio wins so that the whole layout fits: a client area of 17580 by 9922.5 on
    // the designed 8790 by 6615 gives 2 and 1.5, hence 1.5.
    double scale = std::min(across, down);
    // The negated comparison also catches NaN, which falls back to 1 like zero and negative
    // ratios.
    if (!(scale > 0) || std::abs(scale - 1) < exact_band) scale = 1;
    view.scale = scale;
    if (scale == 1) {
        view.client_width = snapped(client_width, layout.client_width());
        view.client_height = snapped(client_height, layout.client_height());
    }
    // In that example (17580 - 13185) / 2 = 2197.5. Within the exact band the client area can be
    // narrower than the unscaled layout; the clamp then keeps the left edge at 0 and lets the
    // right side run over.
    view.left = std::max(0.0, (view.client_width - layout.client_width() * scale) / 2);
    return view;
}

platform::TwipsRect view_place(const MainWindowLayout& layout, const LayoutView& view, control c) {
    const platform::TwipsRect& p = layout.place(c);
    const double s = view.scale;
    // Relative to the box, which already carries the view's left offset; adding it here would
    // shift the image twice.
    if (inside_picture_box(c)) return {p.left * s, p.top * s, p.width * s, p.height * s};
    if (c == control::stbar1)
        return {0, view.client_height - p.height * s, view.client_width, p.height * s};
    // The row keeps its distance from the window's bottom edge, whatever the
    // window manager left of the client area.
    const double top = on_status_bar(c) ? view.client_height - (layout.client_height() - p.top) * s : p.top * s;
    // At scale 1 and a client height of 6700, cmd_print at 6160 lies 455 above the layout's bottom
    // of 6615, so its top becomes 6245.
    return {view.left + p.left * s, top, p.width * s, p.height * s};
}

LineElement view_line(const LineElement& line, const LayoutView& view) {
    const double s = view.scale;
    return {view.left + line.X1 * s, line.Y1 * s, view.left + line.X2 * s, line.Y2 * s, line.Visible};
}

}  // namespace tarvex
