/*
 * Builds the print window, turns what the user does in it into program settings, and gives the
 * rest of the program functions to load, show, hide and unload that one window. Construction runs
 * in a fixed order: controls, captions, then load_print_dialog, which fills the lists and may
 * already show the window. The list reactions write settings as soon as an entry is chosen, while
 * Save and Print gather everything through choices() and pass it to apply_printer_settings. Code
 * that selects an entry goes through the select functions, so it runs the same reactions as the
 * user does.
 */
#include "print/frm_print.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "platform/numeric.h"
#include "platform/text_fit.h"
#include "platform/window_twips.h"
#include "print/frm_nag.h"
#include "print/mod_print_command.h"
#include "print/mod_print_layout.h"
#include "print/paper_names.h"
#include "print/print_services.h"
#include "print/printer_collection.h"
#include "print/qprinter_surface.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace tarvex {

namespace {

// Text numbers for get_text. set_use picks a caption and a title together by the window's use;
// print_menu_command takes the print title alone.
constexpr int print_caption_text = 3008;
constexpr int setup_caption_text = 3011;
constexpr int print_title_text = 3001;
constexpr int setup_title_text = 3010;

QFrame* decorative_line(QWidget* parent, const char* name, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A copy count the window takes: a number whose whole part is 1 to 100.
bool copies_text_acceptable(const QString& copies) {
    // Fractions are judged by their whole part: 100.9 floors to 100 and passes, 0.5 floors to 0
    // and is refused.
    const auto number = platform::parse_number(copies);
    if (!number) return false;
    const double whole = std::floor(*number);
    return whole >= min_copies && whole <= max_copies;
}

}  // namespace

// Unloading clears the dialog name; nothing is stored.
frm_print::frm_print(QWidget* parent)
    : UnloadableDialog([] { main_window().set_active_dialog(QString()); }, parent) {
    setObjectName(QStringLiteral("frm_print"));
    // Whatever the filling below reaches (the paper warning asks whether this
    // window is showing) finds this window, not a second one.
    loaded_window<frm_print>().loading(this);
    // The control pointers start as null, and both the captions and the filling use them, so the
    // controls are built first.
    build_controls();
    set_form_language();
    connect(&language_events(), &LanguageEvents::language_changed, this, &frm_print::set_form_language);
    load_print_dialog();
    main_window().set_active_dialog(QStringLiteral("Print"));
}

void frm_print::build_controls() {
    // Positions are in twips, 1440 to the inch. The left column spans 240 to 3375 and the right
    // one 3720 to 6735, which leaves a margin of 240 at either side of the 6975 width.
    platform::set_client_twips(this, 6975, 3855);
    auto label = [this](const char* name, double left, double top, double width) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        platform::place_twips(l, {left, top, width, 240});
        return l;
    };
    auto combo = [this](const char* name, double top) {
        // A template's name ends in its paper, which a cut at the end would hide.
        auto* c = new platform::MiddleElidedComboBox(this);
        c->setObjectName(QLatin1String(name));
        platform::place_twips(c, {3720, top, 3015, 315});
        return c;
    };
    auto button = [this](const char* name, double left, double top, double width, double height) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        // A focused auto-default button would take the Enter key; with that off, Enter stays with
        // cmd_print, the default button set below.
        b->setAutoDefault(false);
        // As tall as the style draws its caption; the rows below leave room for it.
        const double text_height = platform::pixels_to_twips_y(b, b->sizeHint().height());
        // The Save row starts at 3120 and the row below it at 3480, so its buttons can grow from
        // 255 to 360 twips before they touch.
        platform::place_twips(b, {left, top, width, std::max(height, text_height)});
        return b;
    };
    lbl_destination = label("lbl_destination", 240, 200, 3135);
    lst_printers = new QListWidget(this);
    lst_printers->setObjectName(QStringLiteral("lst_printers"));
    lst_printers->setSelectionMode(QAbstractItemView::SingleSelection);
    platform::place_twips(lst_printers, {240, 480, 3135, 2340});

    lbl_papersize = label("lbl_papersize", 3720, 220, 3015);
    cmb_papersize = combo("cmb_papersize", 480);
    lbl_quality = label("lbl_quality", 3720, 940, 3015);
    cmb_quality = combo("cmb_quality", 1200);
    lbl_template = label("lbl_template", 3720, 1660, 3015);
    lbl_template->setTextFormat(Qt::PlainText);
    cmb_template = combo("cmb_template", 1920);
    lbl_copies = label("lbl_copies", 3720, 2545, 1395);
    // The text is set before textChanged is connected below, so no reaction runs for this first
    // value.
    txt_copies = new QLineEdit(QStringLiteral("1"), this);
    txt_copies->setObjectName(QStringLiteral("txt_copies"));
    platform::place_twips(txt_copies, {5160, 2520, 495, 285});

    cmd_unsave = button("cmd_unsave", 4800, 3120, 975, 255);
    cmd_save = button("cmd_save", 5880, 3120, 975, 255);
    cmd_cancel = button("cmd_cancel", 3600, 3480, 1605, 315);
    cmd_print = button("cmd_print", 5280, 3480, 1605, 315);
    cmd_print->setDefault(true);

    Line1 = decorative_line(this, "Line1", QFrame::HLine);
    platform::place_twips(Line1, {3720, 2400, 3015, 30});
    Line2 = decorative_line(this, "Line2", QFrame::HLine);
    platform::place_twips(Line2, {3720, 2940, 3015, 30});
    Line3 = decorative_line(this, "Line3", QFrame::HLine);
    platform::place_twips(Line3, {240, 3000, 3135, 30});
    Line4 = decorative_line(this, "Line4", QFrame::VLine);
    platform::place_twips(Line4, {3500, 480, 30, 2340});

    // User choices; selections made in code call the reactions themselves.
    connect(lst_printers, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selecting_printer_in_code_) lst_printers_click();
    });
    // QComboBox raises activated for user choices only, so filling or clearing a list, or setting
    // its index, runs no reaction. The printer list's signal also fires for changes made in code,
    // hence the flag above.
    connect(cmb_papersize, &QComboBox::activated, this, [this] { cmb_papersize_click(); });
    connect(cmb_quality, &QComboBox::activated, this, [this] { cmb_quality_click(); });
    connect(cmb_template, &QComboBox::activated, this, [this] { cmb_template_click(); });
    connect(txt_copies, &QLineEdit::textChanged, this, [this] { txt_copies_change(); });
    connect(cmd_save, &QPushButton::clicked, this, [this] { cmd_save_click(); });
    connect(cmd_unsave, &QPushButton::clicked, this, [this] { cmd_unsave_click(); });
    connect(cmd_cancel, &QPushButton::clicked, this, [this] { cmd_cancel_click(); });
    connect(cmd_print, &QPushButton::clicked, this, [this] { cmd_print_click(); });
}

