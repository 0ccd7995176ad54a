/*
 * Builds the modal preferences dialog: six tab pages, the Save and Close buttons, the preview
 * timer and the signal connections. The constructor creates the controls first, then sets
 * captions, list entries, the values of the settings record and the skin list, and connects the
 * handlers last. Because of that order, filling the controls raises no handler, and the loading
 * code calls the few it wants itself. The methods in frm_options_load.cpp and frm_options_save.cpp
 * reach the controls through the pointers set here, so each page must be built before they run.
 */
#include "options/frm_options.h"

#include "options/frm_options_values.h"
#include "platform/text_fit.h"
#include "shell/frm_main.h"
#include "shell/print_commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvex {
namespace {

// The question comes this long after a preview, if no other pick came first.
constexpr int preview_question_ms = 3000;

// Creates a control as a child of `parent`, which then owns it, and gives it the object name by
// which findChild or a style sheet can find it.
template <class Control>
Control* new_named(QWidget* parent, const char* name, const QString& caption = {}) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    // The test is made at compile time, so one template also serves controls without setText, such
    // as QListWidget, QComboBox and QTabWidget; a caption passed for one of those would be dropped
    // silently.
    if constexpr (requires { control->setText(caption); })
        if (!caption.isEmpty()) control->setText(caption);
    return control;
}

// Puts one captioned group box into the tab through a layout set on the tab itself. Call it once
// per tab, since a widget takes only one layout; the page's own controls go into a second layout
// on the returned box.
QGroupBox* frame(QWidget* tab, const char* name, const char* caption) {
    auto* box = new QGroupBox(QLatin1String(caption), tab);
    box->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(box);
    return box;
}

// The row comes back without a parent, so the caller must hand it to addLayout, which takes
// ownership. The stretch at the end keeps both buttons at the left.
QHBoxLayout* button_row(QPushButton* all, QPushButton* none) {
    auto* row = new QHBoxLayout;
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch();
    return row;
}

}  // namespace

// `main` is the Qt parent, which deletes the dialog if nothing else has done so before, and is
// also kept as main_ for the re-skinning and focusing done on Save and Close. It may be null.
frm_options::frm_options(frm_main* main) : QDialog(main), main_(main) {
    setObjectName(QStringLiteral("frm_options"));
    setWindowTitle(QStringLiteral("Preferences"));
    setModal(true);
    SSTab1 = new_named<QTabWidget>(this, "SSTab1");
    SSTab1->setUsesScrollButtons(false);  // every tab caption stays in sight, in any language
    // The order of these calls is part of the stored data: the index of the current tab is kept as
    // Options_Tab, and form_language picks captions by the same index. A page inserted in the
    // middle would shift both.
    SSTab1->addTab(build_modules_tab(), QStringLiteral("Modules"));
    SSTab1->addTab(build_other_tab(), QStringLiteral("Other"));
    SSTab1->addTab(build_filter_tab(), QStringLiteral("Filter Covers"));
    SSTab1->addTab(build_path_tab(), QStringLiteral("Path Settings"));
    SSTab1->addTab(build_updates_tab(), QStringLiteral("Updates"));
    SSTab1->addTab(build_templates_tab(), QStringLiteral("Paper Templates"));
    // A single ampersand marks the shortcut letter and a doubled one shows as a plain ampersand,
    // so this button reads "Save & Exit" with S as its shortcut.
    cmd_save = new_named<QPushButton>(this, "cmd_save", QStringLiteral("&Save && Exit"));
    cmd_close = new_named<QPushButton>(this, "cmd_close", QStringLiteral("&Close"));
    tmr_pause = new QTimer(this);
    tmr_pause->setObjectName(QStringLiteral("tmr_pause"));
    // Single shot, so each start gives at most one timeout. The timer is not started while the
    // dialog is being built.
    tmr_pause->setSingleShot(true);
    tmr_pause->setInterval(preview_question_ms);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_save);
    buttons->addWidget(cmd_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    // This order matters. The combo boxes must have their entries before load_options, which
    // selects by text, and the paper rows must exist before they are selected by index. The skin
    // list is loaded before connect_handlers, so selecting the current skin there raises no
    // handler by itself.
    form_language();
    fill_lists();
    load_options();
    load_skin_list();
    connect_handlers();
    main_window_state().active_dialog = QStringLiteral("Options");
}

