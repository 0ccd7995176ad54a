#include "common/mod_fileio.h"
#include "foundation/mod_languages.h"
#include "platform/twips.h"
#include "platform/window_twips.h"
#include "print/frm_list.h"
#include "print/mod_print.h"
#include "print/print_services.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace tarvex {

namespace {

constexpr int empty_history_text = 2304;

}  // namespace

// Unloading clears the dialog name.
frm_list::frm_list(QWidget* parent)
    : UnloadableDialog([] { main_window().set_active_dialog(QString()); }, parent) {
    setObjectName(QStringLiteral("frm_list"));
    platform::set_client_twips(this, 6015, 5835);

    txt_readme = new QPlainTextEdit(this);
    txt_readme->setObjectName(QStringLiteral("txt_readme"));
    txt_readme->setReadOnly(true);
    cmd_clear = new QPushButton(this);
    cmd_clear->setObjectName(QStringLiteral("cmd_clear"));
    cmd_clear->setVisible(true);
    // Enter closes the window; it never clears the history, whichever button has the focus.
    cmd_clear->setAutoDefault(false);

    cmd_close = new QPushButton(this);
    cmd_close->setObjectName(QStringLiteral("cmd_close"));
    cmd_close->setDefault(true);

    const auto captions = [this] {
        setWindowTitle(get_text(2301));
        cmd_clear->setText(get_text(2302));
        cmd_close->setText(get_text(2303));
    };
    captions();
    connect(&language_events(), &LanguageEvents::language_changed, this, [this, captions] {
        captions();
        read_history();  // an empty history says so in the new language
    });

    // Buttons as tall as their text needs; the history fills the rest.
    const double button_height = std::max(375.0, platform::twips::from_pixels(cmd_close->sizeHint().height()));
    const double button_top = 5835 - 120 - button_height;
    platform::place_twips(txt_readme, {120, 120, 5775, button_top - 120 - 120});
    platform::place_twips(cmd_clear, {2760, button_top, 1695, button_height});
    platform::place_twips(cmd_close, {4560, button_top, 1335, button_height});

    connect(cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_click(); });
    connect(cmd_close, &QPushButton::clicked, this, [this] { cmd_close_click(); });
}

void frm_list::read_history() {
    const QString history = common::read_text_file(printed_history_path());
    txt_readme->setPlainText(history.isEmpty() ? get_text(empty_history_text) : history);
}

// No question is asked; a file that cannot be deleted simply shows again.
void frm_list::cmd_clear_click() {
    common::delete_file(printed_history_path());
    read_history();
}

void frm_list::cmd_close_click() {
    hide();
    main_window().focus_main();
    unload();
}

frm_list* history_window() { return loaded_window<frm_list>().get(); }

frm_list& show_print_history() {
    main_window().set_active_dialog(QStringLiteral("History"));
    frm_list& window = loaded_window<frm_list>().load();
    window.read_history();
    main_window().apply_skin(&window);
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

}  // namespace tarvex
