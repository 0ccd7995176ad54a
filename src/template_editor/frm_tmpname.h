#pragma once
#include "print/unloadable_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The name prompt: the name under which the editor's template is stored as a
// new template. Modeless; it starts empty at every opening.
namespace tarvex {

class frm_manage;

class frm_tmpname : public UnloadableDialog {
    Q_OBJECT
public:
    explicit frm_tmpname(frm_manage& editor);
    ~frm_tmpname() override;

    QLabel* lbl_title = nullptr;
    QLineEdit* txt_name = nullptr;
    QPushButton* cmd_save = nullptr;

    void cmd_save_Click();

private:
    frm_manage& editor_;
};

// Loads the prompt for `editor` when it is not loaded, shows it and gives it the focus.
frm_tmpname& show_name_prompt(frm_manage& editor);
frm_tmpname* name_prompt_window();
// Closes the prompt if it is open.
void force_unload_name_prompt();

}  // namespace tarvex
