/*
 * Carries a choice in the Cover Templates menu into the settings and on to the window, keeping
 * check mark, paper class and window state in step. ModeCommands binds one window and wires its
 * controls; the free functions reach that window through mode_window() and leave out the window
 * steps when it is null. A click runs choose_mode_item, which writes Mode and Case_Type and then
 * calls apply_mode_change. The switch compares the new Mode with applied_mode, which still names
 * the type whose pictures are held. CoverModesService makes the binding when a loaded window first
 * turns up.
 */
#include "modes/mod_modes.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "modes/mod_mode_pictures.h"
#include "modes/mod_mode_switch.h"
#include "modes/module_menus.h"
#include "modes/module_panels.h"
#include "print/frm_preview.h"
#include "print/mod_cover.h"
#include "print/print_services.h"
#include "shell/frm_main.h"
#include "shell/mod_main.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvex {

namespace {

// The QPointer turns null by itself when the window is destroyed, so mode_window() does not return
// a dangling pointer.
QPointer<frm_main>& bound_window() {
    static QPointer<frm_main> window;
    return window;
}

const cover_type_info* current_type() { return find_cover_type(program_settings().Mode); }

// Leaves the other items alone, so callers uncheck them first to keep a single check mark.
// setChecked does not emit triggered, so this cannot start choose_mode_item again.
void check_item(const mode_menu_item& item) {
    if (frm_main* w = mode_window()) (w->*item.item)->setChecked(true);
}

// The group items are sub-menus and carry no check mark; only the leaves do.
void uncheck_mode_items() {
    frm_main* w = mode_window();
    if (!w) return;
    for (const mode_menu_item& item : mode_menu_items()) (w->*item.item)->setChecked(false);
}

// What the window shows of an emptied cover.
void hide_cleared_cover(frm_main& w) {
    // The casts give the braced list one element type, without which the loop does not compile.
    // Unlike clear_mode_menus, this hides picX as well.
    for (QWidget* box : {static_cast<QWidget*>(w.pic_full), static_cast<QWidget*>(w.pic_left),
                         static_cast<QWidget*>(w.pic_right), static_cast<QWidget*>(w.picX)})
        box->setVisible(false);
    w.multi_progress->setValue(0);
    w.update();
}

}  // namespace

ModeState& mode_state() {
    static ModeState state;
    return state;
}

// Taking over the saved Mode makes the first switch_mode see an unchanged type, so it leaves
// Save_Printer as saved.
void reset_mode_state() {
    mode_state() = {};
    mode_state().applied_mode = program_settings().Mode;
    cover_state().next_part = 1;
}

frm_main* mode_window() { return bound_window(); }

// previous_ is read from bound_window() in the initializer list, before the body puts the new
// window there. Every connection made here uses context_ as its receiver, so destroying that
// object ends them all.
ModeCommands::ModeCommands(frm_main& window) : context_(std::make_unique<QObject>()), previous_(bound_window()) {
    bound_window() = &window;
    reset_mode_state();
    QObject* context = context_.get();
    // The lambda keeps a reference to a table row, not to the loop variable; it stays valid
    // because the table is static.
    for (const mode_menu_item& item : mode_menu_items())
        QObject::connect(window.*item.item, &QAction::triggered, context, [&item] { choose_mode_item(item); });
    QObject::connect(window.mnu_new, &QAction::triggered, context, [] { new_project(); });
    QObject::connect(window.cmd_reverse, &QPushButton::clicked, context, [] { reverse_parts(); });
    const auto draw_caption = [w = &window] { draw_text_cover_caption(w->txt_caption->text()); };
    QObject::connect(window.cmd_font, &QPushButton::clicked, context, draw_caption);
    QObject::connect(window.txt_caption, &QLineEdit::returnPressed, context, draw_caption);
    QObject::connect(&cover_events(), &CoverEvents::cleared, context, [w = &window] { hide_cleared_cover(*w); });
    connect_layout_commands(window, context);

    // A second ModeCommands on the same window finds the view already there. Without the check it
    // would add another view and try to give picX a second layout.
    if (!window.picX->findChild<TextCoverView*>()) {
        auto* fill = new QVBoxLayout(window.picX);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(new TextCoverView(window.picX));
    }
}

// Bindings nest: the end of an inner one brings back the window bound before it, or null if that
// window is gone. They must therefore end in reverse order of their creation.
ModeCommands::~ModeCommands() { bound_window() = previous_; }

