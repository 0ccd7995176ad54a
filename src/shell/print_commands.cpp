/*
 * Joins the main window to the print engine in both directions. The engine calls the window
 * through a service object that a scope installs, and the window follows the cover's events to
 * refresh its caption, picture boxes and multi list. The menu items and the Print button lead into
 * the engine's commands. Button state, active dialog and module flags sit in one shared state
 * outside the window, so they can be set and read even when no window exists.
 */
#include "shell/print_commands.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "print/cover_type.h"
#include "print/frm_list.h"
#include "print/frm_preview.h"
#include "print/frm_print.h"
#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "print/mod_print_command.h"
#include "print/mod_print_layout.h"
#include "platform/text_fit.h"
#include "shell/covers_needed_commands.h"
#include "shell/frm_main.h"
#include "shell/mod_skins.h"
#include "shell/shell_services.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace tarvex {

namespace {

// The main window as the print engine reaches it.
class MainWindowServices final : public MainWindowService {
public:
    // Remembers whether a window was given at all, because the guarded pointer is also null once a
    // window has been destroyed.
    explicit MainWindowServices(frm_main* window) : w_(window), without_window_(!window) {}

    // A status may end in a long path (the PDF just printed): cut in the middle, whole in the tooltip.
    void set_status(const QString& status) override {
        // Without a window from the start, the latest status replaces the one before and waits;
        // after a window has been destroyed, the status is dropped.
        if (w_) platform::show_elided_middle(w_->lbl_status, status);
        else if (without_window_) waiting_status_ = status;
    }
    QString waiting_status() const { return waiting_status_; }
    PrintButtonState print_button() override { return main_window_state().print_button; }
    void set_print_button(PrintButtonState state) override {
        // Stored before the window is tested, so print_button() gives the new state even with no
        // window to show it.
        main_window_state().print_button = state;
        if (!w_) return;
        w_->cmd_print->setText(get_text(print_button_text(state)));
        // Paints at once instead of waiting for the event loop, which a long print run may keep
        // from turning.
        w_->cmd_print->repaint();
    }
    int multi_list_count() override { return w_ ? w_->lst_multi->topLevelItemCount() : 0; }
    void add_multi_item(const QString& title) override {
        if (w_) add_multi_row(*w_, title);
    }
    void set_multi_progress_max(int value) override {
        if (w_) w_->multi_progress->setMaximum(value);
    }
    bool multi_print_checked() override { return w_ && w_->mnu_multiprint->isChecked(); }
    // With no window the answer is yes, while multi_print_checked() answers no: multi print is
    // then possible but not chosen.
    bool multi_print_available() override { return !w_ || w_->mnu_multiprint->isEnabled(); }
    bool multi_list_busy() override { return main_window_state().multi_list_busy; }
    // The whole road of the settings: the panels alone left the window at the
    // size of the previous module, the new panels cut off or over the buttons.
    void apply_module_flags(const ModuleFlags& flags) override {
        // The flags must be stored first, since apply_settings() is not handed them.
        store_module_flags(flags);
        cover_modes().apply_settings();
    }
    void follow_module_flags() override {
        // Does nothing while the panels already match the current flags, which spares the window a
        // needless new layout.
        if (w_ && main_window_state().panels_for != module_flags()) cover_modes().apply_settings();
    }
    void set_active_dialog(const QString& name) override { main_window_state().active_dialog = name; }
    void focus_main() override {
        if (w_) w_->activateWindow();
    }
    void apply_skin(QWidget* window) override { skin_service().apply(window); }

private:
    // Becomes null by itself when the window is destroyed, so each use tests it first.
    QPointer<frm_main> w_;
    bool without_window_;
    QString waiting_status_;
};

// The multi list drawn anew from the table shown, with each row's result.
void show_queue_rows(frm_main& w) {
    // Rows are rebuilt from nothing, so ticks the user changed are lost and each new row starts
    // ticked.
    w.lst_multi->clear();
    const CoverQueueState& q = cover_queue_state();
    // Queue rows count from 1: with a count of 3, rows 1, 2 and 3 are read and element 0 is left
    // out.
    for (int row = 1; row <= q.count; ++row)
        add_multi_row(w, q.cover_queue[size_t(row)][column_title], row_state_text(q.row_state[size_t(row)]));
    w.multi_progress->setValue(0);
}

// The main window's part of clearing the cover (the caption) and of the rows
// shown (the multi list).
void follow_cover(frm_main& window) {
    // The window is the context object of these connections, so they end with it and the captured
    // pointer is not used afterwards.
    QObject::connect(&cover_events(), &CoverEvents::cleared, &window, [w = &window] { w->txt_caption->clear(); });
    QObject::connect(&cover_events(), &CoverEvents::rows_replaced, &window, [w = &window] { show_queue_rows(*w); });
    QObject::connect(&cover_events(), &CoverEvents::picture_changed, &window, [w = &window](CoverSlot slot) {
        // An emptied slot leaves its box as it is; only a picture that arrives makes the box
        // visible.
        if (cover_picture(slot).isNull()) return;
        StretchImage* image = slot == CoverSlot::full ? w->img_full : slot == CoverSlot::left ? w->img_left : w->img_right;
        if (QWidget* box = image->parentWidget()) box->setVisible(true);
    });
}

// The Open dialog lists every type the program can open, JPG first shown.
platform::FileRequest open_cover_request() {
    // The order matters: filter_index below picks an entry by its place, so a type added before
    // JPG moves that number.
    static const char* const pairs[][2] = {
        {"Bitmaps (*.bmp)", "*.bmp"},
        {"Device Independent Bitmaps (*.dib)", "*.dib"},
        {"Enhanced Metafiles (*.emf)", "*.emf"},
        {"Covers Needed(*.qcn)", "*.qcn"},
        {"Vex Print List (*.zpl)", "*.zpl"},
        {"GIF files (*.gif)", "*.gif"},
        {"ICB files (*.icb)", "*.icb"},
        {"Icons (*.ico)", "*.ico"},
        {"JPG files (*.jpg)", "*.jpg"},
        {"JPEG files (*.jpeg)", "*.jpeg"},
        {"Portable Bitmaps (*.pbm)", "*.pbm"},
        {"Photo CD files (*.pcd)", "*.pcd"},
        {"PCX files (*.pcx)", "*.pcx"},
        {"PGM files (*.pgm)", "*.pgm"},
        {"Portable Network Graphics (*.png)", "*.png"},
        {"PPM files (*.ppm)", "*.ppm"},
        {"Photoshop files (*.psd)", "*.psd"},
        {"PaintShop Pro files (*.psp)", "*.psp"},
        {"RLE files (*.rle)", "*.rle"},
        {"SGI files (*.sgi)", "*.sgi"},
        {"Targa files (*.tga)", "*.tga"},
        {"Tagged Image Format files (*.tif)", "*.tif"},
        {"Tagged Image Format files (*.tiff)", "*.tiff"},
        {"VDA files (*.vda)", "*.vda"},
        {"VST files (*.vst)", "*.vst"},
        {"WBMP files (*.wbmp)", "*.wbmp"},
        {"Windows Metafiles (*.wmf)", "*.wmf"},
    };
    QStringList parts;
    // Each pair adds a name and a pattern, giving "Bitmaps (*.bmp)|*.bmp|Device Independent
    // Bitmaps (*.dib)|*.dib" and so on.
    for (const auto& pair : pairs) parts << QLatin1String(pair[0]) << QLatin1String(pair[1]);
    platform::FileRequest request;
    request.filter = parts.join(u'|');
    // Counted from 1: bmp is 1, gif is 6 and jpg is 9.
    request.filter_index = 9;  // JPG files
    return request;
}

// File > Open: a covers-needed list opens in its own window; every other
// file goes the way of the print engine's Open.
void open_command(frm_main& window) {
    open_files_dialog(open_cover_request(), [w = &window](const QString& path) {
        // Looked up when a file has been chosen, not when the dialog opens. Without the service, a
        // covers-needed list goes to open_chosen_file() like any other file.
        CoversNeeded* needed = platform::installed_service<CoversNeeded>();
        if (is_needed_list_path(path) && needed) return needed->open_needed_file(*w, path);
        open_chosen_file(path);
    });
}

}  // namespace

