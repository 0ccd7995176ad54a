#pragma once
#include "print/unloadable_dialog.h"

#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The template list: the templates of one type, one of which the user loads
// into the editor. Modeless; it keeps nothing between openings.
namespace tarvex {

class frm_manage;

class frm_templates : public UnloadableDialog {
    Q_OBJECT
public:
    explicit frm_templates(frm_manage& editor);
    ~frm_templates() override;

    QLabel* lbl_available = nullptr;
    QComboBox* cmb_type = nullptr;
    QListWidget* lst_templates = nullptr;
    std::array<QPushButton*, 2> cmd_task{};  // 1 Load, 0 Cancel

    void cmd_task_Click(int index);

private:
    // Lists the names of the chosen type's templates, in table order.
    void cmb_type_Click();

    frm_manage& editor_;
};

// Loads the list for `editor` when it is not loaded, shows it and gives it the focus.
frm_templates& show_template_list(frm_manage& editor);
frm_templates* template_list_window();
// Closes the list if it is open.
void force_unload_template_list();

}  // namespace tarvex