void frm_print::set_form_language() {
    lbl_destination->setText(get_text(3009));
    lbl_papersize->setText(get_text(3002));
    lbl_quality->setText(get_text(3003));
    lbl_copies->setText(get_text(3004));
    cmd_unsave->setText(get_text(3005));
    cmd_save->setText(get_text(3006));
    cmd_cancel->setText(get_text(3007));
    // The Print button and the title depend on the use, so they are set again here; a window
    // opened for printer set-up keeps that use through a language change.
    set_use(use_);
}

// Besides the texts this sets use_, which cmd_print_click reads to choose between printing and
// storing. load_print_dialog may set it back to print, so another use has to be set after loading.
void frm_print::set_use(PrintWindowUse use) {
    use_ = use;
    cmd_print->setText(get_text(use == PrintWindowUse::print ? print_caption_text : setup_caption_text));
    setWindowTitle(get_text(use == PrintWindowUse::print ? print_title_text : setup_title_text));
}

bool frm_print::select_paper(const QString& name) {
    const int entry = cmb_papersize->findText(name);
    if (entry < 0) return false;
    // The entry is made current first because the reaction reads currentText. It runs even when
    // the entry was current already, so the paper is applied again.
    cmb_papersize->setCurrentIndex(entry);
    cmb_papersize_click();
    return true;
}

bool frm_print::select_quality(const QString& name) {
    const int entry = cmb_quality->findText(name);
    if (entry < 0) return false;
    cmb_quality->setCurrentIndex(entry);
    cmb_quality_click();
    return true;
}

bool frm_print::select_template(const QString& name) { return select_template_entry(cmb_template->findText(name)); }

// The range check also takes the -1 of a failed findText and index 0 of an empty list, which
// remove_hidden_templates may pass. A valid entry runs set_template, which can go on to select the
// paper.
bool frm_print::select_template_entry(int index) {
    if (index < 0 || index >= cmb_template->count()) return false;
    cmb_template->setCurrentIndex(index);
    cmb_template_click();
    return true;
}

bool frm_print::select_printer(const QString& name) {
    bool found = false;
    // setCurrentRow raises itemSelectionChanged at once. The flag holds that back, so with two
    // entries of the same name the reaction runs once, after the loop, for the last of them. It
    // also runs when the row was selected already and no signal came.
    selecting_printer_in_code_ = true;
    for (int i = 0; i < lst_printers->count(); ++i) {
        if (lst_printers->item(i)->text() != name) continue;
        lst_printers->setCurrentRow(i);
        found = true;
    }
    selecting_printer_in_code_ = false;
    if (found) lst_printers_click();
    return found;
}

// With single selection at most one row passes the test; when none is selected, Selected_Printer
// and the copies field stay as they are.
void frm_print::lst_printers_click() {
    for (int i = 0; i < lst_printers->count(); ++i) {
        const QListWidgetItem* entry = lst_printers->item(i);
        if (!entry->isSelected()) continue;
        program_settings().Selected_Printer = entry->text();
        // One copy per job: that driver could make no more, and a PDF file
        // holds one (the user prints it as often as wanted).
        if (entry->text() == QLatin1String("Acrobat Distiller") || entry->text() == QPrinterSurface::pdf_printer_name()) {
            txt_copies->setText(QStringLiteral("1"));
            txt_copies->setReadOnly(true);
        } else {
            // Only the lock is lifted: going from 5 copies to the PDF printer and back leaves 1 in
            // the field.
            txt_copies->setReadOnly(false);
        }
    }
}

