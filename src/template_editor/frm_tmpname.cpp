/*
 * Asks for a name and stores the editor's working template under it. The dialog builds its widgets
 * in code, and its button leads to cmd_save_Click, which hands the text to save_template_as,
 * refreshes the editor and closes. The free functions at the end open, look up and unload the
 * dialog.
 */
#include "template_editor/frm_tmpname.h"

#include "foundation/mod_languages.h"
#include "platform/ini_reader.h"
#include "print/print_services.h"
#include "template_editor/editor_dialog.h"
#include "template_editor/frm_manage.h"
#include "template_editor/template_commands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvex {

frm_tmpname::frm_tmpname(frm_manage& editor) : UnloadableDialog({}, &editor), editor_(editor) {
    setObjectName(QStringLiteral("frm_tmpname"));
    setWindowTitle(get_text(30404));
    lbl_title = new QLabel(get_text(30405), this);
    lbl_title->setObjectName(QStringLiteral("lbl_title"));
    txt_name = new QLineEdit(this);
    txt_name->setObjectName(QStringLiteral("txt_name"));
    txt_name->setMinimumWidth(220);
    // No longer than Templates.dat keeps a value: the name shown is the name stored.
    txt_name->setMaxLength(platform::profile_value_max);
    cmd_save = new QPushButton(get_text(30406), this);
    cmd_save->setObjectName(QStringLiteral("cmd_save"));
    cmd_save->setDefault(true);
    auto* row = new QHBoxLayout(this);
    row->addWidget(lbl_title);
    row->addWidget(txt_name, 1);
    row->addWidget(cmd_save);
    main_window().apply_skin(this);
    // With `this` as context the connection ends with the dialog, so the captured pointer is not
    // used after it.
    connect(cmd_save, &QPushButton::clicked, this, [this] { cmd_save_Click(); });
}

frm_tmpname::~frm_tmpname() { run_unload_reaction(); }

void frm_tmpname::cmd_save_Click() {
    // The template commands are switched only after a store; a refusal leaves them as they were,
    // while the refresh and the close below run for either result.
    if (save_template_as(txt_name->text()) == template_save_result::saved) editor_.enable_template_commands(false);
    editor_.show_state();
    close();
}

frm_tmpname& show_name_prompt(frm_manage& editor) { return show_editor_dialog<frm_tmpname>(editor); }

frm_tmpname* name_prompt_window() { return loaded_window<frm_tmpname>().get(); }

void force_unload_name_prompt() { loaded_window<frm_tmpname>().unload(); }

}  // namespace tarvex
