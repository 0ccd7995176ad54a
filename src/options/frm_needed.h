#pragma once
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeView;

// The covers-needed window: the wanted titles with their ID and found flag,
// adding and removing them, the list's file, the two compare choices and the
// compare button. The list itself lives in mod_cneeded; this window shows it.
namespace tarvex {

class NeededSurroundings;

class frm_needed : public QWidget {
    Q_OBJECT
public:
    frm_needed(NeededSurroundings& around, QWidget* parent);
    ~frm_needed() override;

    QLineEdit* txt_id = nullptr;
    QLineEdit* txt_title = nullptr;
    QPushButton* cmd_add = nullptr;
    QTreeView* lst_needed = nullptr;
    QPushButton* cmd_remove = nullptr;
    QPushButton* cmd_new = nullptr;
    QPushButton* cmd_open = nullptr;
    QPushButton* cmd_save = nullptr;
    QPushButton* cmd_saveas = nullptr;
    QCheckBox* chk_exact = nullptr;
    QCheckBox* chk_method = nullptr;
    QLabel* lbl_loaded = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmd_compare = nullptr;
    QPushButton* cmd_close = nullptr;

    void cmd_add_click();
    void cmd_remove_click();
    void cmd_new_click();
    void cmd_open_click();
    // Saves to the list's file, or asks for one when it has none.
    void do_save();
    void cmd_saveas_click();
    void cmd_compare_click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build_controls();
    void form_language();
    void show_list();
    void show_button();

    NeededSurroundings& around_;
    QLabel* lbl_id_ = nullptr;
    QLabel* lbl_title_ = nullptr;
};

}  // namespace tarvex
