#include "shell/download_sections.h"

#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "shell/frm_main.h"
#include "shell/mod_covers.h"
#include "shell/print_commands.h"

#include <QComboBox>

namespace tarvex {
namespace {

class MissingModeMenus final : public SectionModeMenus {
    static void missing(const char* call) { platform::report_missing_service("cover modes", call); }

public:
    void uncheck_all() override { missing("uncheck_all"); }
    void clear_mode_menus() override { missing("clear_mode_menus"); }
    void apply_mode_change() override { missing("apply_mode_change"); }
};

constexpr const char* default_section = "DVD-MOVIE";

void show_cover_segment(frm_main& window) {
    const QString& segment = program_settings().Cover_Segment;
    if (segment.isEmpty()) return;
    const int at = window.cmb_letter->findText(segment, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) window.cmb_letter->setCurrentIndex(at);
}

// The module comes on for the entry's section; the cover type follows it.
void turn_module_on(frm_main& window, const DownloadSectionMenu& menu, QAction* entry) {
    ProgramSettings& s = program_settings();
    s.Mode = mode_text(menu.type);
    // The check mark says "1 or 2 Disc Case": the layout and the print follow it too.
    if (menu.type == cover_type::dvd_full) s.Case_Type = QLatin1String(case_type_table().front().name);
    s.download_section = QLatin1String(menu.prefix) + entry->text();
    section_mode_menus().clear_mode_menus();
    (window.*menu.mode_item)->setChecked(true);
    load_cover_section(s.download_section, QStringLiteral("Current"));
    section_mode_menus().apply_mode_change();
    add_log(QStringLiteral("Enabled the Download Module"), 3);
    const QString letter = window.cmb_letter->currentText();
    show_cover_segment(window);
    // A new letter refills the list by itself; the same letter shows the new section too.
    if (window.cmb_letter->currentText() == letter) fill_cover_list(s.download_section);
}

}  // namespace

const std::array<DownloadSectionMenu, 3>& section_menus() {
    static const std::array<DownloadSectionMenu, 3> menus{{
        {"CD-", cover_type::disc_label, &frm_main::mnu_down_ctype, &frm_main::mnu_mode_disc,
         {"DREAMCAST", "MOVIE", "PC", "PSX", "PSX2", "VCD", "XBOX"}},
        {"DVD-", cover_type::dvd_full, &frm_main::mnu_down_dtype, &frm_main::mnu_mode_case_1,
         {"AUDIO", "MOVIE", "PC", "PSX2", "XBOX"}},
        {"JEWEL-", cover_type::jewel_case, &frm_main::mnu_down_jtype, &frm_main::mnu_mode_jewel,
         {"AUDIO", "DREAMCAST", "PC", "PSX", "VCD", "XBOX"}},
    }};
    return menus;
}

const QStringList& section_keys() {
    static const QStringList keys = [] {
        QStringList all;
        for (const DownloadSectionMenu& menu : section_menus())
            for (const char* caption : menu.captions) all << QLatin1String(menu.prefix) + QLatin1String(caption);
        return all;
    }();
    return keys;
}

QString valid_download_section(const QString& key) {
    if (section_keys().contains(key)) return key;
    add_log(QStringLiteral("Unknown download section \"%1\", using %2").arg(key, QLatin1String(default_section)), 1);
    return QLatin1String(default_section);
}

std::optional<SectionEntry> section_entry(const QString& key) {
    for (const DownloadSectionMenu& menu : section_menus())
        for (std::size_t i = 0; i < menu.captions.size(); ++i)
            if (QLatin1String(menu.prefix) + QLatin1String(menu.captions[i]) == key) return SectionEntry{&menu, int(i)};
    return std::nullopt;
}

SectionModeMenus& section_mode_menus() {
    static MissingModeMenus missing;
    SectionModeMenus* installed = platform::installed_service<SectionModeMenus>();
    return installed ? *installed : missing;
}

void choose_download_section(frm_main& window, const DownloadSectionMenu& menu, int index) {
    const std::vector<QAction*>& entries = window.*menu.entries;
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    QAction* entry = entries[static_cast<std::size_t>(index)];
    const bool was_checked = entry->isChecked();
    const ProgramSettings& s = program_settings();
    section_mode_menus().uncheck_all();
    entry->setChecked(!was_checked);
    store_module_flags(with_download_module(module_flags(), !was_checked));
    if (s.download_module_on) {
        turn_module_on(window, menu, entry);
    } else {
        add_log(QStringLiteral("Disabled the Download Module"), 3);
        section_mode_menus().apply_mode_change();
    }
    if (s.download_module_on && s.multi_print_on)
        add_log(QStringLiteral("Current Mode Now supports Covers Needed Addon"), 3);
}

void show_download_and_print(frm_main& window) {
    const ProgramSettings& s = program_settings();
    const std::optional<SectionEntry> entry = section_entry(s.download_section);
    if (!s.download_module_on && entry) choose_download_section(window, *entry->menu, entry->index);
    if (s.download_module_on && !window.mnu_multiprint->isChecked()) window.mnu_multiprint->trigger();
}

void check_section_entry(frm_main& window, const QString& key) {
    const std::optional<SectionEntry> entry = section_entry(key);
    if (!entry) return;
    const QAction* item = (window.*entry->menu->entries)[std::size_t(entry->index)];
    for (const DownloadSectionMenu& menu : section_menus())
        for (QAction* other : window.*menu.entries) other->setChecked(other == item);
}

void connect_download_sections(frm_main& window) {
    for (const DownloadSectionMenu& menu : section_menus()) {
        const std::vector<QAction*>& entries = window.*menu.entries;
        for (int i = 0; i < static_cast<int>(entries.size()); ++i)
            QObject::connect(entries[static_cast<std::size_t>(i)], &QAction::triggered, &window,
                             [&window, &menu, i](bool checked) {
                                 // The item has toggled itself; the choice starts from the mark it had.
                                 (window.*menu.entries)[static_cast<std::size_t>(i)]->setChecked(!checked);
                                 choose_download_section(window, menu, i);
                             });
    }
    QObject::connect(window.mnu_cutlines, &QAction::triggered, &window,
                     [](bool checked) { program_settings().CutLines = checked; });
    QObject::connect(window.mnu_foldlines, &QAction::triggered, &window,
                     [](bool checked) { program_settings().FoldLines = checked; });
}

}  // namespace tarvex
