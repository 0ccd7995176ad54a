/*
 * Shows one radio button for each entry of the language list and stores the entry picked. Button i
 * stands for list entry i both when the window is built and when the choice is stored, so the list
 * must not change while the window is open. Storing happens in cmd_save_click() alone.
 */
#include "options/frm_language.h"

#include "foundation/mod_languages.h"
#include "options/plain_caption.h"
#include "platform/text_fit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvex {
namespace {

constexpr int options_per_column = 16;

}  // namespace

frm_language::frm_language(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_language"));
    setWindowTitle(QStringLiteral("Select Language Translation"));
    fra_translations = new QGroupBox(QStringLiteral("Available Translations"), this);
    fra_translations->setObjectName(QStringLiteral("frm_language"));
    auto* grid = new QGridLayout(fra_translations);
    auto* group = new QButtonGroup(this);

    const LanguageState& s = language_state();
    // language_count is the last index, not the number of entries: a value of 2 gives three
    // options, 0 to 2.
    for (int i = 0; i <= s.language_count; ++i) {
        auto* option = new QRadioButton(plain_caption(s.language_list[size_t(i)]), fra_translations);
        option->setObjectName(QStringLiteral("opt_language_%1").arg(i));
        group->addButton(option, i);
        // Fills downwards, then to the right: option 15 ends the first column and option 16 starts
        // the second at row 0.
        grid->addWidget(option, i % options_per_column, i / options_per_column);
        opt_language.push_back(option);
    }
    // The current language when one is set, else the first.
    size_t start = 0;
    for (size_t i = 0; i < opt_language.size(); ++i)
        if (!s.current_language.isEmpty() && s.language_list[i] == s.current_language) start = i;
    // Preselecting one option means the button has a choice to store even if the user picks
    // nothing.
    if (!opt_language.empty()) opt_language[start]->setChecked(true);

    cmd_save = new QPushButton(QStringLiteral("Set Language"), this);
    cmd_save->setObjectName(QStringLiteral("cmd_save"));
    cmd_save->setDefault(true);
    connect(cmd_save, &QPushButton::clicked, this, &frm_language::cmd_save_click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fra_translations);
    layout->addWidget(cmd_save, 0, Qt::AlignRight);
    // The options alone make a narrow window, whose title bar would cut its caption.
    setMinimumWidth(std::min(platform::title_bar_width(this), screen()->availableGeometry().width()));
}

void frm_language::cmd_save_click() {
    const LanguageState& s = language_state();
    for (size_t i = 0; i < opt_language.size(); ++i) {
        if (!opt_language[i]->isChecked()) continue;
        store_user_language(s.language_list[i]);
        // The buttons exclude each other, so the first checked one is the choice.
        break;
    }
    accept();
}

void LanguageChooserWindow::show_language_chooser() {
    frm_language window;
    // Blocks until the window is closed, so the caller can look at the stored language right
    // afterwards.
    window.exec();
}

}  // namespace tarvex
