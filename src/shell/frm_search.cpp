/*
 * Builds the search window, keeps its choices in the program settings and carries a search from
 * the typed text to the main window's count. The menu handler creates the window on demand and
 * keeps it in one slot. A click asks search_plan for the order, tries the cover list first if the
 * plan says so, and skips the plan's steps when that finds something. The type reaches the steps
 * through Search_Type, which the type box's change signal writes. A search ends by closing the
 * window, which deletes it.
 */
#include "shell/frm_search.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "foundation/window_place.h"
#include "shell/frm_main.h"
#include "shell/frm_main_cover_list.h"
#include "shell/mod_skins.h"
#include "shell/print_commands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvex {
namespace {

constexpr const char* top_value = "frm_search_top";
constexpr const char* left_value = "frm_search_left";
constexpr const char* complete_list = "Complete List";

// The slot does not own the window: a QPointer turns null by itself when its object is deleted.
QPointer<frm_search>& search_slot() {
    static QPointer<frm_search> slot;
    return slot;
}

template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// Plain text keeps Qt from reading a caption or mode name with markup characters as rich text.
QLabel* plain_label(QWidget* parent, const char* name) {
    auto* label = named(new QLabel(parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The main window's letter box on "Complete List"; its change refills the list.
void show_complete_list(frm_main& main) {
    if (main.cmb_letter->currentText() != QLatin1String(complete_list))
        main.cmb_letter->setCurrentText(QLatin1String(complete_list));
}

}  // namespace

// The order counts: the controls must exist before they get text, and an empty Search_Mode gets
// its default before set_form_language shows it and fill_search_types lists the types for it. The
// window deletes itself after closing, so callers must not delete it.
frm_search::frm_search(frm_main& main) : QWidget(&main, Qt::Window), main_(&main) {
    setObjectName(QStringLiteral("frm_search"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QApplication::windowIcon());
    build_controls();
    restore_window_place(*this, top_value, left_value);

    ProgramSettings& s = program_settings();
    if (s.Search_Mode.isEmpty()) s.Search_Mode = QLatin1String(default_search_mode);
    set_form_language();
    connect(&language_events(), &LanguageEvents::language_changed, this, &frm_search::set_form_language);
    fill_search_types();
    if (s.download_module_on) {
        show_complete_list(main);
        fill_cover_list(s.download_section);
    }
    main_window_state().active_dialog = QStringLiteral("Search");
}

void frm_search::build_controls() {
    lbl_mode = plain_label(this, "lbl_mode");
    lbl_type = plain_label(this, "lbl_type");
    lbl_string = plain_label(this, "lbl_string");
    cmb_search_type = named(new QComboBox(this), "cmb_search_type");
    // Any type may be typed in as well as picked.
    cmb_search_type->setEditable(true);
    cmb_search_type->setInsertPolicy(QComboBox::NoInsert);
    cmb_search_type->setMinimumContentsLength(18);
    txt_search = named(new QLineEdit(this), "txt_search");
    txt_search->setMaxLength(search_text_limit);
    txt_search->setMinimumWidth(260);
    cmd_search = named(new QPushButton(this), "cmd_search");
    cmd_search->setDefault(true);
    cmd_close = named(new QPushButton(this), "cmd_close");

    auto* grid = new QGridLayout;
    grid->addWidget(lbl_mode, 0, 0, 1, 2);
    grid->addWidget(lbl_type, 1, 0);
    grid->addWidget(cmb_search_type, 1, 1);
    grid->addWidget(lbl_string, 2, 0);
    grid->addWidget(txt_search, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmd_search);
    buttons->addWidget(cmd_close);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addSpacing(6);
    all->addLayout(buttons);
    // Holds the window at the layout's size hint, so it grows or shrinks with the captions when
    // the language changes.
    all->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmb_search_type, &QComboBox::currentTextChanged, this,
            [](const QString& text) { program_settings().Search_Type = text; });
    // Default buttons answer Enter only inside a QDialog; this is a plain QWidget, so Enter in the
    // text box needs its own connection.
    connect(txt_search, &QLineEdit::returnPressed, this, &frm_search::cmd_search_click);
    connect(cmd_search, &QPushButton::clicked, this, &frm_search::cmd_search_click);
    connect(cmd_close, &QPushButton::clicked, this, &frm_search::cmd_close_click);
}

void frm_search::set_form_language() {
    setWindowTitle(get_text(3201));
    // Mode names are the options' own values; the caption before them follows the language.
    lbl_mode->setText(get_text(3202) + QStringLiteral(":  ") + program_settings().Search_Mode);
    lbl_type->setText(get_text(3203) + QStringLiteral(":  "));
    lbl_string->setText(get_text(3204) + QStringLiteral(":  "));
    cmd_close->setText(get_text(3205));
    cmd_search->setText(get_text(3201));
}

void frm_search::fill_search_types() {
    const ProgramSettings& s = program_settings();
    {
        // Adding items to an empty box selects the first, and that signal would overwrite
        // Search_Type before it is read below. Emptying the text makes the later setCurrentText a
        // real change, so the type is stored even when it equals the first entry.
        const QSignalBlocker quiet(cmb_search_type);
        cmb_search_type->addItems(search_type_list(s.Search_Mode));
        cmb_search_type->setEditText(QString());
    }
    // With the download module on the section wins: a stored type A and a section B show B, and
    // the change signal then stores B as Search_Type.
    QString shown = s.download_module_on ? s.download_section : s.Search_Type;
    if (shown.isEmpty()) shown = QStringLiteral("DVD-MOVIE");
    // Showing a type is choosing it.
    cmb_search_type->setCurrentText(shown);
}

void frm_search::run_step(SearchStep step, const QString& text) {
    const QString& type = program_settings().Search_Type;
    switch (step) {
    case SearchStep::request: submit_request(text); break;
    case SearchStep::cdcovers: search_cdcovers(text, type); break;
    case SearchStep::megasearch: search_megasearch(text, type); break;
    case SearchStep::dvdcoverart: search_dvdcoverart(text, type); break;
    }
}

void frm_search::cmd_search_click() {
    const QString text = txt_search->text();
    const ProgramSettings& s = program_settings();
    const SearchPlan plan = search_plan(s.Search_Mode, s.download_module_on);
    if (main_ && s.download_module_on) show_complete_list(*main_);
    bool found = false;
    if (plan.list_first) {
        if (main_) show_search_view(*main_);
        found = search_quandrel(text);
    }
    // Also reached when the plan does not begin with the list, since found is then still false;
    // otherwise one hit in the list skips all steps.
    if (!found)
        for (SearchStep step : plan.steps) run_step(step, text);
    CoverView& view = cover_list_state().view;
    view.count_text = search_count_text(cover_table(CoverTableKind::current).count(), int(view.items.size()));
    if (main_) show_cover_count(*main_, view.count_text);
    hide();
    close();
}

void frm_search::cmd_close_click() {
    hide();
    txt_search->clear();
    close();
}

// Runs for a hidden window too, as close() sends its event regardless, so hiding first in the
// click handlers loses nothing here.
void frm_search::closeEvent(QCloseEvent* event) {
    // Gone for the menu at once: the next search loads a fresh window.
    if (search_slot() == this) search_slot().clear();
    save_window_place(*this, top_value, left_value);
    main_window_state().active_dialog.clear();
    if (main_) main_->activateWindow();
    event->accept();
}

frm_search* search_window() { return search_slot().data(); }

frm_search& mnu_search_click(frm_main& main) {
    QPointer<frm_search>& slot = search_slot();
    if (!slot) slot = new frm_search(main);
    frm_search& window = *slot;
    skin_service().apply(&window);
    window.show();
    window.raise();
    window.activateWindow();
    window.txt_search->clear();
    window.txt_search->setFocus();
    // Set at each call, not just at load, because a window still open is reused and the module
    // setting may have changed since.
    window.cmb_search_type->setEnabled(!program_settings().download_module_on);
    add_log(QStringLiteral("Loaded Search Form"), 3);
    return window;
}

void connect_search_window(frm_main& main) {
    QObject::connect(main.mnu_search, &QAction::triggered, &main, [w = &main] { mnu_search_click(*w); });
}

}  // namespace tarvex
