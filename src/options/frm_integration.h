#pragma once
#include "options/mod_shell.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// The file-associations window: which picture types and print lists Tarvex
// opens, and which of its commands the file managers offer for them. Ticks
// live in the lists until Save; the verb choices go into the settings at once.
namespace tarvex {

class frm_main;

class frm_integration : public QDialog {
    Q_OBJECT
public:
    explicit frm_integration(frm_main* main);
    ~frm_integration() override;

    // Fills the lists from the table, the settings and the records.
    void fill_file_type_list();
    // The ticks as the lists show them.
    mod_shell::FileTypeChoices choices() const;

    void cmd_save_click();
    void cmd_cancel_click();
    void lv_context_changed();
    void chk_makedefault_click();

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* frm_image = nullptr;
    QLabel* lbl_image = nullptr;
    QPushButton* cmd_img_all = nullptr;
    QPushButton* cmd_img_none = nullptr;
    QTreeWidget* lv_images = nullptr;
    QGroupBox* frm_other = nullptr;
    QLabel* lbl_other = nullptr;
    QPushButton* cmd_other_all = nullptr;
    QPushButton* cmd_other_none = nullptr;
    QTreeWidget* lv_other = nullptr;
    QGroupBox* frm_context = nullptr;
    QLabel* lbl_context = nullptr;
    QCheckBox* chk_makedefault = nullptr;
    QTreeWidget* lv_context = nullptr;
    QPushButton* cmd_save = nullptr;
    QPushButton* cmd_cancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* build_tab(QGroupBox*& frame, QLabel*& label, const char* frame_name, const char* label_name,
                       const char* caption, const QString& text);
    void form_language();
    void restore_place();
    void save_place();
    void focus_main();

    frm_main* main_;
    bool filling_ = false;
};

}  // namespace tarvex
