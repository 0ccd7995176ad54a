#include "modes/window_layout.h"
#include "foundation/mod_settings.h"
#include "modes/mode_controls.h"
#include "modes/mod_modes.h"
#include "print/cover_type.h"
#include "shell/frm_main.h"
#include "shell/print_commands.h"

#include <optional>

namespace tarvex {
namespace {

struct Size {
    double width;
    double height;
};

enum class flags_rule { kept, cleared, cleared_first };

// One member of the layout family; unset values are left as they are.
struct LayoutMember {
    std::optional<double> height;
    double width;
    std::optional<double> module_width;
    flags_rule flags;
    std::optional<Size> img_full, img_left, img_right;
    bool text_area;       // picX placed for the text cover
    std::optional<double> pic_right_left;
    std::optional<double> lst_covers_height;
    std::optional<double> reverse_left, print_left, download_left;
    std::optional<double> probbar_left;
    bool unchecks_multiprint;  // the Multi-Print entry loses its check mark
    bool reverse;
    bool download;
};

using F = flags_rule;
constexpr auto none = std::nullopt;

// Height, width, module width, flags, pictures, pic_right Left, lst_covers
// Height, button Lefts, progress bar Left, Multi-Print check mark removed, reverse, download.
const LayoutMember split_back{7530, 8910, none, F::cleared, none, Size{4500, 5803}, Size{4100, 5803}, false,
                              4501, none, 6120, 7440, 8880, none, true, true, true};
const LayoutMember split_front{7530, 8910, none, F::cleared, none, Size{4100, 5803}, Size{4500, 5803}, false,
                               4079, none, 6120, 7440, 8880, none, true, true, true};
const LayoutMember dvd_full{none, 8910, 13200, F::kept, Size{8595, 5803}, none, none, false,
                            none, 5415, 6120, 7440, 8880, 5160, false, false, true};
const LayoutMember case_logic{none, 8910, 13200, F::kept, Size{8595, 5512}, none, none, false,
                              none, 5144, 6120, 7440, 8880, 5160, false, false, true};
const LayoutMember dvd_3_disc{7294, 8910, 13200, F::kept, Size{8595, 5533}, none, none, false,
                              none, 5145, 6120, 7440, 8880, 5160, false, false, true};
const LayoutMember dvd_4_5_disc{7011, 8910, 13200, F::kept, Size{8595, 5284}, none, none, false,
                                none, 4896, 6120, 7440, 8880, 5160, false, false, true};
const LayoutMember dvd_6_7_disc{6728, 8910, 13200, F::kept, Size{8595, 5000}, none, none, false,
                                none, 4613, 6120, 7440, 8880, 5160, false, false, true};
const LayoutMember vhs_full{8197, 8910, none, F::cleared_first, Size{8595, 6471}, none, none, false,
                            none, 5415, 6120, 7440, 8880, none, false, false, true};
const LayoutMember zip_case{5855, 8910, none, F::cleared, Size{8595, 4128}, none, none, false,
                            none, 5415, 6120, 7440, 8880, none, false, false, true};
const LayoutMember minidisc_case{6677, 8910, none, F::cleared, Size{8595, 4950}, none, none, false,
                                 none, 5415, 6120, 7440, 8880, none, false, false, true};
const LayoutMember disc_label{6100, 8600, 12442, F::kept, none, Size{4000, 4000}, Size{4000, 4000}, false,
                              4151, none, 5572, 6892, 9600, 3292, false, true, true};
const LayoutMember jewel_case{6100, 9800, 13707, F::kept, none, Size{4000, 4000}, Size{5205, 4000}, false,
                              4201, none, 6830, 8150, 9600, 4550, false, true, true};
const LayoutMember dvd_text{7950, 8910, none, F::cleared_first, none, none, none, true,
                            none, none, 6120, 7440, 8880, none, true, false, false};
const LayoutMember dvd_inlay{7530, 8532, none, F::cleared_first, Size{8200, 5803}, none, none, false,
                             none, none, none, 7060, none, none, false, false, false};

// Multi-upload runs only on top of multi-print, so it ends with it; left on,
// it would leave the panels of no module case at all.
void clear_flags(ModuleFlags& f) {
    f.download_module_on = false;
    f.multi_print_on = false;
    f.multi_upload_on = false;
}

void set_size(MainWindowLayout& w, control c, const std::optional<Size>& size) {
    if (!size) return;
    w.place(c).width = size->width;
    w.place(c).height = size->height;
}

void set_left(MainWindowLayout& w, control c, const std::optional<double>& left) {
    if (left) w.place(c).left = *left;
}

void set_window_size(MainWindowLayout& w, const ModuleFlags& f, const LayoutMember& m) {
    if (m.height) w.set_window_height(*m.height);
    // A layout that keeps the height the previous one left (the DVD full
    // cover) still shows its whole cover above the status bar: after the
    // shorter disc label the cover's lower part was hidden behind it.
    if (!m.height && m.img_full) {
        const double needed = w.place(control::pic_full).top + m.img_full->height +
                              w.place(control::stbar1).height + frame_height_twips;
        if (w.Height < needed) w.set_window_height(needed);
    }
    const bool module = f.multi_print_on || f.download_module_on;
    w.set_window_width(module && m.module_width ? *m.module_width : m.width);
}

void set_pictures(MainWindowLayout& w, const LayoutMember& m) {
    set_size(w, control::img_full, m.img_full);
    set_size(w, control::img_left, m.img_left);
    set_size(w, control::img_right, m.img_right);
    // Each box takes its picture's size, so the picture shows whole whatever
    // size the previous layout left the box.
    for (const auto& [box, picture] : {std::pair{control::pic_full, control::img_full},
                                       std::pair{control::pic_left, control::img_left},
                                       std::pair{control::pic_right, control::img_right}})
        set_size(w, box, Size{w.place(picture).width, w.place(picture).height});
    set_left(w, control::pic_right, m.pic_right_left);
    if (m.text_area) w.place(control::picX) = {135, 495, 8565, 5780};
}

// The sequence every member runs with its own numbers.
void run_layout(MainWindowLayout& w, ModuleFlags& f, const LayoutMember& m) {
    if (m.flags == F::cleared_first) clear_flags(f);
    set_window_size(w, f, m);
    if (m.flags == F::cleared) clear_flags(f);
    set_pictures(w, m);
    if (m.lst_covers_height) w.place(control::lst_covers).height = *m.lst_covers_height;
    set_left(w, control::cmd_reverse, m.reverse_left);
    set_left(w, control::cmd_print, m.print_left);
    set_left(w, control::cmd_download, m.download_left);
    set_left(w, control::probbar_single, m.probbar_left);
    // The status line reaches the first button beside it, whatever place the
    // previous layout left the progress bar (after the disc label a split
    // cover's status was cut to a few words); the bar, shown only while a
    // transfer runs, lies over its end.
    w.place(control::lbl_status).width = w.place(m.reverse ? control::cmd_reverse : control::cmd_print).left - 300;
    if (m.unchecks_multiprint) w.mnu_multiprint_checked = false;
    w[control::cmd_reverse].visible = w[control::cmd_reverse].enabled = m.reverse;
    w[control::cmd_download].visible = m.download;
    for (control c : {control::cmd_font, control::txt_caption, control::lbl_txtcaption})
        w[c].visible = m.text_area;
}

struct Dispatch {
    const char* mode;
    const char* case_type;  // null: any
    window_layout_procedure layout;
};

// First match wins; a DVD full cover in any other case takes the last DVD row.
const Dispatch dispatch[] = {
    {"CD\\DVD Disc Label", nullptr, window_layout_disc_label},
    {"CD\\VCD Jewel Case", nullptr, window_layout_jewel_case},
    {"DVD No Fold In-Lay", nullptr, window_layout_dvd_inlay},
    {"DVD Single Fold In-Lay", nullptr, window_layout_dvd_inlay},
    {"DVD Text Cover", nullptr, window_layout_dvd_text},
    {"DVD Split Cover (Spline w/ Back)", nullptr, window_layout_dvd_split_back},
    {"DVD Split Cover (Spline w/ Front)", nullptr, window_layout_dvd_split_front},
    {"DVD Full Cover", "3 Disc Case", window_layout_dvd_3_disc},
    {"DVD Full Cover", "4 or 5 Disc Case", window_layout_dvd_4_5_disc},
    {"DVD Full Cover", "6 or 7 Disc Case", window_layout_dvd_6_7_disc},
    {"DVD Full Cover", "Case Logic Insert", window_layout_case_logic},
    {"DVD Full Cover", nullptr, window_layout_dvd_full},
    {"Mini-Disc Case", nullptr, window_layout_minidisc_case},
    {"VHS Full Cover", nullptr, window_layout_vhs_full},
    {"ZIP Disc Case", nullptr, window_layout_zip_case},
};

}  // namespace

void window_layout_dvd_split_back(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, split_back); }
void window_layout_dvd_split_front(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, split_front); }
void window_layout_dvd_full(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, dvd_full); }
void window_layout_case_logic(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, case_logic); }
void window_layout_vhs_full(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, vhs_full); }
void window_layout_zip_case(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, zip_case); }
void window_layout_minidisc_case(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, minidisc_case); }
void window_layout_dvd_4_5_disc(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, dvd_4_5_disc); }
void window_layout_dvd_6_7_disc(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, dvd_6_7_disc); }
void window_layout_dvd_3_disc(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, dvd_3_disc); }
void window_layout_disc_label(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, disc_label); }
void window_layout_jewel_case(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, jewel_case); }
void window_layout_dvd_text(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, dvd_text); }
void window_layout_dvd_inlay(MainWindowLayout& w, ModuleFlags& f) { run_layout(w, f, dvd_inlay); }

window_layout_procedure choose_window_layout(QStringView Mode, QStringView Case_Type) {
    for (const Dispatch& row : dispatch) {
        if (Mode != QLatin1String(row.mode)) continue;
        if (row.case_type && Case_Type != QLatin1String(row.case_type)) continue;
        return row.layout;
    }
    return nullptr;
}

bool set_mode_layout(MainWindowLayout& w, ModuleFlags& f, QStringView Mode, QStringView Case_Type) {
    const bool download_was_on = f.download_module_on;
    if (window_layout_procedure layout = choose_window_layout(Mode, Case_Type)) {
        layout(w, f);
        // Offered where the cover type has the module, whatever type came before.
        w.mnu_multiprint_enabled = has_multi_print(Mode);
    }
    arrange_mode_controls(w, Mode, Case_Type);
    return download_was_on && !f.download_module_on;
}

void set_mode_layout() {
    frm_main* window = mode_window();
    if (!window) return;
    ProgramSettings& s = program_settings();
    ModuleFlags f = module_flags();
    const bool download_turned_off = set_mode_layout(window->layout, f, s.Mode, s.Case_Type);
    store_module_flags(f);
    if (download_turned_off) uncheck_all();
    window->show_layout();
}

}  // namespace tarvex
