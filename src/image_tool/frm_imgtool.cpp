/*
 * Builds the image tool's window around one ImageDocument and turns its menu items, boxes and
 * mouse signals into calls on that document and its view. Commands that bring in a picture decode
 * or receive it first and then hand it to the document; its picture_changed signal leads back here
 * to refresh menus and labels. Saving, exporting and closing share the document's file name, type
 * and modified state to decide whether to write, ask or stay open. Controls and menus must be
 * built before captions are set or picture_changed runs, since both use the pointers without a
 * check.
 */
#include "image_tool/frm_imgtool.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/window_place.h"
#include "image_tool/frm_dialog.h"
#include "image_tool/frm_img_progress.h"
#include "image_tool/frm_img_text.h"
#include "image_tool/image_url_loader.h"
#include "image_tool/mod_imgtool.h"
#include "image_tool/scanner_addon.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text_fit.h"
#include "platform/window_twips.h"
#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "print/print_services.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cmath>

namespace tarvex {
namespace {

using platform::ImageCodec;
using platform::ImageType;

// A QPointer turns null by itself when the window is deleted, so after a close show_image_tool
// finds nothing here and creates a new window instead of using a dead one.
QPointer<frm_imgtool>& the_window() {
    static QPointer<frm_imgtool> window;
    return window;
}

}  // namespace

frm_imgtool::frm_imgtool(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frm_imgtool"));
    // An accepted close also deletes the window and with it the document. A tool opened again
    // later starts without a picture and with the default tool and widths.
    setAttribute(Qt::WA_DeleteOnClose);
    build_controls();
    build_menus();
    // 1. captions
    form_setup();
    // 2. add-ons
    Twain = new ScannerAddon(this);
    connect(Twain, &ScannerAddon::ImageAcquired, this, &frm_imgtool::Twain_ImageAcquired);
    connect(Twain, &ScannerAddon::error, this, &frm_imgtool::RaiseError);
    progress_window = new frm_img_progress(this);
    // 3. place
    restore_place();
    // 4. lists
    cmbZoom->setCurrentText(QStringLiteral("100%"));
    // The boxes are already connected, so a changed index reaches the view at once. Filling a box
    // leaves it at index 0: going to 1 here emits the signal, while setting the zoom style to 0
    // again emits nothing.
    cmbMouseTool->setCurrentIndex(1);
    cmbZoomStyle->setCurrentIndex(0);
    // 5.
    load_alpha_masks();
    // 6. nothing to edit yet
    picture_changed();
    // 7. drawing defaults and the Select tool
    document.picture_drawing().alpha = 1.0;
    document.picture_drawing().width = 5;
    document.tool_drawing().width = 5;
    // setChecked does not emit triggered, so the menu handlers stay silent here. That is why the
    // widths are also written by hand just above; change the mark and the widths together.
    mnuDrawThickness[4]->setChecked(true);
    mnuDrawLineStyle[0]->setChecked(true);
    // The tool is set through the box and not directly in the view, so that both show the same
    // choice. The number is a position in the box, not a tool code.
    set_mouse_tool_index(2);
}

// The body of a destructor runs before the members and the base window are taken down, so the
// progress window goes while the document and the other controls still exist.
frm_imgtool::~frm_imgtool() { delete progress_window; }

// Lays out three rows, the boxes, the view and the status bar, and then wires them. The
// connections come last because they use controls from all three rows.
void frm_imgtool::build_controls() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    picTop = new QWidget(central);
    auto* top = new QHBoxLayout(picTop);
    top->setContentsMargins(4, 3, 4, 3);
    cmbZoomStyle = new QComboBox(picTop);
    // The order is part of the logic: the index is cast straight to platform::FitStyle further
    // down, so "Fit to Width" at position 2 selects FitStyle(2). Reorder or extend the list only
    // together with that enum and the clamp.
    cmbZoomStyle->addItems({QStringLiteral("None"), QStringLiteral("Best Fit"), QStringLiteral("Fit to Width"),
                            QStringLiteral("Fit to Height")});
    cmbZoomStyle->setToolTip(QStringLiteral("Autofit Zoom Style"));
    chkZoomWindow = new QCheckBox(picTop);
    cmbZoom = new QComboBox(picTop);
    cmbZoom->setEditable(true);
    for (const char* z : zoom_entries) cmbZoom->addItem(QLatin1String(z));
    cmbZoom->setToolTip(QStringLiteral("Zoom"));
    cmbMouseTool = new QComboBox(picTop);
    for (const char* name : mouse_tool_entries) cmbMouseTool->addItem(QLatin1String(name));
    cmbMouseTool->setToolTip(QStringLiteral("Mouse Tool"));
    // Runs after all three boxes have been filled, since the width is worked out from the entries.
    for (QComboBox* box : {cmbZoomStyle, cmbZoom, cmbMouseTool}) platform::fit_to_items(box);
    top->addWidget(cmbZoomStyle);
    top->addWidget(chkZoomWindow);
    top->addWidget(cmbZoom);
    top->addWidget(cmbMouseTool);
    top->addStretch(1);

