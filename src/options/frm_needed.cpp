/*
 * Lets the user edit the list of needed covers, load and save it, and start the comparison. The
 * rows, file name and modified flag live in the shared needed-list state, not in this window. The
 * handlers that add, remove or clear rows change that state first and then call
 * needed_rows_changed(); show_list() and show_button() bring the controls up to date when the
 * list's events arrive. Opening, saving and comparing are handed to functions outside the window.
 * The two check boxes write straight to the program settings.
 */
#include "options/frm_needed.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "foundation/window_place.h"
#include "options/mod_cneeded.h"
#include "options/needed_list_model.h"
#include "platform/dialogs.h"
#include "shell/frm_main.h"
#include "shell/mod_main_commands.h"
#include "shell/print_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <set>

namespace tarvex {
namespace {

constexpr const char* top_value = "frm_needed_top";
constexpr const char* left_value = "frm_needed_left";
constexpr const char* dialog_name = "Needed";

// Returns the control with its own type, so that it can be created, named and assigned in one
// expression.
template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// The next free ID: one above the highest number in use.
QString next_id(const std::vector<NeededRow>& rows) {
    int highest = 0;
    // An ID that is not a number converts to 0 and has no influence: 3, 12 and "x" give 13. An
    // empty list gives 1.
    for (const NeededRow& row : rows) highest = std::max(highest, row.id.toInt());
    return QString::number(highest + 1);
}

}  // namespace

// around_ is kept as a reference and used by cmd_compare_click(), so the object passed in must
// outlive this window.
frm_needed::frm_needed(NeededSurroundings& around, QWidget* parent) : QWidget(parent, Qt::Window), around_(around) {
    setObjectName(QStringLiteral("frm_needed"));
    setWindowIcon(QApplication::windowIcon());
    // The controls and the list model must exist before the three calls below, which write to
    // them.
    build_controls();
    form_language();
    show_list();
    show_button();
    resize(560, 480);
    restore_window_place(*this, top_value, left_value);
    connect(&needed_list_events(), &NeededListEvents::rows_changed, this, &frm_needed::show_list);
    connect(&needed_list_events(), &NeededListEvents::button_changed, this, &frm_needed::show_button);
    // form_language() leaves out the caption of cmd_compare, since it depends on the button's
    // state as well; show_button() sets it anew in the new language.
    connect(&language_events(), &LanguageEvents::language_changed, this, [this] {
        form_language();
        show_button();
    });
}

frm_needed::~frm_needed() = default;

void frm_needed::build_controls() {
    lbl_id_ = named(new QLabel(this), "lbl_id");
    txt_id = named(new QLineEdit(this), "txt_id");
    // Room for six digits plus 16 pixels for the frame and margins; the title takes the rest of
    // the row.
    txt_id->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    lbl_title_ = named(new QLabel(this), "lbl_title");
    txt_title = named(new QLineEdit(this), "txt_title");
    cmd_add = named(new QPushButton(this), "cmd_add");
    auto* entry = new QHBoxLayout;
    entry->addWidget(lbl_id_);
    entry->addWidget(txt_id);
    entry->addWidget(lbl_title_);
    entry->addWidget(txt_title, 1);
    entry->addWidget(cmd_add);

    lst_needed = named(new QTreeView(this), "lst_needed");
    // The view is the model's parent, so the model is destroyed along with it.
    lst_needed->setModel(new NeededListModel(lst_needed));
    lst_needed->setRootIsDecorated(false);
    lst_needed->setUniformRowHeights(true);
    lst_needed->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lst_needed->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Switched off so that the spare width goes to the middle column, which is set to stretch
    // below, and not to the last one.
    lst_needed->header()->setStretchLastSection(false);
    lst_needed->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lst_needed->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    lst_needed->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    cmd_remove = named(new QPushButton(this), "cmd_remove");
    cmd_new = named(new QPushButton(this), "cmd_new");
    cmd_open = named(new QPushButton(this), "cmd_open");
    cmd_save = named(new QPushButton(this), "cmd_save");
    cmd_saveas = named(new QPushButton(this), "cmd_saveas");
    auto* file_row = new QHBoxLayout;
    file_row->addWidget(cmd_remove);
    file_row->addStretch();
    for (QPushButton* b : {cmd_new, cmd_open, cmd_save, cmd_saveas}) file_row->addWidget(b);

    chk_exact = named(new QCheckBox(this), "chk_exact");
    chk_method = named(new QCheckBox(this), "chk_method");
    lbl_loaded = named(new QLabel(this), "lbl_loaded");
    lbl_loaded->setTextFormat(Qt::PlainText);
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    cmd_compare = named(new QPushButton(this), "cmd_compare");
    cmd_compare->setDefault(true);
    cmd_close = named(new QPushButton(this), "cmd_close");
    auto* options = new QGridLayout;
    options->addWidget(chk_exact, 0, 0);
    options->addWidget(lbl_loaded, 0, 1, Qt::AlignRight);
    options->addWidget(chk_method, 1, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ProgressBar1, 1);
    bottom->addWidget(cmd_compare);
    bottom->addWidget(cmd_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(lst_needed, 1);
    layout->addLayout(file_row);
    layout->addLayout(options);
    layout->addLayout(bottom);

    const ProgramSettings& s = program_settings();
    // Set before the toggled signals are connected, so showing the stored values does not write
    // them back.
    chk_exact->setChecked(s.CN_Exact_Match);
    chk_method->setChecked(s.CN_Load);
    connect(chk_exact, &QCheckBox::toggled, this, [](bool on) { program_settings().CN_Exact_Match = on; });
    connect(chk_method, &QCheckBox::toggled, this, [](bool on) { program_settings().CN_Load = on; });
    connect(cmd_add, &QPushButton::clicked, this, &frm_needed::cmd_add_click);
    connect(txt_title, &QLineEdit::returnPressed, this, &frm_needed::cmd_add_click);
    connect(cmd_remove, &QPushButton::clicked, this, &frm_needed::cmd_remove_click);
    connect(cmd_new, &QPushButton::clicked, this, &frm_needed::cmd_new_click);
    connect(cmd_open, &QPushButton::clicked, this, &frm_needed::cmd_open_click);
    connect(cmd_save, &QPushButton::clicked, this, &frm_needed::do_save);
    connect(cmd_saveas, &QPushButton::clicked, this, &frm_needed::cmd_saveas_click);
    connect(cmd_compare, &QPushButton::clicked, this, &frm_needed::cmd_compare_click);
    // Closing by the button takes the same way through closeEvent() as closing by the title bar,
    // so the position is saved in both cases.
    connect(cmd_close, &QPushButton::clicked, this, &QWidget::close);
}

void frm_needed::form_language() {
    setWindowTitle(get_text(3801));
    lbl_id_->setText(get_text(3802));
    lbl_title_->setText(get_text(3803));
    cmd_add->setText(get_text(3804));
    cmd_remove->setText(get_text(3805));
    cmd_new->setText(get_text(3806));
    cmd_open->setText(get_text(3807));
    cmd_save->setText(get_text(3808));
    cmd_saveas->setText(get_text(3809));
    chk_exact->setText(get_text(3810));
    chk_method->setText(get_text(3811));
    cmd_close->setText(get_text(3812));
    // The cast relies on build_controls() having set a NeededListModel on this view.
    static_cast<NeededListModel*>(lst_needed->model())->set_headers({get_text(3813), get_text(3814), get_text(3815)});
}

void frm_needed::show_list() {
    const NeededListState& s = needed_list_state();
    lbl_loaded->setText(QStringLiteral("Covers Needed Count:  ") + QString::number(s.rows.size()));
    // A number the user has typed is left alone; an empty or untouched box gets the next free one.
    // setText() resets the modified mark, so a proposed number keeps following the list: with 12
    // as the highest ID it shows 13, and after 13 is added, 14.
    if (txt_id->text().isEmpty() || !txt_id->isModified()) txt_id->setText(next_id(s.rows));
}

// The caption follows the button's state; it is never compared.
void frm_needed::show_button() {
    cmd_compare->setText(get_text(needed_list_state().button == NeededButton::compare ? 1015 : 1061));
}

// Runs for the button and for Enter in the title box. A title of nothing but spaces adds no row. A
// typed ID is taken as it stands, without a check that it is a number or still free.
void frm_needed::cmd_add_click() {
    const QString title = txt_title->text().trimmed();
    if (title.isEmpty()) return;
    NeededListState& s = needed_list_state();
    const QString id = txt_id->text().trimmed().isEmpty() ? next_id(s.rows) : txt_id->text().trimmed();
    s.rows.push_back({id, title, QString()});
    s.modified = true;
    txt_title->clear();
    // Emptied before the change is announced, so that show_list() puts the next free number into
    // the box even if the user had typed the last one.
    txt_id->clear();
    needed_rows_changed();
    // Back to the title box, so several covers can be entered one after another from the keyboard.
    txt_title->setFocus();
}

void frm_needed::cmd_remove_click() {
    // Sorted from the highest row down, because each erase moves the later rows up. With rows 1
    // and 3 chosen, erasing 1 first would turn row 3 into row 2 and the wrong one would go.
    std::set<int, std::greater<>> chosen;
    for (const QModelIndex& index : lst_needed->selectionModel()->selectedRows()) chosen.insert(index.row());
    if (chosen.empty()) return;
    NeededListState& s = needed_list_state();
    for (int row : chosen)
        if (size_t(row) < s.rows.size()) s.rows.erase(s.rows.begin() + row);
    s.modified = true;
    needed_rows_changed();
}

void frm_needed::cmd_new_click() {
    NeededListState& s = needed_list_state();
    // Asked only when there are changes to lose; an answer other than yes leaves the list as it
    // is.
    if (s.modified && platform::dialogs().message_box(get_text(3816), platform::Buttons::yes_no,
                                                      platform::Icon::question) != platform::Answer::yes)
        return;
    s.rows.clear();
    // The new list no longer belongs to the file that was open before.
    s.file_name.clear();
    s.modified = false;
    // A fresh list starts with the button in its compare state, whatever it showed before.
    set_needed_button(NeededButton::compare);
    needed_rows_changed();
}

void frm_needed::cmd_open_click() {
    // Asked before the file is chosen, as before any other action that drops the list.
    if (!settle_needed_list_changes()) return;
    platform::FileRequest request;
    request.filter = needed_file_filter();
    request.initial_folder = program_settings().Covers_Path;
    const platform::FileAnswer answer = platform::dialogs().open_file(request);
    // An accepted dialog may still carry no file or an empty name; both count as no choice.
    if (!answer.accepted || answer.files.isEmpty() || answer.files.first().isEmpty()) return;
    open_needed_list(answer.files.first());
}

void frm_needed::do_save() { save_needed_list_to_its_file(); }

void frm_needed::cmd_saveas_click() { save_needed_list_as(); }

void frm_needed::cmd_compare_click() { save_needed_list(false, around_); }

void frm_needed::showEvent(QShowEvent* event) {
    main_window_state().active_dialog = QLatin1String(dialog_name);
    QWidget::showEvent(event);
}

void frm_needed::hideEvent(QHideEvent* event) {
    // Another window may have entered its own name since; then the entry is left alone.
    if (main_window_state().active_dialog == QLatin1String(dialog_name)) main_window_state().active_dialog.clear();
    QWidget::hideEvent(event);
}

// Closing is not refused and asks nothing about changes, because the rows and their modified flag
// stay in the shared state after the window has gone.
void frm_needed::closeEvent(QCloseEvent* event) {
    save_window_place(*this, top_value, left_value);
    // After a download run the main window was hidden for this one.
    if (auto* main = qobject_cast<frm_main*>(parentWidget()); main && !main->isVisible()) show_main_window_again(*main);
    event->accept();
}

}  // namespace tarvex