// The scope refers to the service object, so services_ must stay declared before scope_: members
// are built in that order and destroyed in reverse, which ends the scope while the object still
// lives.
MainWindowServicesScope::MainWindowServicesScope(frm_main& window)
    : services_(std::make_unique<MainWindowServices>(&window)), scope_(*services_) {
    follow_cover(window);
}

// No cover events are followed here, as there are no controls to update.
MainWindowServicesScope::MainWindowServicesScope()
    : services_(std::make_unique<MainWindowServices>(nullptr)), scope_(*services_) {}

QString MainWindowServicesScope::waiting_status() const {
    // The cast holds because both constructors create a MainWindowServices.
    return static_cast<const MainWindowServices&>(*services_).waiting_status();
}

MainWindowServicesScope::~MainWindowServicesScope() = default;

// One state for the whole program, made at the first call; it outlives any single window and keeps
// its values for the next.
MainWindowState& main_window_state() {
    static MainWindowState state;
    return state;
}

void add_multi_row(frm_main& window, const QString& title, const QString& result) {
    // Giving the list as parent appends the row and makes the list its owner, so clear() deletes
    // it.
    auto* item = new QTreeWidgetItem(window.lst_multi, {title, result});
    // Setting a check state is also what gives the row its check box.
    item->setCheckState(0, Qt::Checked);
}

void connect_print_commands(frm_main& window) {
    QObject::connect(window.cmd_print, &QPushButton::clicked, &window, [] {
        // The preview flag is shared layout state, so it is cleared before printing; a value left
        // from a preview would otherwise still be set when print_command() runs.
        layout_state().preview_mode = false;
        print_command();
    });
    QObject::connect(window.mnu_print, &QAction::triggered, &window, [] { print_menu_command(); });
    QObject::connect(window.mnu_printerconf, &QAction::triggered, &window, [] { printer_setup_menu_command(); });
    QObject::connect(window.mnu_preview, &QAction::triggered, &window, [] { show_preview(); });
    QObject::connect(window.mnu_history, &QAction::triggered, &window, [] { show_print_history(); });
    QObject::connect(window.mnu_open, &QAction::triggered, &window, [w = &window] { open_command(*w); });
}

}  // namespace tarvex