    ImgX = new platform::ImageView(document, central);
    ImgX->setObjectName(QStringLiteral("ImgX"));

    picBottom = new QWidget(central);
    auto* bottom = new QHBoxLayout(picBottom);
    bottom->setContentsMargins(4, 2, 4, 2);
    picPixelColor = new QLabel(picBottom);
    picPixelColor->setFixedSize(18, 18);
    picPixelColor->setFrameShape(QFrame::Box);
    lblStatus = new QLabel(QStringLiteral("Status"), picBottom);
    // Plain text keeps characters such as < in a label from being read as markup.
    lblStatus->setTextFormat(Qt::PlainText);
    // Fixed-width digits keep the numbers from jumping about while the pointer moves over the
    // picture.
    lblStatus->setFont(QFont(QStringLiteral("Monospace")));
    lblInfo = new QLabel(picBottom);
    lblInfo->setTextFormat(Qt::PlainText);
    bottom->addWidget(picPixelColor);
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(lblInfo);

    column->addWidget(picTop);
    column->addWidget(ImgX, 1);
    column->addWidget(picBottom);
    setCentralWidget(central);
    // At 96 dots per inch a pixel is 15 twips, which makes this 640 by 480 pixels; on other
    // screens the pixel size follows the resolution.
    resize(platform::twips_to_pixels_x(this, 9600), platform::twips_to_pixels_y(this, 7200));

