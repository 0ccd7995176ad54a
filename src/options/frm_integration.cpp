/*
 * Builds the file-associations dialog and carries its ticks to the shell registration. The
 * constructor makes three tabs, sets the captions and, once start-up is complete, fills the lists
 * from the type table and the settings. Row numbers tie the lists to the choices: row i is filled
 * from entry i and read back into entry i, so the rows must keep their order. OK hands the choices
 * to the registration calls, while the context-menu ticks and the default-application box write to
 * the settings on each change. The window's position is read in the constructor and stored in the
 * destructor.
 */
#include "options/frm_integration.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "foundation/window_place.h"
#include "options/xdg_associations.h"
#include "shell/frm_main.h"
#include "shell/mod_main.h"
#include "shell/print_commands.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvex {
namespace {

const QString file_types_text = QStringLiteral(
    "From the List below, select the file types which you would like ZendraPrint to open when you double-click "
    "on them in Explorer.");
const QString context_text = QStringLiteral(
    "Select the commands which you would like to appear in Explorer context menus for file types supported by "
    "ZendraPrint.");

QTreeWidget* check_list(QWidget* parent, const char* name, const QStringList& headers) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    // The context list passes no headers but still needs one column for its text and check box,
    // hence the minimum of 1.
    list->setColumnCount(std::max<int>(1, int(headers.size())));
    if (headers.isEmpty()) list->setHeaderHidden(true);
    else list->setHeaderLabels(headers);
    return list;
}

void add_row(QTreeWidget* list, const QStringList& texts, bool ticked) {
    // Naming the list as parent appends the row at once, so the flag and tick changes below
    // already make the list emit itemChanged.
    auto* row = new QTreeWidgetItem(list, texts);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

// A row that does not exist counts as unticked, so choices() can be called while the lists are
// still empty.
bool ticked(const QTreeWidget* list, int row) {
    return row < list->topLevelItemCount() && list->topLevelItem(row)->checkState(0) == Qt::Checked;
}

void tick_all(QTreeWidget* list, bool on) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// An interface text, or the built-in caption when the language has none.
QString text_or(int number, const QString& built_in) {
    const QString text = get_text(number);
    return text.isEmpty() ? built_in : text;
}

}  // namespace

