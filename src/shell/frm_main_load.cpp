#include "shell/frm_main_load.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "platform/paths.h"
#include "print/mod_cover.h"
#include "print/mod_templates.h"
#include "print/picture_sources.h"
#include "shell/download_sections.h"
#include "shell/frm_main.h"
#include "shell/mod_covers.h"
#include "shell/mod_skins.h"
#include "shell/picture_browser.h"
#include "shell/picture_controls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace tarvex {
namespace {

// The entry the load falls back to: MOVIE, the second DVD entry.
constexpr int default_dvd_entry = 1;

// Filling the letter box is no choice of the user's: the choice it held stays,
// and the letter handler, which would store the first entry as the user's
// letter and refill the list by it, does not run.
void fill_letter_box(QComboBox& box) {
    const QString held = box.currentText();
    {
        const QSignalBlocker quiet(&box);
        box.clear();
        box.addItem(QStringLiteral("Complete List"));
        box.addItem(QStringLiteral("0-9"));
        for (char letter = 'A'; letter <= 'Z'; ++letter) box.addItem(QString(QLatin1Char(letter)));
        box.setCurrentIndex(std::max(0, box.findText(held)));
    }
    cover_list_state().letter = box.currentText();
}

}  // namespace

void frm_main::form_setup() {
    set_cover_title(QString());
    fill_letter_box(*cmb_letter);
    cmd_reverse->setEnabled(false);  // the two-picture modes enable it
    setWindowIcon(QApplication::windowIcon());
    lbl_status->setText(QStringLiteral("Loading...Program Language"));
    load_user_language();
    load_form_language();
    lbl_status->clear();  // loaded: the status line must not go on saying it is loading
}

SectionCheck section_check_at_load(const QString& download_section) {
    for (const DownloadSectionMenu& menu : section_menus()) {
        const QString prefix = QLatin1String(menu.prefix);
        if (download_section.startsWith(prefix.chopped(1)))
            return {&menu, QString(download_section).remove(prefix)};
    }
    return {};
}

void check_download_section_at_load(frm_main& w, const QString& download_section) {
    const SectionCheck check = section_check_at_load(download_section);
    if (check.menu)
        for (QAction* entry : w.*(check.menu->entries))
            if (entry->text() == check.caption) {
                entry->setChecked(true);
                return;
            }
    if (w.mnu_down_dtype.size() > default_dvd_entry) w.mnu_down_dtype[default_dvd_entry]->setChecked(true);
}

void load_frm_main(frm_main& w) {
    const ProgramSettings& s = program_settings();
    skin_service().load(s.Current_Skin);
    skin_service().apply(&w);
    w.form_setup();
    show_pending_template_fault();  // in the language form_setup has just loaded
    const int segment = w.cmb_letter->findText(s.Cover_Segment);
    if (segment >= 0) w.cmb_letter->setCurrentIndex(segment);
    w.set_window_height_twips(7305);  // the cover type's layout sizes it again
    w.set_window_width_twips(13000);
    // The cover modes reset their own state (the mode the window holds, the
    // next part, no two-part cover) when they take the loaded window.
    set_shown_picture_size(picture_read_size(w));  // not whole: printing reads them whole
    set_up_picture_browser(w);
    set_browser_drive(w, platform::paths::program_dir());
    set_browser_folder(w, s.Covers_Path);  // a missing folder leaves Dir1 where it was
    if (s.download_module_on) check_download_section_at_load(w, s.download_section);
    if (s.No_Statistics) w.mnu_zendrastats->setVisible(false);
    // The FTP client lives with the online services, which create it with themselves.
}

}  // namespace tarvex
