#pragma once
#include "platform/window_twips.h"

#include <array>
#include <cstddef>

// The main window's geometry and the states the layouts give its controls,
// in twips, as plain data: the one place the cover-type layouts, the module
// panels and the outline write to. The window shows it (frm_main::show_layout)
// and never keeps a second copy; tests read it without a display.
namespace tarvex {

// A straight line drawn on the window's client area (the cover outline and
// its fold marks), in twips.
struct LineElement {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    bool Visible = true;
};

// The controls whose places the layouts set, named as the window design names them.
enum class control : int {
    stbar1,
    pic_full,
    img_full,
    pic_left,
    img_left,
    pic_right,
    img_right,
    picX,
    lst_multi,
    multi_progress,
    lbl_txtcaption,
    txt_caption,
    cmd_font,
    lbl_mode,
    lbl_count,
    cmb_letter,
    txt_search,
    lst_covers,
    Drive1,
    Dir1,
    File1,
    lbl_status,
    probbar_single,
    cmd_reverse,
    cmd_print,
    cmd_download,
};
inline constexpr int control_count = 26;

const char* control_name(control c);
// The controls whose visibility (and, for some, enabled state) the layouts
// decide. The picture boxes' visibility belongs to the mode pictures, the
// progress bar's to the transfer.
bool layout_sets_visible(control c);
bool layout_sets_enabled(control c);
// Controls that lie inside a picture box: placed relative to that box.
bool inside_picture_box(control c);
// The status bar and the row on it keep to the window's bottom edge.
bool on_status_bar(control c);

struct ControlLayout {
    platform::TwipsRect place;
    bool visible = true;
    bool enabled = true;
};

// The window frame the layouts' outer sizes were made for: two 4-pixel
// borders, a title bar and a menu bar of 19 pixels each.
inline constexpr double frame_width_twips = 120;
inline constexpr double frame_height_twips = 690;

struct MainWindowLayout {
    double Width = 0;   // outer size, as the layouts give it
    double Height = 0;
    std::array<ControlLayout, control_count> controls{};
    std::array<LineElement, 6> lines{};  // Line1 to Line6
    bool mnu_multiprint_enabled = true;
    bool mnu_multiprint_checked = false;
    bool mnu_mupload_checked = false;
    bool mnu_logs_checked = false;
    bool lst_covers_multi_select = false;

    ControlLayout& operator[](control c) { return controls[size_t(c)]; }
    const ControlLayout& operator[](control c) const { return controls[size_t(c)]; }
    platform::TwipsRect& place(control c) { return controls[size_t(c)].place; }
    const platform::TwipsRect& place(control c) const { return controls[size_t(c)].place; }

    double client_width() const { return Width - frame_width_twips; }
    double client_height() const { return Height - frame_height_twips; }
    // The status bar follows the bottom edge over the full client width.
    void set_window_width(double width);
    void set_window_height(double height);
};

// The window as designed: every control at its design place, the state of a
// DVD full cover in a 1 or 2 disc case with no module on.
MainWindowLayout design_layout();

// How the layout maps onto a client area of another size (the user made the
// window larger or smaller): everything scales by one factor and is centred
// across; the status bar and its row keep to the bottom edge.
struct LayoutView {
    double scale = 1;
    double left = 0;           // twips added across
    double client_height = 0;  // of the shown client area, twips
    double client_width = 0;
};
LayoutView fit_layout(const MainWindowLayout& layout, double client_width, double client_height);
platform::TwipsRect view_place(const MainWindowLayout& layout, const LayoutView& view, control c);
LineElement view_line(const LineElement& line, const LayoutView& view);

}  // namespace tarvex