    // The one path by which a change of the picture reaches the menus and labels. The commands
    // load or undo and leave the refresh to this signal.
    connect(&document, &platform::ImageDocument::picture_changed, this, &frm_imgtool::picture_changed);
    connect(ImgX, &platform::ImageView::pixel_under_pointer, this, &frm_imgtool::show_pixel_info);
    // The box follows the view here. Its signals are blocked until the slot ends, so that showing
    // a zoom is not taken for a request to change it.
    connect(ImgX, &platform::ImageView::zoom_changed, this, [this](double f) {
        const QSignalBlocker quiet(cmbZoom);
        cmbZoom->setCurrentText(zoom_text(f));
    });
    // The view only reports the wish to step; the zoom happens in this slot. The text is written
    // after zoom_by_steps, so zoom_step_text has the last word over what a zoom_changed during
    // that call may have put in the box.
    connect(ImgX, &platform::ImageView::zoom_step, this, [this](int n) {
        ImgX->zoom_by_steps(n);
        const QSignalBlocker quiet(cmbZoom);
        cmbZoom->setCurrentText(zoom_step_text(ImgX->zoom()));
    });
    // A text that is not a number changes nothing; 0% and the like stop at the view's limits.
    connect(cmbZoom, &QComboBox::textActivated, this, [this](const QString& text) {
        if (const auto factor = zoom_of_text(text)) ImgX->set_zoom(*factor);
    });
    // The clamp keeps the cast within the four entries: index -1, which a box without a selection
    // reports, becomes 0.
    connect(cmbZoomStyle, &QComboBox::currentIndexChanged, this,
            [this](int index) { ImgX->set_fit_style(platform::FitStyle(std::clamp(index, 0, 3))); });
    connect(chkZoomWindow, &QCheckBox::toggled, this, [this](bool on) {
        if (on) ImgX->show_zoom_window(8.0);
        else ImgX->hide_zoom_window();
    });
    connect(cmbMouseTool, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A negative code marks an entry without a tool behind it; the view then keeps the tool it
        // has.
        if (const int code = mouse_tool_code(index); code >= 0) ImgX->set_mouse_tool(platform::MouseTool(code));
    });
    connect(ImgX, &platform::ImageView::mouse_down, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { overlay_mouse_down(button, x, y); });
    connect(ImgX, &platform::ImageView::mouse_move, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { overlay_mouse_move(x, y); });
    // The release of whichever button ends the drag, as the signal's arguments are not looked at.
    connect(ImgX, &platform::ImageView::mouse_up, this, [this] { overlay_dragging_ = false; });
    connect(ImgX, &platform::ImageView::double_clicked, this, &frm_imgtool::ImgX_DblClick);
    // The hook lets the window draw on top of the view while it paints, so the overlay can be
    // shown without being part of the document.
    ImgX->set_paint_hook([this](QPainter& painter) { paint_over_picture(painter); });
}

