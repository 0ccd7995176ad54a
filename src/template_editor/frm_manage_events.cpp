// The editor window's events: every user action goes to the editor engine or
// its commands, then the window shows the engine's state again.
#include "template_editor/frm_manage.h"

#include "foundation/mod_languages.h"
#include "template_editor/frm_templates.h"
#include "template_editor/frm_tmpname.h"
#include "template_editor/paper_preview.h"
#include "template_editor/template_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tarvex {

namespace {

using B = editor_box;
using C = centre_check;

// Pairs each engine box with the window member that displays it. box(), connect_events() and
// show_boxes() all walk this one table, so a new editor_box needs an entry here to be found, wired
// and refreshed; without one, box() returns null for it.
constexpr std::pair<editor_box, QLineEdit* frm_manage::*> box_members[] = {
    {B::txt_dleft, &frm_manage::txt_dleft},         {B::txt_dtop, &frm_manage::txt_dtop},
    {B::txt_dheight, &frm_manage::txt_dheight},     {B::txt_dwidth, &frm_manage::txt_dwidth},
    {B::txt_cd1x, &frm_manage::txt_cd1x},           {B::txt_cd1y, &frm_manage::txt_cd1y},
    {B::txt_cd2x, &frm_manage::txt_cd2x},           {B::txt_cd2y, &frm_manage::txt_cd2y},
    {B::txt_cddiameter, &frm_manage::txt_cddiameter}, {B::txt_innerdiameter, &frm_manage::txt_innerdiameter},
    {B::txt_atob, &frm_manage::txt_atob},           {B::txt_vcd1x, &frm_manage::txt_vcd1x},
    {B::txt_vcd1y, &frm_manage::txt_vcd1y},         {B::txt_vcd1h, &frm_manage::txt_vcd1h},
    {B::txt_vcd1w, &frm_manage::txt_vcd1w},         {B::txt_vcd2x, &frm_manage::txt_vcd2x},
    {B::txt_vcd2y, &frm_manage::txt_vcd2y},         {B::txt_vcd2h, &frm_manage::txt_vcd2h},
    {B::txt_vcd2w, &frm_manage::txt_vcd2w}};

constexpr std::pair<centre_check, QCheckBox* frm_manage::*> check_members[] = {
    {C::chk_cdlcenter, &frm_manage::chk_cdlcenter}, {C::chk_cdtcenter, &frm_manage::chk_cdtcenter},
    {C::chk_dlcenter, &frm_manage::chk_dlcenter},   {C::chk_dtcenter, &frm_manage::chk_dtcenter}};

// The early return matters while the user types: box_edited() ends in show_state(), which comes
// back here after each keystroke, and setText() would move the cursor to the end and drop the undo
// history even when the text is unchanged. The blocker keeps textChanged from firing for a change
// that came from the state.
void set_text_quietly(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    const QSignalBlocker quiet(box);
    box->setText(text);
}

// Neither option of a panel is set until its side is known.
void show_side(QRadioButton* front, QRadioButton* back, insert_side side) {
    const QSignalBlocker quiet_front(front), quiet_back(back);
    // Qt refuses to uncheck the checked button of an auto-exclusive set, so exclusivity is lifted
    // while both are written. With a side that is neither front nor back, both calls pass false
    // and both buttons end up clear.
    front->setAutoExclusive(false);
    back->setAutoExclusive(false);
    front->setChecked(side == insert_side::front);
    back->setChecked(side == insert_side::back);
    // Exclusivity has to come back, or a later click on one option would leave the other one
    // checked too.
    front->setAutoExclusive(true);
    back->setAutoExclusive(true);
}

}  // namespace

QLineEdit* frm_manage::box(editor_box which) const {
    for (const auto& [b, member] : box_members)
        if (b == which) return this->*member;
    return nullptr;
}

QCheckBox* frm_manage::check(centre_check which) const {
    for (const auto& [c, member] : check_members)
        if (c == which) return this->*member;
    return nullptr;
}

