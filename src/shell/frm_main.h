#pragma once
#include "shell/main_window_layout.h"
#include "shell/picture_controls.h"

#include <QMainWindow>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QTreeView;
class QTreeWidget;

namespace tarvex {

// The main window. It is built in the state of the default cover type (a DVD
// full cover in a 1 or 2 disc case, no module on, an empty cover); the mode,
// module and start-up code set everything else. Controls keep their names and
// are reachable by object name as well as through these members.
class frm_main : public QMainWindow {
    Q_OBJECT
public:
    explicit frm_main(QWidget* parent = nullptr, const QString& style_sheet = {});
    ~frm_main() override;

    // Sets every caption that follows the interface language.
    void load_form_language();
    // The fixed lists, the status line and the interface language, then the captions.
    void form_setup();

    // The window's outer size in twips (title bar, menu bar and borders
    // included, as the layouts give it).
    double window_width_twips() const { return layout.Width; }
    double window_height_twips() const { return layout.Height; }
    void set_window_width_twips(double width);
    void set_window_height_twips(double height);
    // The client area (below the menu bar) in twips.
    double client_width_twips() const { return layout.client_width(); }
    double client_height_twips() const { return layout.client_height(); }

    // Geometry, layout states and lines as the layouts set them; the window
    // follows it through show_layout().
    MainWindowLayout layout = design_layout();
    // Sizes the window to the layout and puts every control where it says.
    void show_layout();
    QWidget* control_widget(control c) const;
    void redraw_lines();
    QWidget* client() const { return client_; }

    // File menu
    QMenu* mnu_file = nullptr;
    QAction* mnu_update = nullptr;
    QAction* mnu_new = nullptr;
    QAction* mnu_open = nullptr;
    QAction* mnu_savelist = nullptr;
    QAction* mnu_printerconf = nullptr;
    QAction* mnu_preview = nullptr;
    QAction* mnu_print = nullptr;
    QAction* mnu_exit = nullptr;

    // Cover type menu; the two group items are sub-menus
    QMenu* mnu_templates = nullptr;
    QAction* mnu_mode_disc = nullptr;
    QAction* mnu_mode_jewel = nullptr;
    QMenu* mnu_mode_dvd_full = nullptr;
    QAction* mnu_mode_case_1 = nullptr;
    QAction* mnu_mode_case_3 = nullptr;
    QAction* mnu_mode_case_5 = nullptr;
    QAction* mnu_mode_case_7 = nullptr;
    QAction* mnu_mode_case_logic = nullptr;
    QAction* mnu_mode_dvd_no_fold = nullptr;
    QAction* mnu_mode_dvd_single_fold = nullptr;
    QMenu* mnu_mode_dvd_split = nullptr;
    QAction* mnu_mode_dvd_back = nullptr;
    QAction* mnu_mode_dvd_front = nullptr;
    QAction* mnu_dvd_text = nullptr;
    QAction* mnu_mode_mini_case = nullptr;
    QAction* mnu_mode_vhs_full = nullptr;
    QAction* mnu_mode_zip_case = nullptr;

    // View menu, with the download sections under mnu_download
    QMenu* mnu_view = nullptr;
    QMenu* mnu_download = nullptr;
    QMenu* mnu_down_cd = nullptr;
    QMenu* mnu_down_dvd = nullptr;
    QMenu* mnu_down_jewel = nullptr;
    std::vector<QAction*> mnu_down_ctype;  // index 0 upwards, captions fixed
    std::vector<QAction*> mnu_down_dtype;
    std::vector<QAction*> mnu_down_jtype;
    QAction* mnu_logs = nullptr;
    QAction* mnu_multiprint = nullptr;
    QAction* mnu_mupload = nullptr;
    QAction* mnu_history = nullptr;
    QAction* mnu_zendrastats = nullptr;
    QAction* mnu_refresh = nullptr;

    // Format menu
    QMenu* mnu_format = nullptr;
    QAction* mnu_cutlines = nullptr;
    QAction* mnu_foldlines = nullptr;

    // Tools menu
    QMenu* mnu_tools = nullptr;
    QAction* mnu_image_tool = nullptr;
    QAction* mnu_template_builder = nullptr;
    QAction* mnu_search = nullptr;
    QAction* mnu_upload = nullptr;
    QAction* mnu_needed = nullptr;
    QAction* mnu_options = nullptr;
    QAction* mnu_file_associations = nullptr;

    // Help menu
    QMenu* mnu_help = nullptr;
    QAction* mnu_contents = nullptr;
    QAction* mnu_novarel = nullptr;
    QAction* mnu_homepage = nullptr;
    QAction* mnu_support = nullptr;
    QAction* mnu_about = nullptr;

    // The cover being edited
    PictureFrame* pic_full = nullptr;
    StretchImage* img_full = nullptr;
    PictureFrame* pic_left = nullptr;
    StretchImage* img_left = nullptr;
    PictureFrame* pic_right = nullptr;
    StretchImage* img_right = nullptr;
    PictureFrame* picX = nullptr;
    LineElement& Line1 = layout.lines[0];
    LineElement& Line2 = layout.lines[1];
    LineElement& Line3 = layout.lines[2];
    LineElement& Line4 = layout.lines[3];
    LineElement& Line5 = layout.lines[4];
    LineElement& Line6 = layout.lines[5];

    // Text cover entry
    QLabel* lbl_txtcaption = nullptr;
    QLineEdit* txt_caption = nullptr;
    QPushButton* cmd_font = nullptr;

    // Button row on the status bar
    QStatusBar* stbar1 = nullptr;
    QLabel* lbl_status = nullptr;
    QProgressBar* probbar_single = nullptr;
    QPushButton* cmd_reverse = nullptr;
    QPushButton* cmd_print = nullptr;
    QPushButton* cmd_download = nullptr;

    // Module panels
    QLabel* lbl_mode = nullptr;
    QLabel* lbl_count = nullptr;
    QComboBox* cmb_letter = nullptr;
    QLineEdit* txt_search = nullptr;
    QTreeView* lst_covers = nullptr;  // on the cover list's model
    QTreeWidget* lst_multi = nullptr;
    QProgressBar* multi_progress = nullptr;
    QComboBox* Drive1 = nullptr;
    QTreeView* Dir1 = nullptr;
    QListView* File1 = nullptr;

    // Timers, stopped until their owners start them
    QTimer* tmr_retrieve = nullptr;
    QTimer* tmr_update = nullptr;
    QTimer* tmr_stats = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The close box unloads the main window: the shut-down runs and the program ends.
    void closeEvent(QCloseEvent* event) override;

private:
    void build_menus();
    void build_controls();
    void show_default_mode();
    void set_single_cover_captions();
    void apply_window_size();
    void keep_status_bar_at_bottom();
    void paint_lines();

    QWidget* client_ = nullptr;
    // The idle status text ("Ready") in the language of the captions shown.
    QString ready_text_;
};

}  // namespace tarvex