// Creates the menus with empty texts, since form_setup fills in the captions later; the object
// names are the fixed handles that do not change with the language. An item added here also needs
// a row in form_setup or it stays blank.
void frm_imgtool::build_menus() {
    QMenuBar* bar = menuBar();
    auto item = [](QMenu* menu, const char* name) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        return a;
    };
    auto submenu = [](QMenu* parent, const char* name) {
        QMenu* m = parent->addMenu(QString());
        m->setObjectName(QLatin1String(name));
        return m;
    };
    auto later = [](QAction* a) { a->setEnabled(false); };  // commands with nothing behind them

    mnu_file = bar->addMenu(QString());
    mnu_new = item(mnu_file, "mnu_new");
    mnu_open = item(mnu_file, "mnu_open");
    mnu_open_url = item(mnu_file, "mnu_open_url");
    mnu_file->addSeparator();
    mnu_close = item(mnu_file, "mnu_close");
    mnu_export = item(mnu_file, "mnu_export");
    mnu_save = item(mnu_file, "mnu_save");
    mnu_save_as = item(mnu_file, "mnu_save_as");
    mnu_file->addSeparator();
    mnu_import = submenu(mnu_file, "mnu_import");
    mnu_select_twain = item(mnu_import, "mnu_select_twain");
    mnu_acquire = item(mnu_import, "mnu_acquire");
    mnu_file->addSeparator();
    mnu_exit = item(mnu_file, "mnu_exit");

    mnu_edit = bar->addMenu(QString());
    mnuEditUndo = submenu(mnu_edit, "mnuEditUndo");
    mnuEditRedo = submenu(mnu_edit, "mnuEditRedo");
    mnu_edit->addSeparator();
    mnu_copy = item(mnu_edit, "mnu_copy");
    mnu_paste = item(mnu_edit, "mnu_paste");
    mnu_edit->addSeparator();
    mnu_preferences = submenu(mnu_edit, "mnu_preferences");
    mnu_settings = item(mnu_preferences, "mnu_settings");

    mnu_image = bar->addMenu(QString());
    mnu_mode = submenu(mnu_image, "mnu_mode");
    mnu_mode_24bit = item(mnu_mode, "mnu_mode_24bit");
    mnu_mode_32bit = item(mnu_mode, "mnu_mode_32bit");
    mnu_setup = submenu(mnu_image, "mnu_setup");
    mnu_line_style = submenu(mnu_setup, "mnu_line_style");
    mnu_thickness = submenu(mnu_setup, "mnu_thickness");
    // An action group is exclusive by default, so checking one style unchecks the one before. The
    // widths below work the same way.
    auto* styles = new QActionGroup(this);
    for (const char* s : {"Solid", "Dash", "Dot"}) {
        QAction* a = mnu_line_style->addAction(QLatin1String(s));
        a->setCheckable(true);
        styles->addAction(a);
        mnuDrawLineStyle << a;
    }
    auto* widths = new QActionGroup(this);
    for (int i = 0; i < 12; ++i) {
        // Label and effect both come from thickness_of_item, here and in the handler below, so the
        // number shown is the width that gets set.
        QAction* a = mnu_thickness->addAction(QString::number(thickness_of_item(i)));
        a->setCheckable(true);
        widths->addAction(a);
        mnuDrawThickness << a;
    }
    mnu_image->addSeparator();
    mnu_crop_selection = item(mnu_image, "mnu_crop_selection");
    mnu_resize = item(mnu_image, "mnu_resize");
    mnu_resize_canvas = item(mnu_image, "mnu_resize_canvas");
    mnu_rotate = item(mnu_image, "mnu_rotate");
    mnu_addborder = item(mnu_image, "mnu_addborder");

    mnu_Draw = bar->addMenu(QString());
    mnu_freehand = item(mnu_Draw, "mnu_freehand");
    mnu_retangle = item(mnu_Draw, "mnu_retangle");
    mnu_lines = item(mnu_Draw, "mnu_lines");
    mnu_ellipse = item(mnu_Draw, "mnu_ellipse");
    mnu_floodfill = item(mnu_Draw, "mnu_floodfill");
    // Hidden, and no fill behind it.
    mnu_floodfill->setVisible(false);
    later(mnu_floodfill);
    mnu_Draw->addSeparator();
    mnu_overlay_image = item(mnu_Draw, "mnu_overlay_image");
    mnu_overlay_text = item(mnu_Draw, "mnu_overlay_text");

    mnu_submisson = bar->addMenu(QStringLiteral("Submission"));
    mnu_submisson->setObjectName(QStringLiteral("mnu_submisson"));
    mnu_wizard = item(mnu_submisson, "mnu_wizard");
    mnu_wizard->setEnabled(false);
    // A menu in the bar is hidden through its action; hiding the QMenu itself would leave its
    // title in place.
    mnu_submisson->menuAction()->setVisible(false);

    connect(mnu_open, &QAction::triggered, this, &frm_imgtool::open_image_file);
    connect(mnu_open_url, &QAction::triggered, this, &frm_imgtool::open_url);
    // Asked once, while the menu is built; the item keeps this state for the life of the window.
    mnu_open_url->setEnabled(ImageUrlLoader::available());
    connect(mnu_close, &QAction::triggered, this, &frm_imgtool::close_picture);
    connect(mnu_export, &QAction::triggered, this, &frm_imgtool::export_to_cover);
    connect(mnu_save, &QAction::triggered, this, [this] { save_image(); });
    connect(mnu_save_as, &QAction::triggered, this, [this] { save_image_as(); });
    connect(mnu_select_twain, &QAction::triggered, this, &frm_imgtool::select_source);
    connect(mnu_acquire, &QAction::triggered, this, &frm_imgtool::acquire);
    // Exit only closes the window, so it passes through closeEvent and its checks like the title
    // bar's button.
    connect(mnu_exit, &QAction::triggered, this, &QWidget::close);
    // The steps change with each edit, so the entries are made just before a submenu appears and
    // not when the document changes.
    connect(mnuEditUndo, &QMenu::aboutToShow, this, &frm_imgtool::mnu_unredo_click);
    connect(mnuEditRedo, &QMenu::aboutToShow, this, &frm_imgtool::mnu_unredo_click);
    // The clipboard can change through other programs, so Copy and Paste are looked at each time
    // the Edit menu opens.
    connect(mnu_edit, &QMenu::aboutToShow, this, &frm_imgtool::update_clipboard_items);
    connect(mnu_copy, &QAction::triggered, this, &frm_imgtool::copy_picture);
    connect(mnu_paste, &QAction::triggered, this, &frm_imgtool::paste_picture);
    const std::pair<QAction*, ImageOperation> operations[] = {
        {mnu_new, ImageOperation::new_image},         {mnu_settings, ImageOperation::image_save_settings},
        {mnu_resize, ImageOperation::resize},         {mnu_resize_canvas, ImageOperation::resize_canvas},
        {mnu_rotate, ImageOperation::rotate},         {mnu_addborder, ImageOperation::add_border},
    };
    // The operation is copied into the lambda: the table is local and gone when the item is
    // clicked, and a structured binding could not be captured directly before C++20.
    for (const auto& [action, operation] : operations)
        connect(action, &QAction::triggered, this, [this, op = operation] { run_operation(op); });
    connect(mnu_crop_selection, &QAction::triggered, this, &frm_imgtool::crop_selection);
    connect(mnu_overlay_image, &QAction::triggered, this, &frm_imgtool::overlay_image);
    connect(mnu_overlay_text, &QAction::triggered, this, &frm_imgtool::overlay_text);
    connect(mnu_mode_24bit, &QAction::triggered, this, [this] { document.convert_mode(5); });
    connect(mnu_mode_32bit, &QAction::triggered, this, [this] { document.convert_mode(6); });
    for (int i = 0; i < mnuDrawLineStyle.size(); ++i)
        connect(mnuDrawLineStyle[i], &QAction::triggered, this, [this, i] {
            // The index in the menu is the style number itself: Solid 0, Dash 1, Dot 2. It goes to
            // both drawing settings so that they stay alike.
            document.picture_drawing().style = i;
            document.tool_drawing().style = i;
        });
    for (int i = 0; i < mnuDrawThickness.size(); ++i)
        connect(mnuDrawThickness[i], &QAction::triggered, this, [this, i] {
            document.picture_drawing().width = thickness_of_item(i);
            document.tool_drawing().width = thickness_of_item(i);
        });
    // These four numbers are positions in the mouse tool box, so a change to the order of
    // mouse_tool_entries must be carried over here and to the constructor's 2.
    connect(mnu_freehand, &QAction::triggered, this, [this] { set_mouse_tool_index(11); });
    connect(mnu_retangle, &QAction::triggered, this, [this] { set_mouse_tool_index(9); });
    connect(mnu_lines, &QAction::triggered, this, [this] { set_mouse_tool_index(8); });
    connect(mnu_ellipse, &QAction::triggered, this, [this] { set_mouse_tool_index(10); });
}