frm_integration::frm_integration(frm_main* main) : QDialog(main), main_(main) {
    setObjectName(QStringLiteral("frm_integration"));
    setWindowTitle(QStringLiteral("Tarvex File Associations"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setUsesScrollButtons(false);

    // build_tab() sets frm_image, which the buttons and the list below take as their parent, so it
    // has to run first. The same holds for the other two tabs.
    QWidget* images = build_tab(frm_image, lbl_image, "frm_image", "lbl_image", " Image File Types ", file_types_text);
    cmd_img_all = button(frm_image, "cmd_img_all", "Select All");
    cmd_img_none = button(frm_image, "cmd_img_none", "Remove All");
    lv_images = check_list(frm_image, "lv_images", {"Format", "Description", "File extensions"});
    QWidget* other = build_tab(frm_other, lbl_other, "frm_other", "lbl_other", " Other File Types ", file_types_text);
    cmd_other_all = button(frm_other, "cmd_other_all", "Select All");
    cmd_other_none = button(frm_other, "cmd_other_none", "Remove All");
    lv_other = check_list(frm_other, "lv_other", {"Format", "Description"});
    for (auto [frame, list, all, none] : {std::tuple{frm_image, lv_images, cmd_img_all, cmd_img_none},
                                          std::tuple{frm_other, lv_other, cmd_other_all, cmd_other_none}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(all);
        row->addWidget(none);
        row->addStretch();
        // The cast holds because build_tab() gives each frame a QVBoxLayout. The label is already
        // in it, so the list and the button row go below.
        auto* layout = static_cast<QVBoxLayout*>(frame->layout());
        layout->addWidget(list, 1);
        layout->addLayout(row);
        // Copied into the lambdas: clang before 16 cannot capture a structured binding.
        connect(all, &QPushButton::clicked, this, [target = list] { tick_all(target, true); });
        connect(none, &QPushButton::clicked, this, [target = list] { tick_all(target, false); });
    }
    QWidget* context = build_tab(frm_context, lbl_context, "frm_context", "lbl_context", " Explorer Context Menu ",
                                 context_text);
    chk_makedefault = new QCheckBox(QStringLiteral("Make Tarvex the Default Application for each file extension"),
                                    frm_context);
    chk_makedefault->setObjectName(QStringLiteral("chk_makedefault"));
    lv_context = check_list(frm_context, "lv_context", {});
    auto* context_layout = static_cast<QVBoxLayout*>(frm_context->layout());
    // Two rows: the list is no taller than they need.
    lv_context->setMaximumHeight(lv_context->fontMetrics().height() * 4);
    context_layout->addWidget(lv_context);
    context_layout->addWidget(chk_makedefault);
    context_layout->addStretch();
    // The titles stay empty until form_language() sets them by position; the order here must match
    // its text numbers 2402 to 2404.
    SSTab1->addTab(images, QString());
    SSTab1->addTab(other, QString());
    SSTab1->addTab(context, QString());

    cmd_save = button(this, "cmd_save", "OK");
    cmd_cancel = button(this, "cmd_cancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_save);
    buttons->addWidget(cmd_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    resize(620, 460);

    connect(cmd_save, &QPushButton::clicked, this, &frm_integration::cmd_save_click);
    connect(cmd_cancel, &QPushButton::clicked, this, &frm_integration::cmd_cancel_click);
    // clicked comes from the user and not from setChecked(), so filling the window does not write
    // the setting back. itemChanged on the next line has no such distinction, which is why
    // filling_ exists.
    connect(chk_makedefault, &QCheckBox::clicked, this, &frm_integration::chk_makedefault_click);
    connect(lv_context, &QTreeWidget::itemChanged, this, &frm_integration::lv_context_changed);

    // Needs the buttons and all three tabs in place, as it sets the text of each.
    form_language();
    connect(&language_events(), &LanguageEvents::language_changed, this, &frm_integration::form_language);
    restore_place();
    // Before start-up is complete the lists stay empty, until fill_file_type_list() is called from
    // elsewhere.
    if (main_state().startup_complete) fill_file_type_list();
}

frm_integration::~frm_integration() { save_place(); }

// Makes one tab page with a framed, word-wrapped explanation. The frame and label pointers are
// passed by reference so that the caller's members are set here. The page starts without a parent;
// addTab() later hands it to the tab widget, which then owns it.
QWidget* frm_integration::build_tab(QGroupBox*& frame, QLabel*& label, const char* frame_name,
                                    const char* label_name, const char* caption, const QString& text) {
    auto* tab = new QWidget;
    frame = new QGroupBox(QLatin1String(caption), tab);
    frame->setObjectName(QLatin1String(frame_name));
    label = new QLabel(text, frame);
    label->setObjectName(QLatin1String(label_name));
    label->setWordWrap(true);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(label);
    auto* outer = new QVBoxLayout(tab);
    outer->addWidget(frame);
    return tab;
}

void frm_integration::form_language() {
    setWindowTitle(QStringLiteral("Tarvex ") + get_text(2401));
    // The fallback is the caption the button shows now, so a language without this text leaves the
    // button as it is instead of blanking it.
    cmd_cancel->setText(text_or(2409, cmd_cancel->text()));
    cmd_save->setText(text_or(2408, cmd_save->text()));
    for (QPushButton* all : {cmd_img_all, cmd_other_all}) all->setText(text_or(2406, all->text()));
    for (QPushButton* none : {cmd_img_none, cmd_other_none}) none->setText(text_or(2407, none->text()));
    for (int tab = 0; tab < 3; ++tab) SSTab1->setTabText(tab, get_text(2402 + tab));
}

// Expects empty lists, because rows are appended without clearing.
void frm_integration::fill_file_type_list() {
    // Adding a context row makes the list emit itemChanged. Without this flag the first row would
    // run lv_context_changed() while the second is still missing; that one would read as unticked,
    // and EXT_Print would be false before its own row is added from it.
    filling_ = true;
    const ProgramSettings& s = program_settings();
    // A stored tab outside the range, such as -1 or 3 with three tabs, opens the first one.
    SSTab1->setCurrentIndex(s.Shell_Tab >= 0 && s.Shell_Tab < SSTab1->count() ? s.Shell_Tab : 0);
    const mod_shell::FileTypeChoices found = mod_shell::fill_file_type_list();
    const auto& types = mod_shell::image_file_types();
    for (size_t i = 0; i < types.size(); ++i)
        add_row(lv_images, {types[i].format, types[i].description, types[i].extensions}, found.images[i]);
    const mod_shell::FileType& print_list = mod_shell::print_list_type();
    add_row(lv_other, {print_list.format, print_list.description}, found.other[0]);
    // The context-menu commands by the names the desktop entries give them.
    add_row(lv_context, {text_or(2410, QStringLiteral("View with Tarvex"))}, s.EXT_Open);
    add_row(lv_context, {text_or(2411, QStringLiteral("Print with Tarvex"))}, s.EXT_Print);
    if (s.Default_APP) chk_makedefault->setChecked(true);
    for (QTreeWidget* list : {lv_images, lv_other})
        for (int column = 0; column < list->columnCount(); ++column) list->resizeColumnToContents(column);
    filling_ = false;
}

// Reads the widgets and changes nothing. Rows missing from a list come back as false.
mod_shell::FileTypeChoices frm_integration::choices() const {
    mod_shell::FileTypeChoices c;
    for (size_t i = 0; i < c.images.size(); ++i) c.images[i] = ticked(lv_images, int(i));
    c.other[0] = ticked(lv_other, 0);
    c.view_verb = ticked(lv_context, 0);
    c.print_verb = ticked(lv_context, 1);
    c.make_default = chk_makedefault->isChecked();
    return c;
}

void frm_integration::cmd_save_click() {
    // Remembered for fill_file_type_list(), which opens the same tab next time.
    program_settings().Shell_Tab = qint16(SSTab1->currentIndex());
    // Both registration calls below work on this one set of choices, taken before the window
    // closes.
    mod_shell::FileTypeChoices c = choices();
    mod_shell::register_file_type(c);
    mod_shell::associate_extension(true, c);
    sync_desktop_associations();
    close();
    focus_main();
}

// Registers nothing, but what lv_context_changed() and chk_makedefault_click() have already put
// into the settings stays there.
void frm_integration::cmd_cancel_click() {
    close();
    focus_main();
}

void frm_integration::lv_context_changed() {
    if (filling_) return;
    // Both verbs are read again whichever row changed, so the handler needs no row number.
    program_settings().EXT_Open = ticked(lv_context, 0);
    program_settings().EXT_Print = ticked(lv_context, 1);
}

void frm_integration::chk_makedefault_click() { program_settings().Default_APP = chk_makedefault->isChecked(); }

void frm_integration::showEvent(QShowEvent* event) {
    main_window_state().active_dialog = QStringLiteral("Integration");
    QDialog::showEvent(event);
}

void frm_integration::hideEvent(QHideEvent* event) {
    // Cleared only while it still names this window, so the entry of a dialog shown in the
    // meantime is kept.
    if (main_window_state().active_dialog == QLatin1String("Integration")) main_window_state().active_dialog.clear();
    QDialog::hideEvent(event);
}

void frm_integration::restore_place() { restore_window_place(*this, "frm_integration_top", "frm_integration_left"); }

void frm_integration::save_place() { save_window_place(*this, "frm_integration_top", "frm_integration_left"); }

void frm_integration::focus_main() {
    // Without a main window there is nothing to bring forward.
    if (!main_) return;
    main_->activateWindow();
    main_->raise();
}

}  // namespace tarvex