// The name is cleared here and not on Save or Close, so it stays set for as long as the dialog
// object lives, even while it is hidden.
frm_options::~frm_options() { main_window_state().active_dialog.clear(); }

// Builds the page for the startup checks and the skin choice. The All and None buttons act on the
// four checks above them; chk_no_statistics is left out, as ticking it may lead to a question that
// cannot be undone.
QWidget* frm_options::build_modules_tab() {
    auto* tab = new QWidget;
    Frame1 = frame(tab, "Frame1", " Startup Settings for Modules ");
    chk_multiprint = new_named<QCheckBox>(Frame1, "chk_multiprint", QStringLiteral("Multiprint"));
    chk_logging = new_named<QCheckBox>(Frame1, "chk_logging", QStringLiteral("Show Logging"));
    chk_delete = new_named<QCheckBox>(Frame1, "chk_delete", QStringLiteral("Delete Cover after Prints"));
    chk_sd_batch = new_named<QCheckBox>(Frame1, "chk_sd_batch", QStringLiteral("Close after CMD-Line Print "));
    cmd_modules_all = new_named<QPushButton>(Frame1, "cmd_modules_all", QStringLiteral("All"));
    cmd_modules_none = new_named<QPushButton>(Frame1, "cmd_modules_none", QStringLiteral("None"));
    chk_no_statistics = new_named<QCheckBox>(Frame1, "chk_no_statistics", QStringLiteral("Disable Anonymous Statistics"));
    lbl_skin = new_named<QLabel>(Frame1, "lbl_skin", QStringLiteral("Select Skin"));
    filelist_skin = new_named<QListWidget>(Frame1, "filelist_skin");
    filelist_skin->setSelectionMode(QAbstractItemView::SingleSelection);
    cmd_view = new_named<QPushButton>(Frame1, "cmd_view", QStringLiteral("Preview"));

    auto* grid = new QGridLayout(Frame1);
    QCheckBox* checks[] = {chk_multiprint, chk_logging, chk_delete, chk_sd_batch};
    for (int row = 0; row < 4; ++row) grid->addWidget(checks[row], row, 0);
    grid->addLayout(button_row(cmd_modules_all, cmd_modules_none), 4, 0);
    grid->addWidget(chk_no_statistics, 5, 0);
    grid->setRowStretch(6, 1);
    grid->addWidget(lbl_skin, 0, 1);
    // The list covers rows 1 to 5 of the right column, beside the last three checks, the button
    // row and the statistics box. Row 6 holds the preview button and takes the spare height.
    grid->addWidget(filelist_skin, 1, 1, 5, 1);
    grid->addWidget(cmd_view, 6, 1, Qt::AlignTop | Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    return tab;
}

// The two option combos and the language combo are created empty here; fill_lists and
// load_interface_languages supply their entries.
QWidget* frm_options::build_other_tab() {
    auto* tab = new QWidget;
    Frame2 = frame(tab, "Frame2", "Other Settings");
    lbl_searchmode = new_named<QLabel>(Frame2, "lbl_searchmode", QStringLiteral("Search Mode:  "));
    cmb_search = new_named<QComboBox>(Frame2, "cmb_search");
    lbl_logging = new_named<QLabel>(Frame2, "lbl_logging", QStringLiteral("Logging Level:  "));
    cmb_logging = new_named<QComboBox>(Frame2, "cmb_logging");
    lbl_langauge = new_named<QLabel>(Frame2, "lbl_langauge", QStringLiteral("Language:  "));
    cmb_language = new_named<QComboBox>(Frame2, "cmb_language");
    lbl_jpeg = new_named<QLabel>(Frame2, "lbl_jpeg", QStringLiteral(" Image Tool Jpeg Save Quality"));
    // Made without new_named, which passes just the parent: a slider built that way would be
    // vertical.
    sld_jpeg = new QSlider(Qt::Horizontal, Frame2);
    sld_jpeg->setObjectName(QStringLiteral("sld_jpeg"));
    sld_jpeg->setRange(options_values::jpeg_quality_min, options_values::jpeg_quality_max);
    sld_jpeg->setSingleStep(1);
    // A page step equals one tick interval, so Page Up and Page Down move the value by 5, while
    // the arrow keys move it by 1.
    sld_jpeg->setPageStep(5);
    sld_jpeg->setTickInterval(5);
    sld_jpeg->setTickPosition(QSlider::TicksBelow);
    lbl_jpeg_quality = new_named<QLabel>(Frame2, "lbl_jpeg_quality", QStringLiteral("60%        80%       100%"));

    auto* grid = new QGridLayout(Frame2);
    grid->addWidget(lbl_searchmode, 0, 0);
    grid->addWidget(cmb_search, 0, 1);
    grid->addWidget(lbl_logging, 1, 0);
    grid->addWidget(cmb_logging, 1, 1);
    grid->addWidget(lbl_langauge, 2, 0);
    grid->addWidget(cmb_language, 2, 1);
    grid->addWidget(lbl_jpeg, 3, 0, 1, 2);
    grid->addWidget(sld_jpeg, 4, 0, 1, 2);
    // The two stretches share the spare width equally, which keeps the middle mark between the
    // outer ones when the dialog is resized.
    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("60%"), Frame2));
    legend->addStretch();
    legend->addWidget(new QLabel(QStringLiteral("80%"), Frame2));
    legend->addStretch();
    legend->addWidget(new QLabel(QStringLiteral("100%"), Frame2));
    // The legend's text stays the control's caption; the three marks line up with the slider.
    lbl_jpeg_quality->hide();
    grid->addLayout(legend, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    return tab;
}