// Only sets texts, so it can run again at any time after the controls and menus exist.
void frm_imgtool::form_setup() {
    // Text 403 is also the menu item's caption; a title shows no access key.
    QString title = get_text(403);
    // A doubled && stands for a real ampersand and is parked as \x01 while the single ones are
    // removed. "&Scan && Edit" becomes "&Scan \x01 Edit", then "Scan \x01 Edit" and at last "Scan
    // & Edit".
    title.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    setWindowTitle(title);
    chkZoomWindow->setText(get_text(3621));
    const std::pair<QAction*, int> items[] = {
        {mnu_file->menuAction(), 3401}, {mnu_new, 3402}, {mnu_open, 3403}, {mnu_open_url, 3404},
        {mnu_close, 3405}, {mnu_export, 3406}, {mnu_save, 3407}, {mnu_save_as, 3408},
        {mnu_import->menuAction(), 3409}, {mnu_select_twain, 3410}, {mnu_acquire, 3411}, {mnu_exit, 3412},
        {mnu_edit->menuAction(), 3501}, {mnuEditUndo->menuAction(), 3502}, {mnuEditRedo->menuAction(), 3504},
        {mnu_copy, 3506}, {mnu_paste, 3507}, {mnu_preferences->menuAction(), 3508}, {mnu_settings, 3509},
        {mnu_image->menuAction(), 3601}, {mnu_mode->menuAction(), 3602}, {mnu_mode_24bit, 3603},
        {mnu_mode_32bit, 3604}, {mnu_setup->menuAction(), 3605}, {mnu_line_style->menuAction(), 3606},
        {mnu_thickness->menuAction(), 3607}, {mnu_crop_selection, 3608}, {mnu_resize, 3609},
        {mnu_resize_canvas, 3610}, {mnu_rotate, 3611}, {mnu_addborder, 3612}, {mnu_freehand, 3613},
        {mnu_retangle, 3614}, {mnu_lines, 3615}, {mnu_ellipse, 3616}, {mnu_floodfill, 3617},
        {mnu_overlay_image, 3618}, {mnu_overlay_text, 3619}, {mnu_Draw->menuAction(), 3620},
    };
    for (const auto& [action, number] : items) action->setText(get_text(number));
}

