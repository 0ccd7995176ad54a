#include "modes/mod_mode_switch.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "modes/mod_mode_pictures.h"
#include "modes/mod_modes.h"
#include "modes/module_panels.h"
#include "print/mod_cover.h"
#include "print/print_services.h"
#include "shell/frm_main.h"
#include "shell/mod_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvex {

namespace {

QWidget* box_of(frm_main& w, CoverSlot slot) {
    switch (slot) {
    case CoverSlot::left: return w.pic_left;
    case CoverSlot::right: return w.pic_right;
    case CoverSlot::full: break;
    }
    return w.pic_full;
}

void show_box(CoverSlot slot, bool visible) {
    if (frm_main* w = mode_window()) box_of(*w, slot)->setVisible(visible);
}

// The picture of a part as the window holds it now: the first part is the
// whole picture of a one-picture cover or the left part of a two-part one.
// The pictures stay in memory; nothing is read from the files again.
QImage held_picture(int part, picture_class held) {
    const CoverState& c = cover_state();
    if (part == 1)
        return c.picture_path_1.isEmpty() ? QImage()
                                          : (held == picture_class::whole ? c.pictures.img_full : c.pictures.img_left);
    return c.picture_path_2.isEmpty() ? QImage() : c.pictures.img_right;
}

void full_picture(picture_class held) {
    set_cover_picture(CoverSlot::full, held_picture(1, held));
    show_box(CoverSlot::full, true);
}

void two_parts(picture_class held, bool only_loaded) {
    set_cover_picture(CoverSlot::left, held_picture(1, held));
    set_cover_picture(CoverSlot::right, held_picture(2, held));
    for (CoverSlot slot : {CoverSlot::left, CoverSlot::right})
        show_box(slot, !only_loaded || !cover_picture(slot).isNull());
    cover_state().next_part = 1;
}

// A whole picture becomes the first part; the next opened picture is the second.
void split(picture_class held) {
    set_cover_picture(CoverSlot::left, held_picture(1, held));
    show_box(CoverSlot::left, true);
    set_cover_picture(CoverSlot::right, QImage());
    show_box(CoverSlot::right, false);
    cover_state().next_part = 2;
}

// The layout that follows (apply_settings) shows the button as the layout
// model holds it.
void set_reverse(reverse_button reverse) {
    frm_main* w = mode_window();
    if (!w || reverse == reverse_button::unchanged) return;
    ControlLayout& button = w->layout[control::cmd_reverse];
    button.visible = button.enabled = reverse == reverse_button::on;
}

bool is_type(const QString& mode, cover_type type) {
    const cover_type_info* row = find_cover_type(mode);
    return row && row->type == type;
}

// An unknown Mode becomes a DVD full cover in the first case type, applied at
// once; that inner run meets a known Mode, so it goes one level deep at most.
void reset_unknown_mode() {
    static int depth = 0;
    if (depth > 0) return;
    ++depth;
    ProgramSettings& s = program_settings();
    const QString dvd_full = mode_text(cover_type::dvd_full);
    s.Mode = dvd_full;
    mode_state().applied_mode = dvd_full;
    set_reverse(reverse_button::off);
    clear_mode_menus();
    s.Case_Type = QLatin1String(case_type_table().front().name);
    show_current_mode();
    apply_mode_change();
    cover_state().mode_paper_class = case_type_table().front().paper_class;
    --depth;
}

}  // namespace

void switch_mode() {
    ProgramSettings& s = program_settings();
    ModeState& m = mode_state();
    CoverState& c = cover_state();
    if (s.Mode != m.applied_mode) s.Save_Printer = false;  // a new cover type shows the print dialog again
    classify_previous_mode();
    const picture_class held = c.image_class;

    const cover_type_info* type = find_cover_type(s.Mode);
    if (!type) {
        reset_unknown_mode();
        return;
    }
    if (type->has_case_types && s.Case_Type.isEmpty()) {
        s.Case_Type = QLatin1String(case_type_table().front().name);
        show_current_mode();
    }

    // What cannot be carried is the pictures only: the multi list's rows stay
    // with their module over every change of cover type or module.
    const mode_switch_info& row = mode_switch_row(type->type);
    switch (row.carry) {
    case carry_rule::full_picture:
        c.next_part = 1;
        m.two_part_mode = false;
        if (held == picture_class::whole)
            full_picture(held);
        else
            clear_cover_pictures();
        break;
    case carry_rule::split_or_parts:
        if (held == picture_class::whole)
            split(held);
        else if (held == picture_class::two_parts)
            two_parts(held, false);
        else
            clear_cover_pictures();
        break;
    case carry_rule::parts:
    case carry_rule::parts_if_loaded:
        if (held == picture_class::two_parts)
            two_parts(held, row.carry == carry_rule::parts_if_loaded);
        else
            clear_cover_pictures();
        break;
    case carry_rule::inlay:
        // The two in-lays hand their picture to each other; applying the
        // settings again keeps it as well, so saving the options loses no work.
        if (!is_type(m.applied_mode, type->type) && !(row.partner && is_type(m.applied_mode, *row.partner)))
            clear_cover_pictures();
        break;
    case carry_rule::text_cover:
        // Applying the settings again keeps what was drawn.
        if (!is_type(m.applied_mode, cover_type::dvd_text) || c.pictures.picX.isNull())
            start_text_cover();
        else if (frm_main* w = mode_window())
            w->picX->setVisible(true);
        break;
    }
    if (row.two_part) m.two_part_mode = *row.two_part;
    m.applied_mode = s.Mode;
    set_reverse(row.reverse);
}

void apply_settings() {
    switch_mode();
    set_mode_layout();
    apply_module_panels();
    place_module_panels();
    apply_mode_images();
}

void apply_mode_change() {
    if (main_state().startup_complete) online_services().stop_cover_downloads();
    apply_settings();
    if (!main_state().startup_complete) return;
    const ProgramSettings& s = program_settings();
    QString line = get_text(1003) + QStringLiteral(":  \"") + s.Mode + QLatin1Char('"');
    if (!s.Case_Type.isEmpty()) line += QStringLiteral(" \"") + s.Case_Type + QLatin1Char('"');
    add_log(line, 3);
}

}  // namespace tarvex