void frm_print::cmb_papersize_click() { apply_paper_size(cmb_papersize->currentText()); }

// The setting holds the value, not the text shown; load_print_dialog turns it back with
// print_quality_name before selecting the entry.
void frm_print::cmb_quality_click() { program_settings().Quality = print_quality_value(cmb_quality->currentText()); }

void frm_print::cmb_template_click() { set_template(); }

void frm_print::txt_copies_change() {
    // This runs on each change of the text, so 10 stands but typing another 1 makes 101, which
    // turns into 1. setText raises textChanged again; that nested call finds 1 acceptable and ends
    // there.
    if (!copies_text_acceptable(txt_copies->text())) txt_copies->setText(QStringLiteral("1"));
}

void frm_print::cmd_save_click() {
    // Only a set-up that was taken whole counts as saved.
    if (!apply_printer_settings(choices())) return;
    program_settings().Save_Printer = true;
    // The button pair is also the window's record of the saved state: cmd_print_click takes a
    // disabled Save button to mean saved.
    cmd_save->setEnabled(false);
    cmd_unsave->setEnabled(true);
}

// Only the flag and the buttons change; the printer, paper and quality chosen so far stay in the
// settings.
void frm_print::cmd_unsave_click() {
    program_settings().Save_Printer = false;
    cmd_save->setEnabled(true);
    cmd_unsave->setEnabled(false);
}

// Neither applies the set-up nor prints. What the list reactions have already written to the
// settings is not taken back.
void frm_print::cmd_cancel_click() {
    hide();
    unload();
}

// Printing unloads this window from inside this handler (the dispatcher makes
// sure the print window is gone), so the window only ever goes by deleteLater
// and the guard tells whether it is still there.
void frm_print::cmd_print_click() {
    const QPointer<frm_print> self(this);
    const bool saved = !cmd_save->isEnabled();
    program_settings().Save_Printer = saved;
    if (use_ == PrintWindowUse::printer_setup) {
        // Saving again takes in choices changed since Save was pressed. Without a saved state, the
        // set-up use closes the window without applying the choices.
        if (saved) cmd_save_click();
    } else {
        // A choice the set-up cannot take was shown to the user; the window stays open.
        if (!apply_printer_settings(choices())) return;
        print_queue();
    }
    if (!self) return;
    hide();
    set_use(PrintWindowUse::print);
    unload();
}

// Reads the controls as they stand. With no printer selected the list is empty, and copies goes
// out as text, so 2.5 is passed on unrounded.
PrintWindowChoices frm_print::choices() const {
    PrintWindowChoices c;
    for (int i = 0; i < lst_printers->count(); ++i)
        if (lst_printers->item(i)->isSelected()) c.selected_printers << lst_printers->item(i)->text();
    c.paper = cmb_papersize->currentText();
    c.quality = cmb_quality->currentText();
    c.template_name = cmb_template->currentText();
    c.copies = txt_copies->text();
    return c;
}

frm_print* print_window() { return loaded_window<frm_print>().get(); }

frm_print& load_print_window() { return loaded_window<frm_print>().load(); }

void ensure_print_window_unloaded() { loaded_window<frm_print>().unload(); }

void show_print_window() {
    frm_print& window = load_print_window();
    // Loading may itself have shown the window through load_print_dialog. When the paper warning
    // holds it back, it stays loaded but is not shown from here.
    if (paper_warning_holds_print_window()) return;
    main_window().apply_skin(&window);
    window.show();
    window.raise();
    window.activateWindow();
}

bool print_window_visible() {
    // Asks print_window, which does not load, so a mere question never builds the window or fills
    // its lists.
    const frm_print* window = print_window();
    return window && window->isVisible();
}

void hide_print_window() {
    if (frm_print* window = print_window()) window->hide();
}

QString default_printer_name(const PrinterList& listed) {
    const QString& system_default = listed.default_name;
    // The system default counts only if it is among the listed names: default B with A and C
    // listed gives A, and an empty list gives an empty name.
    if (!system_default.isEmpty() && listed.names.contains(system_default)) return system_default;
    return listed.names.isEmpty() ? QString() : listed.names.first();
}

void print_menu_command() {
    // Cleared before print_command runs, so the command starts with preview off.
    layout_state().preview_mode = false;
    load_print_window().setWindowTitle(get_text(print_title_text));
    print_command();
}

void printer_setup_menu_command() {
    frm_print& window = load_print_window();
    // Set after loading, because the filling may have set the use to print. show_print_window then
    // finds this same window loaded and does not fill it again.
    window.set_use(PrintWindowUse::printer_setup);
    show_print_window();
}

}  // namespace tarvex
