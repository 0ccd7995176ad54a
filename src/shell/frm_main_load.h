#pragma once
#include <QString>

// The load of the main window, once, before it is first shown: the skin,
// form_setup, the letter view, the window size, the size cover pictures are
// read at, the picture browser, the download-section check mark and the
// statistics item, in that order.
namespace tarvex {

class frm_main;

void load_frm_main(frm_main& window);

struct DownloadSectionMenu;

struct SectionCheck {
    const DownloadSectionMenu* menu = nullptr;  // null: no prefix matched
    QString caption;
};

// Which entry the load checks for a section key: the prefix without its "-"
// ("CD", "DVD", "JEWEL", case-sensitive) picks the menu, and every "CD-",
// "DVD-" or "JEWEL-" is taken out of the key to leave the entry's caption.
SectionCheck section_check_at_load(const QString& download_section);
// Checks that entry; when none has that caption, the DVD menu's MOVIE entry.
void check_download_section_at_load(frm_main& window, const QString& download_section);

}  // namespace tarvex
