/*
 * Lets the user pick a stored template by family and loads it into the editor. Choosing a family
 * refills the list from that family's template table; the load button or a double click then hands
 * the family text and the chosen name to the editor engine. The dialog keeps a reference to the
 * editor window, which it refreshes before closing, so the editor has to live longer than the
 * dialog.
 */
#include "template_editor/frm_templates.h"

#include "foundation/mod_languages.h"
#include "print/mod_templates.h"
#include "print/print_services.h"
#include "template_editor/editor_dialog.h"
#include "template_editor/frm_manage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvex {

frm_templates::frm_templates(frm_manage& editor) : UnloadableDialog({}, &editor), editor_(editor) {
    setObjectName(QStringLiteral("frm_templates"));
    setWindowTitle(get_text(30400));
    lbl_available = new QLabel(get_text(30401), this);
    lbl_available->setObjectName(QStringLiteral("lbl_available"));
    cmb_type = new QComboBox(this);
    cmb_type->setObjectName(QStringLiteral("cmb_type"));
    lst_templates = new QListWidget(this);
    lst_templates->setObjectName(QStringLiteral("lst_templates"));
    // The index in cmd_task is what cmd_task_Click() receives: 1 loads the selection and is the
    // default button, 0 skips the loading.
    cmd_task[1] = new QPushButton(get_text(30402), this);
    cmd_task[1]->setObjectName(QStringLiteral("cmd_task_1"));
    cmd_task[1]->setDefault(true);
    cmd_task[0] = new QPushButton(get_text(30403), this);
    cmd_task[0]->setObjectName(QStringLiteral("cmd_task_0"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_task[1]);
    buttons->addWidget(cmd_task[0]);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lbl_available);
    column->addWidget(cmb_type);
    column->addWidget(lst_templates);
    column->addLayout(buttons);
    resize(320, 360);

    main_window().apply_skin(this);
    // Connected before the combo is filled, so the selection made at the end of the constructor
    // also fills the list.
    connect(cmb_type, &QComboBox::currentTextChanged, this, [this] { cmb_type_Click(); });
    for (int i = 0; i < 2; ++i) connect(cmd_task[size_t(i)], &QPushButton::clicked, this, [this, i] { cmd_task_Click(i); });
    connect(lst_templates, &QListWidget::itemDoubleClicked, this, [this] { cmd_task_Click(1); });

    cmb_type->addItem(QLatin1String(template_type_prompt));
    for (const char* keyword : {"DVD", "DISC", "IN-Lay", "MiniDisc", "VCD CD JEWEL", "VHS", "ZipDisc"})
        cmb_type->addItem(QLatin1String(keyword));
    const QString& editor_type = template_editor_state().type_text;
    // Opens on the family being edited, or on DVD when the editor's type text names no family.
    cmb_type->setCurrentText(family_by_keyword(editor_type) ? editor_type : QStringLiteral("DVD"));
}

frm_templates::~frm_templates() { run_unload_reaction(); }

void frm_templates::cmb_type_Click() {
    // Cleared before the family check, so a text that names no family, such as an unmatched
    // prompt, leaves an empty list instead of the previous family's names.
    lst_templates->clear();
    const auto family = family_by_keyword(cmb_type->currentText());
    if (!family) return;
    const template_table_t& table = template_table(*family);
    // Rows count from 1, so a family with 3 templates reads rows 1 to 3. The second bound stops
    // the loop at template_max_rows even if the count is larger.
    for (int row = 1; row <= template_count(*family) && row <= template_max_rows; ++row)
        lst_templates->addItem(table[size_t(row)][col_Template_Name]);
}

void frm_templates::cmd_task_Click(int index) {
    if (index == 1) {
        const QListWidgetItem* chosen = lst_templates->currentItem();
        const QString name = chosen ? chosen->text() : QString();
        template_editor_state().title = name;
        load_template_to_editor(cmb_type->currentText(), name);
    }
    editor_.enable_template_commands(true);
    editor_.show_state();
    close();
}

frm_templates& show_template_list(frm_manage& editor) { return show_editor_dialog<frm_templates>(editor); }

frm_templates* template_list_window() { return loaded_window<frm_templates>().get(); }

void force_unload_template_list() { loaded_window<frm_templates>().unload(); }

}  // namespace tarvex