QWidget* frm_options::build_filter_tab() {
    auto* tab = new QWidget;
    Frame3 = frame(tab, "Frame3", "Show Covers for the Following Languages");
    auto* grid = new QGridLayout(Frame3);
    // Boxes run down each column before the next begins: box 7 goes to row 2, column 1, and the 15
    // boxes fill three columns of five. A larger language_boxes would need a wider span for the
    // button row below.
    for (int i = 0; i < language_boxes; ++i) {
        // The caption is a placeholder. load_cover_languages replaces it with a language name or
        // hides the box when there is no language for it.
        language[size_t(i)] = new QCheckBox(QStringLiteral("Check1"), Frame3);
        language[size_t(i)]->setObjectName(QStringLiteral("language_%1").arg(i));
        grid->addWidget(language[size_t(i)], i % 5, i / 5);
    }
    cmd_language_all = new_named<QPushButton>(Frame3, "cmd_language_all", QStringLiteral("All"));
    cmd_language_none = new_named<QPushButton>(Frame3, "cmd_language_none", QStringLiteral("None"));
    grid->setRowStretch(5, 1);
    grid->addLayout(button_row(cmd_language_all, cmd_language_none), 6, 0, 1, 3);
    return tab;
}

// Whether the path can be edited or browsed is not set here; chk_cover_path_click decides it from
// the check box, once while loading and again on each click.
QWidget* frm_options::build_path_tab() {
    auto* tab = new QWidget;
    Frame7 = frame(tab, "Frame7", "Other Settings");
    Label1 = new_named<QLabel>(Frame7, "Label1", QStringLiteral("Cover Directory:  "));
    txt_coverpath = new_named<QLineEdit>(Frame7, "txt_coverpath");
    chk_cover_path = new_named<QCheckBox>(Frame7, "chk_cover_path", QStringLiteral("Use Alternate Cover Path"));
    cmd_broswe = new_named<QPushButton>(Frame7, "cmd_broswe", QStringLiteral("Browse"));
    lbl_example = new_named<QLabel>(Frame7, "lbl_example", QStringLiteral("Example:  /home/user/My Covers/"));

    auto* grid = new QGridLayout(Frame7);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txt_coverpath, 0, 1);
    grid->addWidget(cmd_broswe, 0, 2);
    grid->addWidget(lbl_example, 1, 1);
    grid->addWidget(chk_cover_path, 2, 0, 1, 3);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    return tab;
}

