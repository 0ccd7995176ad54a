#pragma once
#include "foundation/mod_languages.h"

#include <QDialog>
#include <vector>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tarvex {

// The interface-language chooser shown at start-up while no language has been
// stored: one option per listed language, "Set Language" stores the choice.
// Closing the window stores nothing, so the next start asks again.
class frm_language : public QDialog {
    Q_OBJECT
public:
    explicit frm_language(QWidget* parent = nullptr);

    QGroupBox* fra_translations = nullptr;  // the "Available Translations" frame
    std::vector<QRadioButton*> opt_language;
    QPushButton* cmd_save = nullptr;

    void cmd_save_click();
};

// The start-up language choice as this window makes it.
class LanguageChooserWindow final : public LanguageChooser {
public:
    void show_language_chooser() override;
};

}  // namespace tarvex
