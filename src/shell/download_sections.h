#pragma once
#include "platform/service.h"
#include "print/cover_type.h"

#include <QAction>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// View > Download Module: three sub-menus of sections whose captions are
// fixed. Choosing an entry turns the download module on for that section
// (the cover type follows it); choosing the checked entry again turns it off.
// Also the Format menu's cut and fold line toggles.
namespace tarvex {

class frm_main;

struct DownloadSectionMenu {
    const char* prefix;  // "CD-", "DVD-", "JEWEL-"
    cover_type type;     // the cover type the module then edits
    std::vector<QAction*> frm_main::*entries;
    QAction* frm_main::*mode_item;  // the Cover Templates item checked with it
    std::vector<const char*> captions;
};

// Disc labels, DVD covers, jewel covers, in that order.
const std::array<DownloadSectionMenu, 3>& section_menus();
// Every section key, "CD-DREAMCAST" to "JEWEL-XBOX".
const QStringList& section_keys();
// `key` when it is one of section_keys(); otherwise "DVD-MOVIE", with a log line.
QString valid_download_section(const QString& key);

// The menu and entry of a section key; none for a key of no menu.
struct SectionEntry {
    const DownloadSectionMenu* menu;
    int index;
};
std::optional<SectionEntry> section_entry(const QString& key);

// What the section choice needs of the cover modes.
class SectionModeMenus {
public:
    virtual ~SectionModeMenus() = default;
    // Unchecks every entry of the three section menus.
    virtual void uncheck_all() = 0;
    // Unchecks the Cover Templates menu.
    virtual void clear_mode_menus() = 0;
    // Applies the settings' Mode to the window.
    virtual void apply_mode_change() = 0;
};
SectionModeMenus& section_mode_menus();
using SectionModeMenusScope = platform::ServiceScope<SectionModeMenus>;

// The click of entry `index` of `menu` in `window`, the entry still showing
// the check mark it had before the click.
void choose_download_section(frm_main& window, const DownloadSectionMenu& menu, int index);
// Multi-Print with the Download Module on the section of the cover list,
// turned on as View > Download Module and View > Multi-Print turn them on (the
// upload module goes off); a module already on stays on.
void show_download_and_print(frm_main& window);
// The entry of section `key` checked and no other, as the section menus
// leave them when they turn the module on: the menu shows the section the
// download module is on, whoever turned it on (an opened print list).
void check_section_entry(frm_main& window, const QString& key);
// Connects the three section menus and the two toggles.
void connect_download_sections(frm_main& window);

}  // namespace tarvex
