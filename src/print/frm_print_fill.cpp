#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "print/cups_questions.h"
#include "print/cover_type.h"
#include "print/frm_nag.h"
#include "print/frm_print.h"
#include "print/mod_templates.h"
#include "print/paper_names.h"
#include "print/mod_cover.h"
#include "print/printer_collection.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

// Filling the print window's lists when it loads, and the template list's
// effect on the paper list.
namespace tarvex {

namespace {

// The row of `name` among rows 1 to count, else the last row (row 1 of an empty family).
int template_row_of(template_type family, const QString& name) {
    const int count = template_count(family);
    int row = 1;
    while (row < count && template_table(family)[size_t(row)][col_Template_Name] != name) ++row;
    return row;
}

// The cover types whose paper follows the chosen template.
std::optional<template_type> paper_fixing_family(const QString& mode) {
    const cover_type_info* type = find_cover_type(mode);
    if (!type || !type->paper_from_template) return std::nullopt;
    return type->family;
}

bool family_locks_paper(template_type family) {
    return family == template_type::Disc || family == template_type::Jewel || family == template_type::DVD;
}

// Whether the user asked to hide templates made for the paper a name is tagged with.
bool hidden_by_paper_tag(const QString& name) {
    const ProgramSettings& s = program_settings();
    const std::pair<const char*, bool> tags[] = {
        {"[Legal]", s.Show_Legal}, {"[US]", s.Show_Letter}, {"[Letter]", s.Show_Letter},
        {"[A3]", s.Show_A3},       {"[A4]", s.Show_A4},     {"[A5]", s.Show_A5},
    };
    for (const auto& [tag, shown] : tags)
        if (!shown && name.contains(QLatin1String(tag))) return true;
    return false;
}

// The smallest paper a cover type's class allows: a smaller paper is raised to it.
int16_t paper_for_class(int16_t paper_code, int mode_paper_class) {
    switch (mode_paper_class) {
    case 3: return paper_code == 1 || paper_code == 9 || paper_code == 11 ? 5 : paper_code;
    case 2: return paper_code == 1 || paper_code == 11 ? 9 : paper_code;
    case 1: return paper_code == 11 ? 9 : paper_code;
    default: return paper_code;
    }
}

}  // namespace

void frm_print::load_print_dialog() {
    ProgramSettings& s = program_settings();
    cmb_papersize->setEnabled(true);
    lst_printers->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(cmb_template), static_cast<QWidget*>(lbl_template),
                       static_cast<QWidget*>(txt_copies), static_cast<QWidget*>(cmd_save),
                       static_cast<QWidget*>(cmd_unsave)})
        w->setVisible(true);

    cmb_quality->clear();
    cmb_quality->addItems(print_quality_names());
    cmb_template->clear();
    fill_template_combo();
    cmb_papersize->clear();
    cmb_papersize->addItems(paper_size_names());
    remove_hidden_templates();
    s.saved_paper_code = s.paper_code;
    apply_paper_class();

    fill_paper_sizes();
    set_template();
    const PrinterList listed = list_printers();

    if (!s.Save_Printer) {
        if (s.Selected_Printer.isEmpty() && listed.answered) s.Selected_Printer = default_printer_name(listed);
        if (s.Quality.isEmpty()) select_quality(QStringLiteral("High Resolution"));
    }
    if (s.Print_Copies == 0) s.Print_Copies = 1;
    select_printer(s.Selected_Printer);
    select_quality(print_quality_name(s.Quality));

    if (s.Save_Printer && s.saved_paper_code == s.paper_code) {
        cmd_save->setEnabled(false);
        cmd_unsave->setEnabled(true);
        return;
    }
    set_use(PrintWindowUse::print);
    if (!paper_warning_holds_print_window()) setVisible(true);
    cmd_save->setEnabled(true);
    cmd_unsave->setEnabled(false);
}

// Drops the templates tagged with a paper the user hides. When the selected
// template goes, the first remaining one is selected; when none remains, the
// list simply stays empty and the rest of the window still fills.
void frm_print::remove_hidden_templates() {
    bool selected_removed = false;
    for (int i = 0; i < cmb_template->count();) {
        if (!hidden_by_paper_tag(cmb_template->itemText(i))) {
            ++i;
            continue;
        }
        if (i == cmb_template->currentIndex()) selected_removed = true;
        cmb_template->removeItem(i);
    }
    if (selected_removed || cmb_template->currentIndex() < 0) select_template_entry(0);
}

// A paper smaller than the cover type needs is raised to the smallest it takes;
// the window then opens so the user sees the change.
void frm_print::apply_paper_class() {
    ProgramSettings& s = program_settings();
    const int16_t raised = paper_for_class(s.paper_code, cover_state().mode_paper_class);
    if (raised == s.paper_code) return;
    s.paper_code = raised;
    s.Save_Printer = false;
}

void frm_print::fill_template_combo() {
    ProgramSettings& s = program_settings();
    if (const auto family = listed_template_family(s.Mode)) {
        const int count = template_count(*family);
        for (int row = 1; row <= count; ++row) {
            const QString name = template_table(*family)[size_t(row)][col_Template_Name];
            cmb_template->addItem(name);
            // An in-lay template named after the cover type is chosen by itself.
            if (*family == template_type::Inlay && name == s.Mode) s.Inlay_Template = s.Mode;
        }
        const int row = template_row_of(*family, remembered_template_setting(*family));
        apply_paper_size(remembered_paper_setting(*family));
        select_template(template_table(*family)[size_t(row)][col_Template_Name]);
        if (family_locks_paper(*family)) cmb_papersize->setEnabled(false);
    }
    lbl_template->setText(s.Mode);
    show_whole_template_names();
}

// Template names are longer than the list is wide: the open list grows to the
// longest name, and the chosen one is whole in the tooltip.
void frm_print::show_whole_template_names() {
    QAbstractItemView* list = cmb_template->view();
    int widest = 0;
    for (int i = 0; i < cmb_template->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(cmb_template->itemText(i)));
    widest += list->verticalScrollBar()->sizeHint().width() + 16;
    list->setMinimumWidth(std::max(cmb_template->width(), widest));
    cmb_template->setToolTip(cmb_template->currentText());
}

void frm_print::set_template() {
    cmb_template->setToolTip(cmb_template->currentText());
    cmb_papersize->setEnabled(true);
    const auto family = paper_fixing_family(program_settings().Mode);
    // Without a template in the list there is nothing to remember or follow.
    if (!family || cmb_template->currentIndex() < 0) return;
    const QString chosen = cmb_template->currentText();
    remembered_template_setting(*family) = chosen;
    select_paper(template_table(*family)[size_t(template_row_of(*family, chosen))][col_Paper_Size]);
    cmb_papersize->setEnabled(false);
}

void frm_print::fill_paper_sizes() { select_paper(paper_name_for_code(program_settings().paper_code)); }

PrinterList frm_print::list_printers() {
    PrinterList listed = printers().printer_list();
    lst_printers->addItems(listed.names);
    if (!listed.answered)
        platform::dialogs().message_box(cups_no_answer_text() + QStringLiteral("\r\nIts printers are not listed; "
                                                                               "\"Print to PDF\" needs no server."));
    return listed;
}

}  // namespace tarvex
