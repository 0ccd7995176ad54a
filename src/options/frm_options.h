#pragma once
#include "shell/mod_skins.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;

// The modal preferences window. Every opening starts from the settings
// record; Save writes the controls back, applies them to the main window and
// stores settings.dat; Close writes nothing of its own. A few answers enter
// the record at once (an accepted skin, the statistics question, the tab).
namespace tarvex {

class frm_main;

inline constexpr int language_boxes = 15;  // cover languages beyond these are left as they are

class frm_options : public QDialog {
    Q_OBJECT
public:
    // `main` is the window re-skinned, re-captioned and focused by the
    // dialog; it may be null where there is none.
    explicit frm_options(frm_main* main);
    ~frm_options() override;

    void form_language();
    void load_options();

    // Handlers, named after their controls; the ones a change made in code
    // would raise are called explicitly there.
    void cmd_save_click();
    void cmd_close_click();
    void chk_cover_path_click();
    void chk_no_statistics_click();
    void cmd_broswe_click();
    void filelist_skin_click();
    void cmd_view_click();
    void lst_templates_click();
    void SSTab1_click();
    void tmr_pause_timer();
    void reject() override;  // the close box acts as Close

    enum class SkinPreview { idle, waiting, asking };
    SkinPreview skin_preview() const { return preview_; }
    QString chosen_skin;  // file name picked in filelist_skin; empty when none or refused

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox* chk_multiprint = nullptr;
    QCheckBox* chk_logging = nullptr;
    QCheckBox* chk_delete = nullptr;
    QCheckBox* chk_sd_batch = nullptr;
    QPushButton* cmd_modules_all = nullptr;
    QPushButton* cmd_modules_none = nullptr;
    QCheckBox* chk_no_statistics = nullptr;
    QLabel* lbl_skin = nullptr;
    QListWidget* filelist_skin = nullptr;
    QPushButton* cmd_view = nullptr;

    QGroupBox* Frame2 = nullptr;
    QLabel* lbl_searchmode = nullptr;
    QComboBox* cmb_search = nullptr;
    QLabel* lbl_logging = nullptr;
    QComboBox* cmb_logging = nullptr;
    QLabel* lbl_langauge = nullptr;
    QComboBox* cmb_language = nullptr;
    QLabel* lbl_jpeg = nullptr;
    QSlider* sld_jpeg = nullptr;
    QLabel* lbl_jpeg_quality = nullptr;

    QGroupBox* Frame3 = nullptr;
    std::array<QCheckBox*, language_boxes> language{};
    QPushButton* cmd_language_all = nullptr;
    QPushButton* cmd_language_none = nullptr;

    QGroupBox* Frame7 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txt_coverpath = nullptr;
    QCheckBox* chk_cover_path = nullptr;
    QPushButton* cmd_broswe = nullptr;
    QLabel* lbl_example = nullptr;

    QGroupBox* Frame5 = nullptr;
    QCheckBox* chk_update = nullptr;
    QPushButton* cmd_update_all = nullptr;
    QPushButton* cmd_update_none = nullptr;
    QLabel* lbl_fequency = nullptr;
    QComboBox* cmb_updates = nullptr;

    QGroupBox* Frame6 = nullptr;
    QLabel* lbl_templates = nullptr;
    QListWidget* lst_templates = nullptr;

    QPushButton* cmd_save = nullptr;
    QPushButton* cmd_close = nullptr;
    QTimer* tmr_pause = nullptr;

private:
    QWidget* build_modules_tab();
    QWidget* build_other_tab();
    QWidget* build_filter_tab();
    QWidget* build_path_tab();
    QWidget* build_updates_tab();
    QWidget* build_templates_tab();
    void connect_handlers();
    void fill_lists();
    void load_skin_list();
    void load_cover_languages();
    void load_interface_languages();
    void load_combos();
    void load_paper_templates();
    void save_cover_languages();
    void save_checks_and_lists();
    void save_covers_path();
    void save_skin();
    void save_interface_language();
    void stop_preview();
    void focus_main();

    frm_main* main_;
    SkinService Skin1;  // the dialog's own skin, used for the preview only
    SkinPreview preview_ = SkinPreview::idle;
    std::array<QString, language_boxes> box_language_;  // the cover language each box shows
    bool selecting_papers_ = false;
};

}  // namespace tarvex