void frm_imgtool::RaiseError(const QString& description, const QString& source) {
    platform::dialogs().message_box(QStringLiteral("Error: ") + description + QStringLiteral("\n") +
                                        QStringLiteral("Source: ") + source,
                                    platform::Buttons::ok, platform::Icon::critical);
}

// The state belongs to the program and not to one window, hence static. Commands that start long
// work ask it first, and closeEvent refuses to close while it is true.
bool frm_imgtool::busy() { return platform::ProgressGuard::busy(); }

// Must use the same two keys as save_place, or the stored position is not found again.
void frm_imgtool::restore_place() { restore_window_place(*this, "frm_imgtool_top", "frm_imgtool_left"); }

void frm_imgtool::save_place() { save_window_place(*this, "frm_imgtool_top", "frm_imgtool_left"); }

void frm_imgtool::load_alpha_masks() {
    // The masks are only looked at: a picture that cannot be read is logged.
    const QDir folder(platform::paths::program_dir() + QStringLiteral("/AlphaMasks"));
    // A missing folder is a normal case and leaves no log entry.
    if (!folder.exists()) return;
    for (const QFileInfo& f : folder.entryInfoList(QDir::Files, QDir::Name)) {
        const auto decoded = ImageCodec::load_file(f.filePath());
        if (!decoded.ok()) add_log(QStringLiteral("Alpha mask %1: %2").arg(f.fileName(), decoded.error), 3);
    }
}

void frm_imgtool::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

// Runs on the document's signal and once from the constructor, where it puts the menus in their
// state for an empty document. It works everything out afresh from the document, so calling it
// once too often does no harm.
void frm_imgtool::picture_changed() {
    const bool has = !document.empty();
    for (QMenu* m : {mnu_Draw, mnu_image}) m->menuAction()->setEnabled(has);
    // Undoing the picture's first step leaves none: its redo must stay in reach.
    mnu_edit->menuAction()->setEnabled(has || document.redo_count() > 0);
    // Nothing to save or hand over without a picture.
    for (QAction* a : {mnu_export, mnu_save, mnu_save_as}) a->setEnabled(has);
    // With the picture undone away a file name may still be held; Close stays enabled then so that
    // it can be cleared too.
    mnu_close->setEnabled(has || !document.file_name().isEmpty());
    lblInfo->setText(has ? QStringLiteral("%1 x %2").arg(document.width()).arg(document.height()) : QString());
    show_pixel_info(0, 0);
}

// A position without a pixel leaves the swatch and the status line as they were. picture_changed
// passes 0, 0 because it has no pointer position.
void frm_imgtool::show_pixel_info(int x, int y) {
    const auto p = document.pixel(x, y);
    if (!p) return;
    // A picture of the colour: the skins draw every label's background clear.
    QPixmap swatch(picPixelColor->contentsRect().size());
    // fromRgba keeps the alpha part; building a QColor from the number directly would make it
    // opaque.
    swatch.fill(QColor::fromRgba(p->colour));
    picPixelColor->setPixmap(swatch);
    lblStatus->setText(status_line({x, y, p->palette_index, p->red, p->green, p->blue, p->alpha, document.depth()}));
}

