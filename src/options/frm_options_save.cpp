/*
 * Carries what the dialog holds back into the settings record, and handles the clicks that act
 * before Save. Save runs a chain of methods that each write their part of the record, applies the
 * result and then stores it; Close skips that chain. Some handlers write to the shared record at
 * once, so their changes remain there even when the dialog is closed without saving.
 */
#include "options/frm_options.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "options/frm_options_values.h"
#include "options/frm_path.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "shell/frm_main.h"
#include "shell/shell_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

namespace tarvex {

// save_checks_and_lists must come before save_covers_path, which reads the Alternate_Path it has
// just set. Applying and storing come after the record has been filled, so both work from the new
// values.
void frm_options::cmd_save_click() {
    stop_preview();
    save_cover_languages();
    save_checks_and_lists();
    save_covers_path();
    save_skin();
    save_interface_language();
    program_settings().Jpeg_Quality = qint16(sld_jpeg->value());
    cover_modes().apply_settings();
    hide();
    save_settings();
    QDialog::accept();
    focus_main();
}

void frm_options::cmd_close_click() { reject(); }

// Escape, the close box and the Close button all end here. The modal dialog is hidden before the
// main window is asked to take the focus.
void frm_options::reject() {
    stop_preview();
    hide();
    focus_main();
    QDialog::reject();
}

// Writes each box to its language's flag and derives the filter switch: it goes on as soon as one
// language fails to pass. Ticks of on, on, off turn it on; with every language ticked it goes off.
void frm_options::save_cover_languages() {
    LanguageState& l = language_state();
    ProgramSettings& s = program_settings();
    // Read before the switch is overwritten below, since languages without a box must be judged by
    // the old setting.
    const bool filter_was_on = s.Filter_Languages;
    s.English = false;
    bool every_language_passes = true;
    for (int i = 0; i <= l.filter_count; ++i) {
        auto& row = l.language_filter[size_t(i)];
        // A language without a box keeps its flag and passes as it did before.
        if (i >= language_boxes || box_language_[size_t(i)] != row[0]) {
            every_language_passes =
                every_language_passes && options_values::cover_language_passes(row[1], filter_was_on);
            continue;
        }
        const bool ticked = language[size_t(i)]->isChecked();
        row[1] = bool_to_setting(ticked);
        if (ticked && row[0] == QLatin1String("English")) s.English = true;
        every_language_passes = every_language_passes && ticked;
    }
    s.Filter_Languages = !every_language_passes;
}

void frm_options::save_checks_and_lists() {
    ProgramSettings& s = program_settings();
    s.Search_Mode = cmb_search->currentText();
    s.Logging = chk_logging->isChecked();
    s.multi_print_on = chk_multiprint->isChecked();
    s.Delete_Covers = chk_delete->isChecked();
    s.Check_Update = chk_update->isChecked();
    s.CMD_Close_Print_Success = chk_sd_batch->isChecked();
    // The box is hidden and may be unticked after a permanent refusal, so the permanent flag has
    // to be checked first.
    s.No_Statistics = s.No_Statistics_Forever || chk_no_statistics->isChecked();
    s.Logging_Level = qint16(options_values::logging_level_of(cmb_logging->currentText()));
    s.List_Frequency = qint16(options_values::list_frequency_of(cmb_updates->currentText()));
    // Same order as in load_paper_templates; row i is written through pointer i.
    bool* shown[] = {&s.Show_Legal, &s.Show_Letter, &s.Show_A3, &s.Show_A4, &s.Show_A5};
    for (int i = 0; i < options_values::paper_entries; ++i) *shown[i] = lst_templates->item(i)->isSelected();
    s.Alternate_Path = chk_cover_path->isChecked();
}

// The helper returns the text for the box and the path for the record separately, and each goes to
// its own place.
void frm_options::save_covers_path() {
    ProgramSettings& s = program_settings();
    const auto choice =
        options_values::saved_covers_path(txt_coverpath->text(), s.Alternate_Path, platform::paths::program_dir());
    txt_coverpath->setText(choice.box_text);
    s.Covers_Path = choice.covers_path;
}

void frm_options::save_skin() {
    ProgramSettings& s = program_settings();
    // A skin already accepted from the preview is in the record by now, so it is not loaded a
    // second time.
    if (chosen_skin.isEmpty() || chosen_skin == s.Current_Skin) return;
    s.Current_Skin = chosen_skin;
    skin_service().load(s.Current_Skin);
    if (!main_) return;
    skin_service().apply(main_);
    main_->update();
}

void frm_options::save_interface_language() {
    const QString chosen = cmb_language->currentText();
    const LanguageState& l = language_state();
    // Only a listed language is taken: an empty choice would blank every caption.
    bool listed = false;
    for (int i = 0; i <= l.language_count; ++i) listed = listed || l.language_list[size_t(i)] == chosen;
    if (chosen.isEmpty() || !listed || chosen == l.current_language) return;
    store_user_language(chosen);  // the open windows follow
}

// Asks only when the box is being ticked and the record does not yet have statistics off. The
// permanent answer enters the record immediately, while No_Statistics itself waits for Save.
void frm_options::chk_no_statistics_click() {
    ProgramSettings& s = program_settings();
    if (!chk_no_statistics->isChecked() || s.No_Statistics) return;
    const QString question = QStringLiteral("Do You want to Disable Statistics Forever\r\n"
                                            "By Doing so they can not be turned back on");
    const bool for_good = platform::dialogs().message_box(question, platform::Buttons::yes_no) == platform::Answer::yes;
    s.No_Statistics_Forever = for_good;
    if (for_good) chk_no_statistics->hide();
}

void frm_options::cmd_broswe_click() {
    frm_path chooser(txt_coverpath, this);
    chooser.exec();
}

// whole_paper_families works out which rows belong with the present selection, and those are
// added; this method never deselects a row.
void frm_options::lst_templates_click() {
    if (selecting_papers_) return;
    options_values::PaperSelection selected{};
    for (int i = 0; i < options_values::paper_entries; ++i) selected[size_t(i)] = lst_templates->item(i)->isSelected();
    const auto whole = options_values::whole_paper_families(selected);
    // Each setSelected can raise the signal that leads back here. The flag makes those nested
    // calls return at once, and must be cleared afterwards or later clicks would be ignored.
    selecting_papers_ = true;
    for (int i = 0; i < options_values::paper_entries; ++i)
        if (whole[size_t(i)]) lst_templates->item(i)->setSelected(true);
    selecting_papers_ = false;
}

// Written on each tab change, so the next opening returns to this tab even after Close.
void frm_options::SSTab1_click() { program_settings().Options_Tab = qint16(SSTab1->currentIndex()); }

void frm_options::focus_main() {
    if (!main_) return;
    main_->activateWindow();
    main_->raise();
}

}  // namespace tarvex
