#include "modes/module_panels.h"
#include "foundation/frm_logs.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "shell/download_sections.h"
#include "shell/log_dock.h"
#include "modes/mod_modes.h"
#include "platform/text_fit.h"
#include "print/mod_cover_queue.h"
#include "shell/frm_main.h"
#include "shell/mod_covers.h"
#include "shell/mod_main.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTreeView>

namespace tarvex {
namespace {

// What each case shows; see apply_module_panels.
struct PanelRow {
    bool multi_list;
    PrintButtonState print;
    DownloadButtonState download;
    bool multiprint_checked;
    bool mupload_checked;
    std::optional<bool> download_visible;  // unset: kept
    bool multi_select;
    bool refresh_cover_list;
    bool count_shown;  // false: the count is emptied instead
    bool browser;
    bool cover_list;
};

using P = PrintButtonState;
using D = DownloadButtonState;

const PanelRow rows[] = {
    /* A */ {true, P::upload_all, D::add_to_upload_list, false, true, true, true, false, false, true, false},
    /* B */ {true, P::print_all, D::add_to_print_list, true, false, std::nullopt, true, true, true, false, true},
    /* C */ {true, P::print_all, D::add_to_print_list, true, false, true, true, false, false, true, false},
    /* D */ {false, P::print_cover, D::download_cover, false, false, true, false, true, true, false, true},
    /* E */ {false, P::print_cover, D::download_cover, false, false, false, false, false, false, false, false},
};

// The panel column by cover type: jewel case, disc label, any other.
struct Column {
    double left;
    double drive_top, dir_top, file_top;
    double drive_height, dir_height, file_height;
    std::optional<double> multi_count_left;
    double download_left;
    double covers_height;
    double multi_height, multi_width;
    double progress_top, progress_width;
    double download_count_left;
};

const Column jewel{9507, 480, 840, 2370, 315, 1500, 2115, std::nullopt, 9600, 3627, 3720, 9286, 4201, 9288, 8027};
const Column disc{8252, 480, 840, 2370, 315, 1500, 2115, 6772, 8345, 3627, 3720, 8047, 4201, 8047, 6772};
const Column other{8800, 480, 840, 2760, 315, 1890, 3405, std::nullopt, 8880, 5415, 5565, 8595, 6000, 8595, 7320};

// Clear of the mode caption and the spine marks of every cover type.
constexpr double count_room_leftwards = 1500;

const Column& column_of(QStringView Mode) {
    if (Mode == QLatin1String("CD\\VCD Jewel Case")) return jewel;
    if (Mode == QLatin1String("CD\\DVD Disc Label")) return disc;
    return other;
}

void place_multi_print(MainWindowLayout& w, const Column& c) {
    for (control ctl : {control::cmb_letter, control::lst_covers, control::txt_search, control::Drive1, control::Dir1,
                        control::File1})
        w.place(ctl).left = c.left;
    w.place(control::Drive1).top = c.drive_top;
    w.place(control::Dir1).top = c.dir_top;
    w.place(control::File1).top = c.file_top;
    w.place(control::Drive1).height = c.drive_height;
    w.place(control::Dir1).height = c.dir_height;
    w.place(control::File1).height = c.file_height;
    if (c.multi_count_left) w.place(control::lbl_count).left = *c.multi_count_left;
    w.place(control::cmd_download).left = c.download_left;
    w.place(control::lst_covers).height = c.covers_height;
    w.place(control::lst_multi).height = c.multi_height;
    w.place(control::lst_multi).width = c.multi_width;
    w.place(control::multi_progress).top = c.progress_top;
    w.place(control::multi_progress).width = c.progress_width;
}

void place_download(MainWindowLayout& w, const Column& c) {
    w.place(control::cmb_letter).left = c.left;
    w.place(control::lst_covers).left = c.left;
    w.place(control::lst_covers).height = c.covers_height;
    w.place(control::txt_search).left = c.left;
    // The count ends where the cover list ends, right-aligned, with room for
    // its longest text: at its design width "Total in Category" and the
    // section were always cut off.
    platform::TwipsRect& count = w.place(control::lbl_count);
    const platform::TwipsRect& list = w.place(control::lst_covers);
    count.left = c.download_count_left - count_room_leftwards;
    count.width = list.left + list.width - count.left;
    w.place(control::cmd_download).left = c.download_left;
}

void apply_row(MainWindowLayout& w, const PanelRow& row, PanelOutcome& out) {
    for (control c : {control::lst_multi, control::multi_progress}) w[c].visible = w[c].enabled = row.multi_list;
    out.print_button = row.print;
    out.download_button = row.download;
    w.mnu_multiprint_checked = row.multiprint_checked;
    w.mnu_mupload_checked = row.mupload_checked;
    if (row.download_visible) w[control::cmd_download].visible = *row.download_visible;
    w.lst_covers_multi_select = row.multi_select;
    out.refresh_cover_list = row.refresh_cover_list;
    // Without the cover list the count's place lies beyond the window's edge.
    w[control::lbl_count].visible = row.count_shown;
    if (!row.count_shown) out.empty_count = true;
    for (control c : {control::Drive1, control::Dir1, control::File1}) w[c].visible = w[c].enabled = row.browser;
    w[control::lst_covers].visible = w[control::cmb_letter].visible = row.cover_list;
    // The list is filled anew from the section, or hidden: no search results stay.
    w[control::txt_search].visible = false;
}

frm_main* window() { return mode_window(); }

// Multi-upload runs only on top of multi-print: whoever turned multi-print off
// outside the View menu (an opened picture, the options) ended it too, its rows
// waiting in their queue. Left on, no module's panels would fit the flags: the
// list stayed over the cover, the file browser beyond the window's edge.
void end_upload_without_multi_print() {
    const ModuleFlags f = module_flags();
    if (upload_follows_multi_print(f) == f) return;
    store_module_flags(upload_follows_multi_print(f));
    add_log(QStringLiteral("Disabled the Multi-Upload Module"), 3);
}

// The module whose rows the multi list shows in each case; none where it is hidden.
QueueUse queue_use_of(panel_case chosen) {
    switch (chosen) {
    case panel_case::A: return QueueUse::upload_files;
    case panel_case::B: return QueueUse::print_downloads;
    case panel_case::C: return QueueUse::print_files;
    default: return QueueUse::none;
    }
}

}  // namespace

panel_case choose_panel_case(const ModuleFlags& f) {
    const bool mp = f.multi_print_on, dl = f.download_module_on, up = f.multi_upload_on;
    if (mp && !dl && up) return panel_case::A;
    if (mp && dl && !up) return panel_case::B;
    if (mp && !dl && !up) return panel_case::C;
    if (!mp && dl && !up) return panel_case::D;
    if (!mp && !dl && !up) return panel_case::E;
    return panel_case::none;
}

PanelOutcome apply_module_panels(MainWindowLayout& w, const ModuleFlags& f, QStringView Mode, QStringView Case_Type) {
    PanelOutcome out;
    out.chosen = choose_panel_case(f);
    if (out.chosen == panel_case::none) return out;
    apply_row(w, rows[int(out.chosen)], out);
    const QString first = out.chosen == panel_case::A ? get_text(1010) : Mode.toString();
    out.mode_label = first + QStringLiteral("  ") + Case_Type.toString();
    return out;
}

void place_module_panels(MainWindowLayout& w, const ModuleFlags& f, QStringView Mode, bool Logging) {
    const Column& c = column_of(Mode);
    if (f.multi_print_on) place_multi_print(w, c);
    if (f.download_module_on) place_download(w, c);
    if (f.multi_print_on || f.download_module_on) {
        const platform::TwipsRect& covers = w.place(control::lst_covers);
        w.set_window_height(covers.top + covers.height + 1200 + w.place(control::stbar1).height);
    }
    const double bar_top = w.place(control::stbar1).top;
    for (control ctl : {control::cmd_reverse, control::cmd_print, control::cmd_download, control::probbar_single})
        w.place(ctl).top = bar_top + 100;
    w.place(control::lbl_status).top = bar_top + 180;
    w.mnu_logs_checked = Logging;
}

QString window_caption(const QString& title, const QString& version, bool multiprint_checked,
                       bool download_module_on) {
    const int text = multiprint_checked ? (download_module_on ? 1016 : 1017) : (download_module_on ? 1018 : 1019);
    return title + QStringLiteral("  ") + version + QStringLiteral("  ") + get_text(text);
}

void apply_module_panels() {
    frm_main* w = window();
    if (!w) return;
    ProgramSettings& s = program_settings();
    end_upload_without_multi_print();
    const PanelOutcome out = apply_module_panels(w->layout, module_flags(), s.Mode, s.Case_Type);
    // Each module shows its own rows again; none of them is dropped here.
    if (out.chosen != panel_case::none) show_cover_queue(queue_use_of(out.chosen));
    // The section menus show the download module as it is, whoever turned it
    // on or off (an opened file or print list, the upload module).
    if (!s.download_module_on) uncheck_all();
    else check_section_entry(*w, s.download_section);
    main_window_state().panels_for = module_flags();
    if (out.print_button) main_window().set_print_button(*out.print_button);
    if (out.download_button) set_download_button(*w, *out.download_button);
    w->lst_covers->setSelectionMode(w->layout.lst_covers_multi_select ? QAbstractItemView::ExtendedSelection
                                                                     : QAbstractItemView::SingleSelection);
    // The cover list is filled before it shows.
    if (out.refresh_cover_list) filter_cover_list(s.download_section);
    if (out.empty_count) w->lbl_count->clear();
    w->show_layout();
    // Before the fold marks: the case type goes on a second line when the
    // cover type's name leaves no room for it on the first.
    if (out.mode_label) platform::show_on_two_lines(w->lbl_mode, *out.mode_label, QStringLiteral("  "));
    if (s.Search_Mode.isEmpty()) s.Search_Mode = get_text(1014);
    set_window_caption();
}

void place_module_panels() {
    frm_main* w = window();
    if (!w) return;
    const ProgramSettings& s = program_settings();
    place_module_panels(w->layout, module_flags(), s.Mode, s.Logging);
    w->show_layout();
    if (s.Logging && main_state().first_paint_pending)
        dock_log_window_after_first_paint(*w);
    else if (s.Logging)
        dock_log_window(*w);
    else if (frm_logs* logs = existing_log_window())
        logs->hide();
}

void set_window_caption() {
    frm_main* w = window();
    if (!w) return;
    w->setWindowTitle(window_caption(QGuiApplication::applicationDisplayName(), running_version(),
                                     w->layout.mnu_multiprint_checked, program_settings().download_module_on));
}

}  // namespace tarvex