void frm_imgtool::set_mouse_tool_index(int index) { cmbMouseTool->setCurrentIndex(index); }

// The filter entry is remembered only after a file was chosen, so a cancelled dialog does not
// change what the next one starts with.
std::optional<QString> frm_imgtool::ask_image_file() {
    platform::FileRequest request;
    request.filter = QLatin1String(image_open_filter);
    request.filter_index = open_filter_index_;
    const auto answer = platform::dialogs().open_file(request);
    if (!answer.accepted || answer.files.isEmpty()) return std::nullopt;
    open_filter_index_ = answer.filter_index;
    return answer.files.first();
}

void frm_imgtool::open_image_file() {
    const std::optional<QString> chosen = ask_image_file();
    if (!chosen) return;
    const QString file = *chosen;
    // Decoded before the document is touched: a file that cannot be read gives a message and
    // leaves the current picture and its steps alone.
    const auto decoded = ImageCodec::load_file(file);
    if (!decoded.ok()) {
        RaiseError(decoded.error, QStringLiteral("Open"));
        return;
    }
    // The undo point is added here so that its name can carry the file's path, and it must come
    // before load to hold the earlier picture. no_undo then keeps load from adding a second step
    // for the same change.
    document.add_undo_point(QStringLiteral("Load ") + file);
    document.load(decoded.image, QLatin1String(platform::no_undo), QStringLiteral("Load"), file, decoded.type);
}

// Returns while the download is still under way; the picture or the error arrives later in the
// finished handler. An empty or blank address counts as a cancel.
void frm_imgtool::open_url() {
    if (busy()) return;
    platform::InputRequest request;
    request.prompt = QStringLiteral("Enter URL to open:");
    const auto answer = platform::dialogs().input_box(request);
    if (!answer || answer->trimmed().isEmpty()) return;
    auto* loader = new ImageUrlLoader(this);
    // With this window as the context the connection ends when the window is deleted. The loader
    // is removed with deleteLater because the handler runs inside the loader's own signal. A
    // cancelled download ends without a message.
    connect(loader, &ImageUrlLoader::finished, this, [this, loader](const ImageUrlResult& result) {
        loader->deleteLater();
        if (result.ok()) document.load(result.image, QString(), QStringLiteral("Open URL"));
        else if (!result.cancelled) RaiseError(result.error, QStringLiteral("Open URL"));
    });
    loader->start(answer->trimmed(), progress_window);
}

// Writes straight to the known file when there is a name and a type that can be saved; otherwise
// Save turns into Save As. True means the picture was written, and a failed write does not go on
// to the other dialog.
bool frm_imgtool::save_image() {
    if (document.empty()) return false;
    if (!document.file_name().isEmpty() && document.type() != ImageType::other) {
        QString error;
        if (document.save(document.file_name(), document.type(), &error)) return true;
        RaiseError(error, QStringLiteral("Save"));
        return false;
    }
    return save_image_as();
}