// All and None tick and clear chk_update alone; the frequency combo below them is not affected.
QWidget* frm_options::build_updates_tab() {
    auto* tab = new QWidget;
    Frame5 = frame(tab, "Frame5", "Settings for Updates");
    chk_update = new_named<QCheckBox>(Frame5, "chk_update", QStringLiteral("Check for Program Updates at Start"));
    cmd_update_all = new_named<QPushButton>(Frame5, "cmd_update_all", QStringLiteral("All"));
    cmd_update_none = new_named<QPushButton>(Frame5, "cmd_update_none", QStringLiteral("None"));
    lbl_fequency = new_named<QLabel>(Frame5, "lbl_fequency",
                                 QStringLiteral("How often to check for List Update at startup"));
    cmb_updates = new_named<QComboBox>(Frame5, "cmb_updates");
    platform::fit_to_items(cmb_updates);

    auto* layout = new QVBoxLayout(Frame5);
    layout->addWidget(chk_update);
    layout->addLayout(button_row(cmd_update_all, cmd_update_none));
    layout->addSpacing(12);
    layout->addWidget(lbl_fequency);
    auto* row = new QHBoxLayout;
    row->addWidget(cmb_updates);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return tab;
}

QWidget* frm_options::build_templates_tab() {
    auto* tab = new QWidget;
    Frame6 = frame(tab, "Frame6", " Show the following Paper Templates");
    lbl_templates = new_named<QLabel>(Frame6, "lbl_templates", QStringLiteral("Please Select Which Paper Type to Show"));
    lst_templates = new_named<QListWidget>(Frame6, "lst_templates");
    // Extended selection lets several paper rows be chosen together. A row's position is its
    // meaning: loading and saving match row numbers to the paper flags in the record.
    lst_templates->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* layout = new QVBoxLayout(Frame6);
    layout->addWidget(lbl_templates);
    layout->addWidget(lst_templates);
    return tab;
}

// Check boxes are connected through clicked, which a user's click raises but setChecked does not.
// The itemSelectionChanged signals of the two lists also come from changes made in code, which is
// why lst_templates_click has a guard against re-entry.
void frm_options::connect_handlers() {
    connect(cmd_save, &QPushButton::clicked, this, &frm_options::cmd_save_click);
    connect(cmd_close, &QPushButton::clicked, this, &frm_options::cmd_close_click);
    connect(chk_cover_path, &QCheckBox::clicked, this, &frm_options::chk_cover_path_click);
    connect(chk_no_statistics, &QCheckBox::clicked, this, &frm_options::chk_no_statistics_click);
    connect(cmd_broswe, &QPushButton::clicked, this, &frm_options::cmd_broswe_click);
    connect(filelist_skin, &QListWidget::itemSelectionChanged, this, &frm_options::filelist_skin_click);
    connect(cmd_view, &QPushButton::clicked, this, &frm_options::cmd_view_click);
    connect(lst_templates, &QListWidget::itemSelectionChanged, this, &frm_options::lst_templates_click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frm_options::SSTab1_click);
    connect(tmr_pause, &QTimer::timeout, this, &frm_options::tmr_pause_timer);
    const auto tick_all = [](std::initializer_list<QCheckBox*> boxes, bool ticked) {
        for (QCheckBox* box : boxes) box->setChecked(ticked);
    };
    // One pass connects the three All buttons and the next the three None buttons. The lambdas run
    // long after this function has returned, so they hold copies of `ticked` and `tick_all`;
    // capturing by reference would leave them dangling.
    for (bool ticked : {true, false}) {
        connect(ticked ? cmd_modules_all : cmd_modules_none, &QPushButton::clicked, this, [=, this] {
            tick_all({chk_delete, chk_logging, chk_multiprint, chk_sd_batch}, ticked);
        });
        connect(ticked ? cmd_update_all : cmd_update_none, &QPushButton::clicked, this,
                [=, this] { chk_update->setChecked(ticked); });
        // Hidden boxes are ticked and cleared as well. That has no effect on Save, which goes
        // through the languages in the list and takes a box only if it was loaded with the same
        // name.
        connect(ticked ? cmd_language_all : cmd_language_none, &QPushButton::clicked, this, [=, this] {
            for (QCheckBox* box : language) box->setChecked(ticked);
        });
    }
}

}  // namespace tarvex
