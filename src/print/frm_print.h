#pragma once
#include "print/mod_printer_setup.h"
#include "print/unloadable_dialog.h"


class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The print window: printer, paper size, print quality, template and copies
// are chosen here before printing, and the choices can be kept as the saved
// printer set-up ("Save") or dropped ("Unsave"). Modeless.
namespace tarvex {

// What the window's Print button does; its caption follows from it.
enum class PrintWindowUse {
    print,          // take the choices and print
    printer_setup,  // only store the choices (the printer-setup menu)
};

class frm_print : public UnloadableDialog {
    Q_OBJECT
public:
    // Loading the window: captions, then the lists are filled (which may
    // already show it), then the window is the active dialog.
    explicit frm_print(QWidget* parent = nullptr);

    QListWidget* lst_printers = nullptr;
    QComboBox* cmb_papersize = nullptr;
    QComboBox* cmb_quality = nullptr;
    QComboBox* cmb_template = nullptr;
    QLineEdit* txt_copies = nullptr;
    QPushButton* cmd_unsave = nullptr;
    QPushButton* cmd_save = nullptr;
    QPushButton* cmd_cancel = nullptr;
    QPushButton* cmd_print = nullptr;
    QLabel* lbl_destination = nullptr;
    QLabel* lbl_papersize = nullptr;
    QLabel* lbl_quality = nullptr;
    QLabel* lbl_copies = nullptr;
    QLabel* lbl_template = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Line3 = nullptr;
    QFrame* Line4 = nullptr;

    void set_form_language();
    // Applies the chosen template to the paper list.
    void set_template();

    PrintWindowUse use() const { return use_; }
    void set_use(PrintWindowUse use);

    // Filling the lists when the window loads.
    void load_print_dialog();
    void fill_template_combo();
    void show_whole_template_names();
    void fill_paper_sizes();
    // Lists the printers and returns what the system said of them; the user is
    // told when the print server did not answer.
    PrinterList list_printers();

    // Selections made in code. Each raises the list's reaction exactly as the
    // user's selection does; an entry the list does not hold selects nothing
    // and raises nothing (false then).
    bool select_paper(const QString& name);
    bool select_quality(const QString& name);
    bool select_template(const QString& name);
    bool select_template_entry(int index);
    // Selects every entry of that name (the last one stays selected).
    bool select_printer(const QString& name);

    // Reactions.
    void lst_printers_click();
    void cmb_papersize_click();
    void cmb_quality_click();
    void cmb_template_click();
    void txt_copies_change();
    void cmd_save_click();
    void cmd_unsave_click();
    void cmd_cancel_click();
    void cmd_print_click();

    // The window's choices as the printer set-up takes them.
    PrintWindowChoices choices() const;

private:
    void build_controls();
    void remove_hidden_templates();
    void apply_paper_class();

    PrintWindowUse use_ = PrintWindowUse::print;
    bool selecting_printer_in_code_ = false;
};

// The loaded print window, or null.
frm_print* print_window();
// The print window, loaded first when it is not.
frm_print& load_print_window();
// Unloads the print window when it is loaded.
void ensure_print_window_unloaded();
// Skins the print window (loading it when needed), shows it and gives it the focus.
void show_print_window();
bool print_window_visible();
void hide_print_window();

// The device name of the system's default printer, or the first printer when
// the system names none ("Print to PDF" on a machine without printers).
QString default_printer_name(const PrinterList& listed);

// The main window's Print menu: the window's caption becomes the print caption
// (loading it), then the Print button's command runs.
void print_menu_command();
// The main window's printer-setup menu: the window opens to store a printer
// set-up only.
void printer_setup_menu_command();

}  // namespace tarvex