bool frm_imgtool::save_image_as() {
    if (document.empty()) return false;
    platform::FileRequest request;
    request.filter = QLatin1String(image_save_filter);
    // The type of the current picture wins over the entry used last time. A type missing from the
    // list gives 0 or less and keeps the last entry.
    if (const int index = filter_index_for_type(document.type()); index > 0) save_filter_index_ = index;
    request.filter_index = std::clamp(save_filter_index_, 1, 10);
    request.default_extension = ext_for_filter_index(request.filter_index).extension;
    if (!document.file_name().isEmpty()) {
        const QFileInfo current(document.file_name());
        request.initial_folder = current.absolutePath();
        // Only the last ending is cut off, so "front.v2.png" is offered as "front.v2" and the
        // chosen type can supply the new one.
        request.file_name = current.completeBaseName();
    }
    const auto answer = platform::dialogs().save_file(request);
    if (!answer.accepted || answer.files.isEmpty()) return false;
    save_filter_index_ = answer.filter_index;
    const FilterType chosen = ext_for_filter_index(answer.filter_index);
    if (chosen.type == ImageType::other) return false;
    // With a type whose extension is jpg, "front" becomes "front.jpg". A name with an ending is
    // kept as typed, and the format still follows the chosen filter entry.
    QString file = answer.files.first();
    // The chosen type's ending for a name typed without one.
    if (QFileInfo(file).suffix().isEmpty()) file += QLatin1Char('.') + chosen.extension;
    QString error;
    if (document.save(file, chosen.type, &error)) return true;
    RaiseError(error, QStringLiteral("Save As"));
    return false;
}

// Hands the picture over through a JPEG file: write it, let the cover open it by path, and close
// this window only if the cover took it.
void frm_imgtool::export_to_cover() {
    if (document.empty() || busy()) return;
    const QString path = export_picture_path();
    QString error;
    // Goes through the codec and not document.save, so the export path does not become the
    // document's own file.
    if (!ImageCodec::save_file(document.picture(), path, ImageType::jpeg, document.save_settings(), &error)) {
        RaiseError(error, QStringLiteral("Export"));
        return;
    }
    open_path_by_type(path, file_part(document.file_name()));
    if (!cover_state().picture_loaded) return;  // the cover said why; the picture stays here
    // Must be set before close(), which runs closeEvent at once and reads it there.
    exporting_ = true;
    close();
}

void frm_imgtool::close_picture() { document.clear(); }

void frm_imgtool::select_source() { Twain->select_source(this); }

void frm_imgtool::acquire() {
    if (busy()) return;
    Twain->acquire(this, progress_window);
}

// Loaded without a file name, so a later Save leads to Save As.
void frm_imgtool::Twain_ImageAcquired(const QImage& picture) {
    document.load(picture, QString(), QStringLiteral("Acquire"));
}

// The busy check comes before the save question, so nobody is asked about a close that cannot
// happen. After the question nothing can stop the close, and only then are the zoom window hidden
// and the position stored.
void frm_imgtool::closeEvent(QCloseEvent* event) {
    // Work with a progress window must end first.
    if (busy()) {
        event->ignore();
        return;
    }
    if (!exporting_ && !ask_save_changes()) {
        event->ignore();
        return;
    }
    ImgX->hide_zoom_window();
    save_place();
    main_window().set_active_dialog(QString());
    event->accept();
}

bool frm_imgtool::ask_save_changes() {
    if (!document.modified()) return true;
    // A picture from the web, the scanner or the clipboard has no file yet.
    const QString title = document.file_name().isEmpty() ? QStringLiteral("The picture") : document.file_name();
    const auto answer = platform::dialogs().message_box(
        title + QStringLiteral(" has changed.") + QStringLiteral("\n\n") + QStringLiteral("Would you like to save it?"),
        platform::Buttons::yes_no_cancel);
    // Yes leads to Save As, where the user confirms the file. If that dialog is cancelled or the
    // write fails the result is false, so the caller stops and the changes are kept.
    if (answer == platform::Answer::yes) return save_image_as();
    return answer == platform::Answer::no;
}

frm_imgtool* image_tool_window() { return the_window(); }

// Safe to call with the tool already open: the same window is brought to the front with its
// picture, and the skin is applied again.
frm_imgtool* show_image_tool() {
    if (!the_window()) the_window() = new frm_imgtool();
    frm_imgtool* w = the_window();
    main_window().apply_skin(w);
    w->show();
    w->raise();
    w->activateWindow();
    add_log(QStringLiteral("Loaded Cover Tool"), 2);
    return w;
}

}  // namespace tarvex
