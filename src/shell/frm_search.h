#pragma once
#include "shell/mod_search.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The cover search window: a search text, the cover type for the outside
// sites, and the search mode from the options. Each search, and the close
// button, unloads it; it remembers where it was left.
namespace tarvex {

class frm_main;

class frm_search : public QWidget {
    Q_OBJECT
public:
    // The window's load.
    explicit frm_search(frm_main& main);

    void set_form_language();
    // Searches as the search mode says, shows the count on the main window
    // and unloads the window.
    void cmd_search_click();
    void cmd_close_click();

    QLabel* lbl_mode = nullptr;
    QLabel* lbl_type = nullptr;
    QComboBox* cmb_search_type = nullptr;
    QLabel* lbl_string = nullptr;
    QLineEdit* txt_search = nullptr;
    QPushButton* cmd_search = nullptr;
    QPushButton* cmd_close = nullptr;

protected:
    // The unload, whichever way the window closes.
    void closeEvent(QCloseEvent* event) override;

private:
    void build_controls();
    void fill_search_types();
    void run_step(SearchStep step, const QString& text);

    QPointer<frm_main> main_;
};

// The search window while it is loaded, else nullptr.
frm_search* search_window();
// Tools > Search: loads the window when needed, skins and shows it with the
// focus and an empty search text.
frm_search& mnu_search_click(frm_main& main);
// Connects Tools > Search.
void connect_search_window(frm_main& main);

}  // namespace tarvex
