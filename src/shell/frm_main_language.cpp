#include "shell/frm_main.h"
#include "shell/print_commands.h"

#include "foundation/mod_languages.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <utility>

namespace tarvex {
namespace {

// An interface text by its number, with the English wording the window shows
// while no interface language is chosen yet (the set-up chooses it).
struct Text {
    int number;
    const char* english;
};

QString interface_text(const Text& text) {
    if (language_state().current_language.isEmpty()) return QString::fromUtf8(text.english);
    return get_text(text.number);  // a missing text is an empty caption
}

void set_caption(QObject* control, const QString& caption) {
    if (auto* action = qobject_cast<QAction*>(control))
        action->setText(caption);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
}

}  // namespace

// Captions that follow the interface language. The sub-menus of the download
// sections, their entries and the template builder keep their fixed captions;
// the buttons of the cover row take theirs from the module panels.
void frm_main::load_form_language() {
    const std::pair<QObject*, Text> rows[] = {
        {mnu_file, {101, "&File"}},
        {mnu_update, {102, "&Get Updated Covers List"}},
        {mnu_new, {103, "&New Project"}},
        {mnu_open, {104, "&Open Cover"}},
        {mnu_savelist, {105, "Save &List"}},
        {mnu_printerconf, {106, "Printer &Config"}},
        {mnu_preview, {107, "Print P&review"}},
        {mnu_print, {108, "&Print"}},
        {mnu_exit, {109, "E&xit"}},
        {lbl_txtcaption, {601, "Cover Text:"}},
        {cmd_font, {602, "Add Text"}},
        {cmd_reverse, {603, "Swap"}},
        {mnu_templates, {200, "&Cover Templates"}},
        {mnu_mode_disc, {201, "CD\\DVD Disc Label"}},
        {mnu_mode_jewel, {202, "CD\\VCD Jewel Case"}},
        {mnu_mode_dvd_full, {203, "DVD Full Cover"}},
        {mnu_mode_case_1, {204, "1 or 2 Disc Case"}},
        {mnu_mode_case_3, {205, "3 Disc Case"}},
        {mnu_mode_case_5, {206, "4 or 5 Disc Case"}},
        {mnu_mode_case_7, {207, "6 or 7 Disc Case"}},
        {mnu_mode_case_logic, {217, "Case Logic Insert"}},
        {mnu_mode_dvd_no_fold, {208, "DVD No Fold In-Lay"}},
        {mnu_mode_dvd_single_fold, {209, "DVD Single Fold In-Lay"}},
        {mnu_mode_dvd_split, {210, "DVD Split Cover"}},
        {mnu_mode_dvd_back, {211, "DVD Split Cover (Spline w/ Back)"}},
        {mnu_mode_dvd_front, {212, "DVD Split Cover (Spline w/ Front)"}},
        {mnu_dvd_text, {213, "DVD Text Cover"}},
        {mnu_mode_mini_case, {214, "Mini-Disc Case"}},
        {mnu_mode_vhs_full, {215, "VHS Full Cover"}},
        {mnu_mode_zip_case, {216, "ZIP Disc Case"}},
        {mnu_view, {301, "&View"}},
        {mnu_download, {302, "&Download Module"}},
        {mnu_logs, {308, "&Logs"}},
        {mnu_multiprint, {309, "&Multi-Print"}},
        {mnu_mupload, {310, "&Multi-Upload"}},
        {mnu_history, {311, "&Print History"}},
        {mnu_zendrastats, {312, "&Usage Statistics"}},
        {mnu_refresh, {313, "&Refresh"}},
        {mnu_format, {314, "&Format"}},
        {mnu_cutlines, {315, "Print &Cutting Lines"}},
        {mnu_foldlines, {316, "Print &Folding Lines"}},
        {mnu_tools, {401, "&Tools"}},
        {mnu_image_tool, {403, "&Cover Tool"}},
        {mnu_search, {404, "&Search"}},
        {mnu_upload, {405, "&Upload a Cover"}},
        {mnu_needed, {408, "Covers &Needed..."}},
        {mnu_options, {406, "&Options"}},
        {mnu_file_associations, {407, "&File Associations"}},
        {mnu_help, {501, "&Help"}},
        {mnu_contents, {502, "&Contents"}},
        {mnu_novarel, {508, "&Novarel"}},
        {mnu_homepage, {509, "Visit Orlenda Homepage"}},
        {mnu_support, {510, "Visit Tarvex Support Forum"}},
        {mnu_about, {512, "About  Tarvex"}},
    };
    for (const auto& [control, text] : rows) set_caption(control, interface_text(text));
    // The Print button's caption follows its state in the new language too.
    cmd_print->setText(interface_text({print_button_text(main_window_state().print_button), "Print Cover"}));

    // An idle status line says so in the new language; any other status stays.
    const QString ready = interface_text({1001, "Ready"});
    if (!ready_text_.isEmpty() && lbl_status->text() == ready_text_) lbl_status->setText(ready);
    ready_text_ = ready;

    // The rebranded edition names itself in the About item, in every language.
    if (QGuiApplication::applicationDisplayName() == QLatin1String("ZendraPrint"))
        mnu_about->setText(QStringLiteral("About ZendraPrint"));
}

// The captions the module panels give the two main buttons while no module is
// on: print the cover being edited, download single covers.
void frm_main::set_single_cover_captions() {
    cmd_print->setText(interface_text({1012, "Print Cover"}));
    cmd_download->setText(interface_text({1013, "Download Cover"}));
}

}  // namespace tarvex
