#pragma once
#include "platform/image_document.h"
#include "platform/image_view.h"
#include "image_tool/image_operations.h"

#include <QMainWindow>
#include <QPointer>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPainter;

// The image tool: one picture opened from a file, a web address or a
// scanner, viewed and zoomed, undone and redone, saved in ten types and
// exported into the cover being edited.
namespace tarvex {

class ScannerAddon;
class frm_dialog;
class frm_img_progress;
class frm_img_text;

class frm_imgtool : public QMainWindow {
    Q_OBJECT
public:
    explicit frm_imgtool(QWidget* parent = nullptr);
    ~frm_imgtool() override;

    // Sets every caption from the interface texts.
    void form_setup();
    // The error message box: the description and where it came from.
    void RaiseError(const QString& description, const QString& source);
    double Zoom() const { return ImgX->zoom(); }
    // True means go on: the picture was saved, or the user does not want to.
    bool ask_save_changes();
    // True while an operation with a progress window runs.
    static bool busy();

    platform::ImageDocument document;

    QWidget* picTop = nullptr;
    QComboBox* cmbZoomStyle = nullptr;
    QCheckBox* chkZoomWindow = nullptr;
    QComboBox* cmbZoom = nullptr;
    QComboBox* cmbMouseTool = nullptr;
    platform::ImageView* ImgX = nullptr;
    QWidget* picBottom = nullptr;
    QLabel* picPixelColor = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblInfo = nullptr;
    frm_img_progress* progress_window = nullptr;
    ScannerAddon* Twain = nullptr;

    QMenu* mnu_file = nullptr;
    QAction* mnu_new = nullptr;
    QAction* mnu_open = nullptr;
    QAction* mnu_open_url = nullptr;
    QAction* mnu_close = nullptr;
    QAction* mnu_export = nullptr;
    QAction* mnu_save = nullptr;
    QAction* mnu_save_as = nullptr;
    QMenu* mnu_import = nullptr;
    QAction* mnu_select_twain = nullptr;
    QAction* mnu_acquire = nullptr;
    QAction* mnu_exit = nullptr;
    QMenu* mnu_edit = nullptr;
    QMenu* mnuEditUndo = nullptr;  // the two submenus of mnu_unredo
    QMenu* mnuEditRedo = nullptr;
    QAction* mnu_copy = nullptr;
    QAction* mnu_paste = nullptr;
    QMenu* mnu_preferences = nullptr;
    QAction* mnu_settings = nullptr;
    QMenu* mnu_image = nullptr;
    QMenu* mnu_mode = nullptr;
    QAction* mnu_mode_24bit = nullptr;
    QAction* mnu_mode_32bit = nullptr;
    QMenu* mnu_setup = nullptr;
    QMenu* mnu_line_style = nullptr;
    QMenu* mnu_thickness = nullptr;
    QList<QAction*> mnuDrawLineStyle;
    QList<QAction*> mnuDrawThickness;
    QAction* mnu_crop_selection = nullptr;
    QAction* mnu_resize = nullptr;
    QAction* mnu_resize_canvas = nullptr;
    QAction* mnu_rotate = nullptr;
    QAction* mnu_addborder = nullptr;
    QMenu* mnu_Draw = nullptr;
    QAction* mnu_freehand = nullptr;
    QAction* mnu_retangle = nullptr;
    QAction* mnu_lines = nullptr;
    QAction* mnu_ellipse = nullptr;
    QAction* mnu_floodfill = nullptr;
    QAction* mnu_overlay_image = nullptr;
    QAction* mnu_overlay_text = nullptr;
    QMenu* mnu_submisson = nullptr;
    QAction* mnu_wizard = nullptr;

    // The commands, for the menus and for tests.
    void open_image_file();
    void open_url();
    bool save_image();
    bool save_image_as();
    void export_to_cover();
    void close_picture();
    void select_source();
    void acquire();

    // The operations with a parameter dialog, and crop to the selection.
    void run_operation(ImageOperation operation);
    void crop_selection();
    // The open parameter dialog's changes (keep aspect ratio).
    void frmDlg_ControlChanged(QWidget* control, int Index);
    QPointer<frm_dialog> frmDlg;
    // Rebuilds the undo and redo submenus from the picture's steps.
    void mnu_unredo_click();
    void copy_picture();
    void paste_picture();
    // The enabled states of Copy and Paste.
    void update_clipboard_items();

    // Overlay picture: chosen, dragged into place, merged on a double click.
    void overlay_image();
    void ImgX_DblClick();
    void overlay_text();
    bool overlay_active() const { return overlay_active_; }
    QPoint overlay_position() const { return overlay_pos_; }
    const QImage& overlay_picture() const { return overlay_picture_; }
    // The overlay text dialog while it is open.
    QPointer<frm_img_text> open_overlay_dialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_controls();
    void build_menus();
    void restore_place();
    void save_place();
    void picture_changed();
    void show_pixel_info(int x, int y);
    void fill_undo_menu(QMenu* menu, bool undo, int& last_count);
    int last_undo_count_ = 0;
    int last_redo_count_ = 0;
    void set_mouse_tool_index(int index);
    void load_alpha_masks();
    void Twain_ImageAcquired(const QImage& picture);

    void overlay_mouse_down(Qt::MouseButton button, int x, int y);
    void overlay_mouse_move(int x, int y);
    void paint_over_picture(QPainter& painter);

    // The picture file chosen in the open dialog; nothing when cancelled.
    std::optional<QString> ask_image_file();

    bool in_ratio_update = false;
    QImage overlay_picture_;
    bool overlay_active_ = false;
    QPoint overlay_pos_;            // picture pixels, kept from one overlay to the next
    platform::MouseTool saved_mouse_tool_ = platform::MouseTool::select;
    bool overlay_dragging_ = false;
    QPoint drag_offset_;
    // The file dialogs' filter entries, kept between uses; the open and the
    // save list each keep their own (their entries name different types).
    int open_filter_index_ = 1;
    int save_filter_index_ = 1;
    bool exporting_ = false;       // the export closes the window without asking
};

// The Tools menu's Cover Tool: the one image tool window, shown without
// blocking the main window.
frm_imgtool* show_image_tool();
// The image tool window when it is open.
frm_imgtool* image_tool_window();

}  // namespace tarvex
