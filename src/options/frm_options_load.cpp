/*
 * Fills the preferences dialog from the language texts, the settings record and the skins folder.
 * Captions and list entries come first, because the values are then selected by text or row among
 * entries already present. Loading is not purely a read: load_options also puts a few values in
 * the record into a form the controls can show. The cover language names remembered here are what
 * saving later uses to match boxes to languages.
 */
#include "options/frm_options.h"

#include "foundation/mod_languages.h"
#include "options/plain_caption.h"
#include "foundation/mod_settings.h"
#include "options/frm_options_values.h"
#include "platform/paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

namespace tarvex {
namespace {

// A caption from language.dat, or the built-in one when the text is missing.
void caption(QWidget* control, int text_number) {
    // QAbstractButton covers both push buttons and check boxes. A control of another kind is
    // passed over without notice, so a new kind in the caption table needs its own branch here.
    const QString text = get_text(text_number);
    if (text.isEmpty()) return;
    if (auto* box = qobject_cast<QGroupBox*>(control)) box->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
}

// The match is exact and case sensitive. A text that is not found gives index -1, which leaves the
// combo with no selection and an empty current text.
void select_text(QComboBox* combo, const QString& text) { combo->setCurrentIndex(combo->findText(text)); }

}  // namespace

void frm_options::form_language() {
    // Text 2801 serves both as the window title and as the caption of the first tab.
    const QString title = get_text(2801);
    if (!title.isEmpty()) {
        setWindowTitle(title);
        SSTab1->setTabText(0, title);
    }
    // Tabs 1 to 4 take texts 2802 to 2805, so tab 3 shows text 2804. The sixth tab keeps its
    // built-in caption.
    for (int tab = 1; tab <= 4; ++tab) {
        const QString text = get_text(2801 + tab);
        if (!text.isEmpty()) SSTab1->setTabText(tab, text);
    }
    for (QWidget* none : {cmd_language_none, cmd_modules_none, cmd_update_none}) caption(none, 2806);
    for (QWidget* all : {cmd_language_all, cmd_modules_all, cmd_update_all}) caption(all, 2807);
    const std::pair<QWidget*, int> captions[] = {
        {chk_multiprint, 2808}, {chk_logging, 2809},  {chk_delete, 2810},     {chk_sd_batch, 2811},
        {Frame1, 2812},         {Frame2, 2813},       {Frame7, 2813},         {lbl_searchmode, 2814},
        {lbl_logging, 2815},
        {lbl_jpeg, 2816},       {Frame3, 2817},       {Frame5, 2818},         {lbl_fequency, 2819},
        {chk_update, 2820},     {cmd_close, 2827},    {cmd_save, 2828},
    };
    for (const auto& [control, number] : captions) caption(control, number);
}

// Must run before load_options, which looks up combo entries by text and reaches the paper rows by
// index.
void frm_options::fill_lists() {
    cmb_search->clear();
    cmb_search->addItems(options_values::search_modes());
    cmb_logging->clear();
    cmb_logging->addItems(options_values::logging_levels());
    cmb_updates->addItems(options_values::update_frequencies());
    lst_templates->addItems(options_values::paper_templates());
}

// Shows the settings record in the controls. Handlers that later depend on these values are either
// blocked or called on purpose, so the method does not rely on being run before connect_handlers.
void frm_options::load_options() {
    ProgramSettings& s = program_settings();
    {
        // Without the blocker a connected SSTab1_click would write the tab to the record during
        // loading.
        const QSignalBlocker quiet(SSTab1);
        SSTab1->setCurrentIndex(options_values::shown_tab(s.Options_Tab));
    }
    s.Options_Tab = qint16(SSTab1->currentIndex());  // a stored number out of range is not written back
    load_cover_languages();
    load_interface_languages();
    chk_multiprint->setChecked(s.multi_print_on);
    chk_logging->setChecked(s.Logging);
    chk_delete->setChecked(s.Delete_Covers);
    chk_update->setChecked(s.Check_Update);
    chk_sd_batch->setChecked(s.CMD_Close_Print_Success);
    // A permanent refusal forces the plain flag on too and hides the box, so it cannot be
    // unticked; otherwise the box just reflects the flag.
    if (s.No_Statistics_Forever) {
        s.No_Statistics = true;
        chk_no_statistics->hide();
    } else if (s.No_Statistics) {
        chk_no_statistics->setChecked(true);
    }
    load_combos();
    sld_jpeg->setValue(options_values::shown_jpeg_quality(s.Jpeg_Quality));
    load_paper_templates();
    chk_cover_path->setChecked(s.Alternate_Path);
    if (s.Alternate_Path) txt_coverpath->setText(s.Covers_Path);
    // Comes after the check and the text are set, as setChecked raises no click. With the
    // alternate path off, this call is what puts the default folder into the text box.
    chk_cover_path_click();
}

void frm_options::load_cover_languages() {
    const LanguageState& l = language_state();
    // A new user's flags are all off but English, with the filter off: the
    // boxes show what the list lets through, so saving them changes nothing.
    const bool filter_on = program_settings().Filter_Languages;
    for (int i = 0; i < language_boxes; ++i) {
        language[size_t(i)]->setText(QString());
        language[size_t(i)]->hide();
        box_language_[size_t(i)].clear();
    }
    // filter_count is the last used index, not a number of entries, hence the <=. With
    // filter_count 19 there are 20 languages, of which rows 0 to 14 get a box.
    for (int i = 0; i <= l.filter_count && i < language_boxes; ++i) {
        QCheckBox* box = language[size_t(i)];
        // The name is kept as it stands in the list, because the caption has been through
        // plain_caption and might not compare equal when saving.
        box_language_[size_t(i)] = l.language_filter[size_t(i)][0];
        box->setText(plain_caption(box_language_[size_t(i)]));
        box->setChecked(options_values::cover_language_passes(l.language_filter[size_t(i)][1], filter_on));
        box->show();
    }
}

void frm_options::load_interface_languages() {
    const LanguageState& l = language_state();
    cmb_language->clear();
    for (int i = 0; i <= l.language_count; ++i) cmb_language->addItem(l.language_list[size_t(i)]);
    // A language missing from the list leaves the box empty, not on the first name.
    select_text(cmb_language, l.current_language);
}

void frm_options::load_combos() {
    ProgramSettings& s = program_settings();
    // An empty mode is replaced in the record at once. An unknown one is only shown as the
    // fallback, and the record keeps it until Save writes the combo's text.
    if (s.Search_Mode.isEmpty()) {
        select_text(cmb_search, options_values::empty_search_mode());
        s.Search_Mode = cmb_search->currentText();
    } else if (cmb_search->findText(s.Search_Mode) >= 0) {
        select_text(cmb_search, s.Search_Mode);
    } else {
        select_text(cmb_search, options_values::unknown_search_mode());
    }
    select_text(cmb_logging, options_values::logging_level_text(s.Logging_Level));
    select_text(cmb_updates, options_values::list_frequency_text(s.List_Frequency));
    // The number goes to text, into the combo and back again, so the record ends up holding the
    // value of the entry that is really shown.
    s.List_Frequency = qint16(options_values::list_frequency_of(cmb_updates->currentText()));
}

void frm_options::load_paper_templates() {
    const ProgramSettings& s = program_settings();
    // The order must match the rows from paper_templates() and the pointer table in
    // save_checks_and_lists. With just Show_A4 set, row 3 is selected.
    const bool shown[] = {s.Show_Legal, s.Show_Letter, s.Show_A3, s.Show_A4, s.Show_A5};
    // Keeps lst_templates_click from extending a selection that is still half set.
    const QSignalBlocker quiet(lst_templates);
    for (int i = 0; i < options_values::paper_entries; ++i) lst_templates->item(i)->setSelected(shown[i]);
}

// Lists the .skn files by name. If the current skin is not among them nothing is selected, and
// Save then leaves the skin alone unless the user picks one.
void frm_options::load_skin_list() {
    const QDir skins(platform::paths::program_dir() + QStringLiteral("/skins"));
    filelist_skin->addItems(skins.entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name));
    const QString current = program_settings().Current_Skin;
    for (int i = 0; i < filelist_skin->count(); ++i) {
        if (filelist_skin->item(i)->text() != current) continue;
        filelist_skin->setCurrentRow(i);
        filelist_skin_click();  // picks it as the chosen skin, as a click would
        break;
    }
}

// Turning the alternate path off replaces what was typed with the default folder; turning it on
// again leaves that text in place, now open to editing.
void frm_options::chk_cover_path_click() {
    const bool alternate = chk_cover_path->isChecked();
    if (!alternate) txt_coverpath->setText(options_values::default_covers_path(platform::paths::program_dir()));
    txt_coverpath->setReadOnly(!alternate);
    cmd_broswe->setEnabled(alternate);
}

}  // namespace tarvex