void clear_mode_menus() {
    uncheck_mode_items();
    if (frm_main* w = mode_window())
        for (QWidget* box : {static_cast<QWidget*>(w->pic_full), static_cast<QWidget*>(w->pic_left),
                             static_cast<QWidget*>(w->pic_right)})
            box->setVisible(false);
    add_log(get_text(1004), 3);
}

// Mode must be set beforehand. The item is looked up before anything is unchecked, so a Mode
// without an item leaves the old check mark and paper class in place. A full DVD cover with an
// empty Case_Type misses the first lookup, gets the first case type and is found by the second.
void show_current_mode() {
    ProgramSettings& s = program_settings();
    const cover_type_info* type = current_type();
    if (!type) return;
    const mode_menu_item* item = find_mode_item(s.Mode, s.Case_Type);
    if (!item && type->has_case_types) {
        s.Case_Type = QLatin1String(case_type_table().front().name);
        item = find_mode_item(s.Mode, s.Case_Type);
    }
    if (!item) return;  // "Mini-Disc Label" has no item
    uncheck_mode_items();
    check_item(*item);
    cover_state().mode_paper_class = item_paper_class(*item);
}

void set_startup_mode() {
    clear_mode_menus();
    ProgramSettings& s = program_settings();
    const cover_type_info* type = current_type();
    if (!type) return;
    // A type without an item, such as "Mini-Disc Label", fails the lookup and so keeps its
    // Case_Type.
    if (!type->has_case_types && find_mode_item(s.Mode, {})) s.Case_Type.clear();
    show_current_mode();
}

// Must run before applied_mode takes the new Mode, or the held pictures would be classed by the
// type they are going to.
void classify_previous_mode() { cover_state().image_class = image_class_of(mode_state().applied_mode); }

void uncheck_all() {
    frm_main* w = mode_window();
    if (!w) return;
    for (const std::vector<QAction*>* section : {&w->mnu_down_ctype, &w->mnu_down_dtype, &w->mnu_down_jtype})
        for (QAction* entry : *section) entry->setChecked(false);
}

void choose_mode_item(const mode_menu_item& item) {
    ProgramSettings& s = program_settings();
    print_windows().unload_print_window();
    // A preview drawn for the previous cover type would no longer be the page that prints.
    if (frm_preview* preview = preview_window()) preview->unload();
    // s.Mode still holds the old type here, so current_type() is the type being left. Going from
    // one full DVD case to another keeps the download module on; going from the jewel case to the
    // disc label turns it off.
    if (item.group == mode_group::A) {
        clear_current_cover();
        const cover_type_info* type = current_type();
        if (!type || type->type != item.type) {
            uncheck_all();
            s.download_module_on = false;
        }
    }
    clear_mode_menus();
    s.Mode = mode_text(item.type);
    // Items with case_index -1 leave the earlier Case_Type in the settings, so a later reader can
    // meet it beside another cover type.
    if (item.case_index >= 0) s.Case_Type = item_case_type(item);
    check_item(item);
    apply_mode_change();
    cover_state().mode_paper_class = item_paper_class(item);
}

void new_project() {
    apply_settings();
    // A text cover is kept when the settings are applied again; a new project starts a fresh one.
    const cover_type_info* type = current_type();
    if (type && mode_switch_row(type->type).carry == carry_rule::text_cover) {
        empty_cover_queue_rows();
        start_text_cover();
    } else {
        // Applying the settings has just carried the held pictures over, so they are emptied after
        // it, not before.
        clear_current_cover();
    }
}

CoverModesService::CoverModesService() = default;
CoverModesService::~CoverModesService() = default;

// Does nothing while no window is loaded or the loaded one is already bound, so each entry point
// can call it first.
void CoverModesService::take_loaded_window() {
    frm_main* loaded = loaded_main_form();
    if (!loaded || loaded == mode_window()) return;
    // The old binding must end before the new one starts. With the assignment alone, the new one
    // would be built first, and the old destructor would then put its own previous window back
    // over it.
    commands_.reset();
    commands_ = std::make_unique<ModeCommands>(*loaded);
}

void CoverModesService::start_without_window() {
    commands_.reset();
    reset_mode_state();
}

void CoverModesService::apply_settings() {
    take_loaded_window();
    // The qualifier is needed: a plain apply_settings() would find this member and call itself
    // without end.
    tarvex::apply_settings();
}

void CoverModesService::apply_module_panels() {
    take_loaded_window();
    tarvex::apply_module_panels();
}

void CoverModesService::set_startup_mode() {
    take_loaded_window();
    tarvex::set_startup_mode();
}

}  // namespace tarvex
