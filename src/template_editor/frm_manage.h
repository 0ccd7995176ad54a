#pragma once
#include "template_editor/mod_tmpbuilder.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <initializer_list>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

// The template editor window: one template at a time in the boxes of its
// family, beside the page preview; menus to create, edit, save and commit
// templates. The editor's state lives in the editor engine; this window shows
// it and passes the user's actions to it.
namespace tarvex {

class PaperPreview;
struct field_row;

class frm_manage : public QMainWindow {
    Q_OBJECT
public:
    // `on_unload` runs once when the window unloads.
    explicit frm_manage(std::function<void()> on_unload = {}, QWidget* parent = nullptr);
    ~frm_manage() override;

    void load_language();
    // Shows the editor's state in the controls and sizes the window to it.
    void show_state();
    // Delete and Update.
    void enable_template_commands(bool enabled);
    bool is_unloaded() const { return unloaded_; }

    QMenu* mnu_file = nullptr;
    QAction* mnu_new = nullptr;
    QAction* mnu_edit = nullptr;
    QAction* mnu_save = nullptr;
    QAction* mnu_saveas = nullptr;
    QAction* mnu_savedisc = nullptr;
    QAction* mnu_exit = nullptr;
    QMenu* mnu_scale = nullptr;
    std::array<QAction*, 2> mnu_ismetric{};  // 0 inches, 1 metric

    QWidget* fra_center = nullptr;
    PaperPreview* fra_paper = nullptr;
    QLabel* lbl_reference = nullptr;
    QLabel* lbl_leftside = nullptr;
    QLabel* lbl_tmpname = nullptr;
    QLineEdit* txt_title = nullptr;
    QLabel* lbl_type = nullptr;
    QComboBox* cmb_type = nullptr;
    QLabel* lbl_paper = nullptr;
    QComboBox* cmb_papersize = nullptr;
    QPushButton* cmd_clear = nullptr;
    QPushButton* cmd_delete = nullptr;
    QPushButton* cmd_update = nullptr;

    QGroupBox* fra_dvd = nullptr;
    QLabel *lbl_dleft = nullptr, *lbl_dtop = nullptr, *lbl_dheight = nullptr, *lbl_dwidth = nullptr;
    QLineEdit *txt_dleft = nullptr, *txt_dtop = nullptr, *txt_dheight = nullptr, *txt_dwidth = nullptr;
    QCheckBox *chk_dlcenter = nullptr, *chk_dtcenter = nullptr;

    QGroupBox* fra_cd = nullptr;
    QLabel *lbl_covera = nullptr, *lbl_coverb = nullptr;
    QLabel *lbl_cd1x = nullptr, *lbl_cd1y = nullptr, *lbl_cd2x = nullptr, *lbl_cd2y = nullptr;
    QLineEdit *txt_cd1x = nullptr, *txt_cd1y = nullptr, *txt_cd2x = nullptr, *txt_cd2y = nullptr;
    QLabel* lbl_discdiameter = nullptr;
    QLineEdit* txt_cddiameter = nullptr;
    QLabel* SkinLabel1 = nullptr;
    QLineEdit* txt_innerdiameter = nullptr;
    QLabel* lbl_space = nullptr;
    QLineEdit* txt_atob = nullptr;
    QCheckBox *chk_cdlcenter = nullptr, *chk_cdtcenter = nullptr;

    QGroupBox* fra_vcd = nullptr;
    QGroupBox *fra_vcd1 = nullptr, *fra_vcd2 = nullptr;
    QRadioButton *opt_1f = nullptr, *opt_1b = nullptr, *opt_2f = nullptr, *opt_2b = nullptr;
    QLabel *lbl_vcd1x = nullptr, *lbl_vcd1y = nullptr, *lbl_vcd1h = nullptr, *lbl_vcd1w = nullptr;
    QLineEdit *txt_vcd1x = nullptr, *txt_vcd1y = nullptr, *txt_vcd1h = nullptr, *txt_vcd1w = nullptr;
    QLabel *lbl_vcd2x = nullptr, *lbl_vcd2y = nullptr, *lbl_vcd2h = nullptr, *lbl_vcd2w = nullptr;
    QLineEdit *txt_vcd2x = nullptr, *txt_vcd2y = nullptr, *txt_vcd2h = nullptr, *txt_vcd2w = nullptr;

    // The text box of an engine box.
    QLineEdit* box(editor_box which) const;
    QCheckBox* check(centre_check which) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void create_menus();
    void create_controls();
    void create_box_cover_group();
    void create_disc_group();
    void create_jewel_group();
    void create_fields(QWidget* parent, std::initializer_list<field_row> rows);
    void connect_events();
    void form_load();
    void apply_sizes();
    void place_buttons(double window_width, double top);
    void lay_out_groups(double frame_width, double frame_height);
    void show_boxes();
    void show_choices();

    void type_click(const QString& type_text);
    void paper_click_event(const QString& paper_name);
    void box_edited(editor_box which, const QString& text);
    void centre_click(centre_check which, bool ticked);
    void insert_side_click(int panel, insert_side side);
    void cmd_clear_Click();
    void cmd_delete_Click();
    void cmd_update_Click();
    void mnu_save_Click();
    void mnu_ismetric_Click(int index);
    void unload();

    std::function<void()> on_unload_;
    bool unloaded_ = false;
    bool showing_ = false;  // the controls are being set from the state
};

// The loaded editor window, or null.
frm_manage* template_editor_window();
// Loads the editor when it is not loaded, shows it and gives it the focus.
frm_manage& show_template_editor(std::function<void()> on_unload);
// Deletes the editor window without asking about changes (a fresh program);
// its unload still closes the dialogs and gives the main window back.
void discard_template_editor();

}  // namespace tarvex