void frm_manage::connect_events() {
    // currentTextChanged also fires when show_state() sets the combos, so both combo handlers
    // check showing_; otherwise a refresh would be taken for a new choice. The other handlers need
    // no such check, because textEdited, clicked and triggered are not emitted by setText() or
    // setChecked().
    connect(cmb_type, &QComboBox::currentTextChanged, this, [this](const QString& t) { if (!showing_) type_click(t); });
    connect(cmb_papersize, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { if (!showing_) paper_click_event(t); });
    // The enum value is copied into the lambda as w, since a structured binding cannot be captured
    // by name before C++20.
    for (const auto& [which, member] : box_members)
        connect(this->*member, &QLineEdit::textEdited, this, [this, w = which](const QString& t) { box_edited(w, t); });
    for (const auto& [which, member] : check_members)
        connect(this->*member, &QCheckBox::clicked, this, [this, w = which](bool on) { centre_click(w, on); });
    // Panels are counted from 0 here, although the control names count from 1: a click on opt_2b
    // sends panel 1 with the back side.
    connect(opt_1f, &QRadioButton::clicked, this, [this] { insert_side_click(0, insert_side::front); });
    connect(opt_1b, &QRadioButton::clicked, this, [this] { insert_side_click(0, insert_side::back); });
    connect(opt_2f, &QRadioButton::clicked, this, [this] { insert_side_click(1, insert_side::front); });
    connect(opt_2b, &QRadioButton::clicked, this, [this] { insert_side_click(1, insert_side::back); });
    connect(cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
    connect(cmd_delete, &QPushButton::clicked, this, [this] { cmd_delete_Click(); });
    connect(cmd_update, &QPushButton::clicked, this, [this] { cmd_update_Click(); });
    connect(mnu_new, &QAction::triggered, this, [this] { cmd_clear_Click(); });
    connect(mnu_edit, &QAction::triggered, this, [this] { show_template_list(*this); });
    connect(mnu_save, &QAction::triggered, this, [this] { mnu_save_Click(); });
    connect(mnu_saveas, &QAction::triggered, this, [this] { show_name_prompt(*this); });
    connect(mnu_savedisc, &QAction::triggered, this, [this] {
        commit_templates();
        show_state();
    });
    connect(mnu_exit, &QAction::triggered, this, [this] { close(); });
    for (int i = 0; i < 2; ++i) connect(mnu_ismetric[size_t(i)], &QAction::triggered, this, [this, i] { mnu_ismetric_Click(i); });
}

// Rewrites the controls from the engine's state, one way only. showing_ must stay true until the
// last control is set, and since it is a plain flag, an early return added in between would leave
// it set and make the window ignore later choices in both combos.
void frm_manage::show_state() {
    showing_ = true;
    const TemplateEditorState& s = template_editor_state();
    txt_title->setText(s.title);
    cmb_type->setCurrentText(s.type_text);
    cmb_papersize->setCurrentText(s.paper_text);
    show_boxes();
    show_choices();
    const EditorFrames& f = s.frames;
    // A caption number of 0 means no new caption, so the group keeps the title it had.
    if (f.fra_dvd_caption) fra_dvd->setTitle(get_text(f.fra_dvd_caption));
    // At most one of the three groups is visible, as each is compared with the same single value.
    // This is settled before apply_sizes() runs.
    fra_dvd->setVisible(f.shown == group_frame::fra_dvd);
    fra_cd->setVisible(f.shown == group_frame::fra_cd);
    fra_vcd->setVisible(f.shown == group_frame::fra_vcd);
    apply_sizes();
    fra_paper->update();
    showing_ = false;
}

void frm_manage::show_boxes() {
    const TemplateEditorState& s = template_editor_state();
    for (const auto& [which, member] : box_members) {
        const EditorBox& state = s.boxes[size_t(which)];
        QLineEdit* control = this->*member;
        set_text_quietly(control, state.text);
        control->setEnabled(state.enabled);
        control->setVisible(state.visible);
    }
    lbl_space->setVisible(s.boxes[size_t(B::txt_atob)].visible);
    // A front insert is square: its width follows its height.
    if (s.sides[0] == insert_side::front) txt_vcd1w->setEnabled(false);
    // These overrides have to follow the loop, which sets the enabled flag from the state and
    // would undo them. The sides are independent: with panel 0 front and panel 1 back, only
    // txt_vcd1w is forced off.
    if (s.sides[1] == insert_side::front) txt_vcd2w->setEnabled(false);
}

void frm_manage::show_choices() {
    const TemplateEditorState& s = template_editor_state();
    for (const auto& [which, member] : check_members) {
        const QSignalBlocker quiet(this->*member);
        (this->*member)->setChecked(s.centre[size_t(which)]);
    }
    show_side(opt_1f, opt_1b, s.sides[0]);
    show_side(opt_2f, opt_2b, s.sides[1]);
    mnu_ismetric[0]->setChecked(!s.metric_units);
    mnu_ismetric[1]->setChecked(s.metric_units);
}

// The flag goes straight to the buttons and is not kept in a field of this window, so whoever
// changes which template is loaded has to call this as well as show_state().
void frm_manage::enable_template_commands(bool enabled) {
    cmd_delete->setEnabled(enabled);
    cmd_update->setEnabled(enabled);
}

void frm_manage::type_click(const QString& type_text) {
    change_template_type(type_text);
    show_state();
}

void frm_manage::paper_click_event(const QString& paper_name) {
    paper_click(paper_name);
    show_state();
}

// Runs on every keystroke. The refresh covers all boxes, so values the engine derives from this
// one appear at once, and the edited box itself is rewritten only if the engine holds a different
// text.
void frm_manage::box_edited(editor_box which, const QString& text) {
    set_box_text(which, text);
    show_state();
}

void frm_manage::centre_click(centre_check which, bool ticked) {
    set_centre_check(which, ticked);
    show_state();
}

void frm_manage::insert_side_click(int panel, insert_side side) {
    choose_insert_side(panel, side);
    show_state();
}

void frm_manage::cmd_clear_Click() {
    clear_template_editor();
    enable_template_commands(false);
    show_state();
}

void frm_manage::cmd_delete_Click() {
    // Only a declined question leaves Delete and Update as they were; every other outcome switches
    // them off.
    if (delete_editor_template() != delete_outcome::declined) enable_template_commands(false);
    show_state();
}

void frm_manage::cmd_update_Click() {
    update_editor_template();
    show_state();
}

void frm_manage::mnu_save_Click() {
    switch (save_editor_template()) {
    // Without a name the work passes to the name prompt, and this handler returns without
    // refreshing the window.
    case save_outcome::needs_name: show_name_prompt(*this); return;
    case save_outcome::saved: enable_template_commands(false); break;
    // A refused save leaves Delete and Update untouched, but the window is still refreshed below.
    case save_outcome::refused: break;
    }
    show_state();
}

void frm_manage::mnu_ismetric_Click(int index) {
    set_metric_units(index == 1);
    show_state();
}

// The close box asks what Exit asks; the window stays when a wanted commit failed.
void frm_manage::closeEvent(QCloseEvent* event) {
    // Once unloaded_ is set the question is skipped, so a further close event goes straight
    // through.
    if (!unloaded_ && !confirm_leaving_editor()) {
        event->ignore();
        show_state();
        return;
    }
    unload();
    QMainWindow::closeEvent(event);
}

void frm_manage::unload() {
    if (unloaded_) return;
    // Set before anything else, so that a call arriving while the dialogs close or the callback
    // runs returns at once and on_unload_ runs a single time.
    unloaded_ = true;
    // The dialogs go before the callback; the template list holds a reference to this window and
    // must not outlive it.
    force_unload_name_prompt();
    force_unload_template_list();
    // The callback is optional, and calling an empty std::function would throw.
    if (on_unload_) on_unload_();
}

}  // namespace tarvex
