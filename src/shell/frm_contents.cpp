#include "shell/frm_contents.h"

#include "common/mod_fileio.h"
#include "foundation/mod_languages.h"
#include "platform/paths.h"
#include "shell/frm_main.h"
#include "shell/mod_skins.h"
#include "shell/print_commands.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tarvex {

namespace {

QPointer<frm_contents>& contents_slot() {
    static QPointer<frm_contents> slot;
    return slot;
}

}  // namespace

frm_contents::frm_contents(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frm_contents"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QApplication::windowIcon());
    const auto caption = [this] { setWindowTitle(get_text(2101)); };
    caption();
    connect(&language_events(), &LanguageEvents::language_changed, this, caption);
    txt_readme = new QPlainTextEdit(this);
    txt_readme->setObjectName(QStringLiteral("txt_readme"));
    txt_readme->setReadOnly(true);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(txt_readme);
    resize(640, 480);
    main_window_state().active_dialog = QStringLiteral("Contents");
}

frm_contents::~frm_contents() { main_window_state().active_dialog.clear(); }

frm_contents* contents_window() { return contents_slot().data(); }

frm_contents* open_contents(frm_main& main) {
    QPointer<frm_contents>& slot = contents_slot();
    if (!slot) slot = new frm_contents(&main);
    skin_service().apply(slot);
    slot->txt_readme->setPlainText(
        common::read_text_file(platform::paths::program_dir() + QStringLiteral("/readme.txt")));
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

}  // namespace tarvex
