#include "print/frm_nag.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "print/mod_print_layout.h"
#include "print/print_services.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvex {

// However the window goes (either button, the close box, the program ending),
// the print window comes back and the dialog name is cleared once.
frm_nag::frm_nag(QWidget* parent)
    : UnloadableDialog(
          [this] {
              if (!layout_state().preview_mode && print_window_hidden) print_windows().show_print_window();
              main_window().set_active_dialog(QString());
          },
          parent) {
    setObjectName(QStringLiteral("frm_nag"));

    lbl_nag = new QLabel(this);
    lbl_nag->setObjectName(QStringLiteral("lbl_nag"));
    lbl_nag->setTextFormat(Qt::PlainText);
    lbl_nag->setWordWrap(true);
    chk_nag = new QCheckBox(this);
    chk_nag->setObjectName(QStringLiteral("chk_nag"));
    OKButton = new QPushButton(this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    const auto captions = [this] {
        setWindowTitle(get_text(2601));
        lbl_nag->setText(get_text(2602) + QStringLiteral("\r\n\r\n") + get_text(2603) + get_text(2604) + get_text(2605));
        chk_nag->setText(get_text(2608));
        OKButton->setText(get_text(2606));
        CancelButton->setText(get_text(2607));
    };
    captions();
    connect(&language_events(), &LanguageEvents::language_changed, this, captions);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chk_nag);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lbl_nag);
    column->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
    main_window().set_active_dialog(QStringLiteral("Nag"));
}

frm_nag::~frm_nag() { run_unload_reaction(); }

void frm_nag::OKButton_Click() {
    program_settings().No_8x11_Nag = chk_nag->isChecked();
    close();
}

void show_paper_warning() {
    frm_nag& window = loaded_window<frm_nag>().load();
    if (print_windows().print_window_visible()) {
        window.print_window_hidden = true;
        print_windows().hide_print_window();
    }
    window.show();
    window.raise();
    window.activateWindow();
}

frm_nag* paper_warning_window() { return loaded_window<frm_nag>().get(); }

bool paper_warning_holds_print_window() {
    frm_nag* window = paper_warning_window();
    if (!window || !window->isVisible()) return false;
    window->print_window_hidden = true;
    return true;
}

}  // namespace tarvex
