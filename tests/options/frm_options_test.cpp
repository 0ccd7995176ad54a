/*
 * Checks that the options dialog shows the program's settings and writes them back without loss.
 * Each test fills the settings record and the language state, builds a dialog from them, works its
 * controls and then compares the record, the settings file or the per-user store. Save writes all
 * the controls at once, while a few values are taken as soon as the dialog loads or a control is
 * used, and these stay after Close. The record is shared, so where a test loops over cases, what
 * one case saves is what the next one starts from.
 */
#include "options/frm_options.h"

#include "common/mod_reg.h"
#include "options_world.h"
#include "platform/names.h"
#include "support/screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace tarvex;
using options_test::OptionsWorld;

namespace {

// Every value the window shows, as the record holds it.
struct Shown {
    QString Search_Mode;
    bool Logging, multi_print_on, Delete_Covers, No_Statistics, Check_Update, CMD_Close_Print_Success;
    qint16 Logging_Level, List_Frequency, Jpeg_Quality, Options_Tab;
    bool Show_Legal, Show_Letter, Show_A3, Show_A4, Show_A5, Alternate_Path;
    QString Covers_Path, Current_Skin;
    bool English, Filter_Languages;
    // Compares every field, but a field added here and forgotten in shown() would be empty on both
    // sides and never differ.
    bool operator==(const Shown&) const = default;
};

// The values are matched to the fields by position, so this order must follow the struct. Two
// swapped flags would still compile.
Shown shown(const ProgramSettings& s) {
    return {s.Search_Mode,   s.Logging,        s.multi_print_on, s.Delete_Covers,  s.No_Statistics,
            s.Check_Update,  s.CMD_Close_Print_Success, s.Logging_Level, s.List_Frequency, s.Jpeg_Quality,
            s.Options_Tab,   s.Show_Legal,     s.Show_Letter,    s.Show_A3,        s.Show_A4,
            s.Show_A5,       s.Alternate_Path, s.Covers_Path,    s.Current_Skin,   s.English,
            s.Filter_Languages};
}

QStringList flags() {
    QStringList out;
    const LanguageState& l = language_state();
    // filter_count is the highest index, not the number of languages, hence the <=: three
    // languages give three flags. The flag is the text "True" or "False" in the second column.
    for (int i = 0; i <= l.filter_count; ++i) out << l.language_filter[size_t(i)][1];
    return out;
}

QStringList tab_captions(const frm_options& w) {
    QStringList out;
    for (int i = 0; i < w.SSTab1->count(); ++i) out << w.SSTab1->tabText(i);
    return out;
}

QStringList selected_papers(const frm_options& w) {
    QStringList out;
    for (const QListWidgetItem* item : w.lst_templates->selectedItems()) out << item->text();
    // Sorted by text because the view promises no order for its selected items; the expected lists
    // below are written in that order.
    out.sort();
    return out;
}

class FrmOptions : public OptionsWorld {
protected:
    // Values unlike the defaults in every field the window shows.
    void set_unusual_record() {
        ProgramSettings& s = program_settings();
        s.Search_Mode = "QD, then CdCovers";
        s.Logging = true;
        s.multi_print_on = true;
        s.Delete_Covers = true;
        s.No_Statistics = true;
        s.Check_Update = true;
        s.CMD_Close_Print_Success = true;
        s.Logging_Level = 2;
        s.List_Frequency = 7;
        s.Jpeg_Quality = 85;
        s.Options_Tab = 4;
        s.Show_Legal = s.Show_Letter = true;
        s.Alternate_Path = true;
        // Ends in a slash already, so saving has nothing to add and the value can be compared
        // unchanged.
        s.Covers_Path = places.root() + "/My Covers/";
        s.Current_Skin = "Slate.skn";
        language_state().language_filter[1][1] = "False";
        s.Filter_Languages = true;  // with the filter off every box shows ticked
    }
};

}  // namespace

TEST_F(FrmOptions, SaveStoresEveryControlAsLoadedAndTheValuesSurviveARestart) {
    set_unusual_record();
    // Taken before the dialog is built, since building it can already change the record.
    const Shown before = shown(program_settings());
    {
        frm_options dialog(window.get());
        EXPECT_EQ(main_window_state().active_dialog, "Options");
        EXPECT_EQ(dialog.SSTab1->currentIndex(), 4);
        EXPECT_EQ(dialog.cmb_search->currentText(), "QD, then CdCovers");
        EXPECT_EQ(dialog.cmb_logging->currentText(), "Extensive");
        EXPECT_EQ(dialog.cmb_updates->currentText(), "Weekly");
        EXPECT_EQ(dialog.sld_jpeg->value(), 85);
        EXPECT_EQ(selected_papers(dialog), QStringList({"8 1/2 x 11 [Letter]", "8 1/2 x 14 [Legal]"}));
        EXPECT_EQ(dialog.txt_coverpath->text(), places.root() + "/My Covers/");
        EXPECT_FALSE(dialog.txt_coverpath->isReadOnly());
        EXPECT_EQ(dialog.chosen_skin, "Slate.skn");
        EXPECT_FALSE(dialog.language[1]->isChecked());
        // Saved with no control touched, so a control that loads its setting wrongly shows up as a
        // changed value below.
        dialog.cmd_save->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(main_window_state().active_dialog, "");
    // The modes are applied once per save, not once per changed setting.
    EXPECT_EQ(modes.applied, 1);
    Shown expected = before;
    expected.Filter_Languages = true;  // Deutsch is off
    // The English setting follows the first language box, which is ticked here.
    expected.English = true;
    EXPECT_EQ(shown(program_settings()), expected);

    // The record and the language flags are set afresh before loading, so the values compared next
    // can only come from the settings file.
    reset_program_settings();
    set_cover_languages({"English", "Deutsch", "Francais"});
    ASSERT_TRUE(load_settings());
    EXPECT_EQ(shown(program_settings()), expected);
    EXPECT_EQ(flags(), QStringList({"True", "False", "True"}));
}

TEST_F(FrmOptions, SaveTurnsEveryChangedControlIntoItsSetting) {
    frm_options dialog(window.get());
    dialog.cmb_search->setCurrentText("DVDCoverArt");
    dialog.cmb_logging->setCurrentText("Nothing");
    dialog.cmb_updates->setCurrentText("Never");
    dialog.sld_jpeg->setValue(61);
    dialog.cmd_modules_all->click();
    dialog.cmd_update_all->click();
    // One sheet is selected, yet A3, A4 and A5 are all expected on below, because the list selects
    // a paper family as a whole.
    dialog.lst_templates->item(4)->setSelected(true);
    dialog.cmd_language_none->click();
    dialog.cmd_save->click();
    const ProgramSettings& s = program_settings();
    EXPECT_EQ(s.Search_Mode, "DVDCoverArt");
    EXPECT_EQ(s.Logging_Level, -1);
    EXPECT_EQ(s.List_Frequency, 0);
    EXPECT_EQ(s.Jpeg_Quality, 61);
    EXPECT_TRUE(s.Logging && s.multi_print_on && s.Delete_Covers && s.CMD_Close_Print_Success && s.Check_Update);
    EXPECT_TRUE(s.Show_A3 && s.Show_A4 && s.Show_A5);
    EXPECT_FALSE(s.Show_Legal || s.Show_Letter);
    EXPECT_FALSE(s.English);
    // Clearing every language box turns the filter on: a box that is off means there is something
    // to filter.
    EXPECT_TRUE(s.Filter_Languages);
    EXPECT_EQ(flags(), QStringList({"False", "False", "False"}));
    EXPECT_TRUE(QFile::exists(settings_file_path()));
}

TEST_F(FrmOptions, LoggingLevelsAndUpdateIntervalsShowTheirEntries) {
    // The last case holds values without an entry of their own. Level 7 is shown as Minimal and
    // saved as 0; 14 days is shown as Monthly and becomes 30.
    const struct {
        qint16 level;
        const char* level_text;
        qint16 saved_level;
        qint16 days;
        const char* days_text;
        qint16 saved_days;
    } cases[] = {{-1, "Nothing", -1, 0, "Never", 0},     {0, "Minimal", 0, 1, "Daily", 1},
                 {3, "Everything", 3, 30, "Monthly", 30}, {7, "Minimal", 0, 14, "Monthly", 30}};
    for (const auto& c : cases) {
        program_settings().Logging_Level = c.level;
        program_settings().List_Frequency = c.days;
        frm_options dialog(window.get());
        EXPECT_EQ(dialog.cmb_logging->currentText(), c.level_text);
        EXPECT_EQ(dialog.cmb_updates->currentText(), c.days_text);
        // Read before Save is clicked: the interval is corrected in the record on loading, whereas
        // the logging level changes only with the save.
        EXPECT_EQ(program_settings().List_Frequency, c.saved_days) << "set on load already";
        dialog.cmd_save->click();
        EXPECT_EQ(program_settings().Logging_Level, c.saved_level);
    }
}

TEST_F(FrmOptions, CloseWritesNothingButTheValuesTakenAtOnce) {
    // These are values that loading replaces: 14 days becomes 30 and an empty search mode becomes
    // MegaSearch. Both stay after Close, as does the tab last shown, while the slider's 99 is
    // dropped and 70 remains.
    program_settings().List_Frequency = 14;
    program_settings().Search_Mode.clear();
    program_settings().Jpeg_Quality = 70;
    {
        frm_options dialog(window.get());
        EXPECT_EQ(dialog.cmb_search->currentText(), "MegaSearch");
        dialog.sld_jpeg->setValue(99);
        dialog.SSTab1->setCurrentIndex(3);
        dialog.cmd_close->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    const ProgramSettings& s = program_settings();
    EXPECT_EQ(s.Jpeg_Quality, 70);
    EXPECT_EQ(s.Options_Tab, 3);
    EXPECT_EQ(s.List_Frequency, 30);
    EXPECT_EQ(s.Search_Mode, "MegaSearch");
    EXPECT_EQ(modes.applied, 0);
    // Close changes the record in memory but writes no settings file.
    EXPECT_FALSE(QFile::exists(settings_file_path()));
    EXPECT_EQ(main_window_state().active_dialog, "");
}

TEST_F(FrmOptions, AHostileSettingsFileIsShownInRangeAndSavedInRange) {
    ProgramSettings& s = program_settings();
    // Each value lies outside what its control can show. Tab 9 falls back to the first tab,
    // quality 500 is cut to 100, and an unknown search mode becomes "QD, then MegaSearch", unlike
    // an empty one, which becomes MegaSearch.
    s.Options_Tab = 9;
    s.Jpeg_Quality = 500;
    s.Search_Mode = "Ask the neighbours";
    s.Current_Skin = "../../x";
    frm_options dialog(window.get());
    EXPECT_EQ(dialog.SSTab1->currentIndex(), 0);
    EXPECT_EQ(dialog.sld_jpeg->value(), 100);
    EXPECT_EQ(dialog.cmb_search->currentText(), "QD, then MegaSearch");
    // The name matches no entry in the list, so nothing is selected and the save leaves the stored
    // name alone.
    EXPECT_TRUE(dialog.filelist_skin->selectedItems().isEmpty());
    EXPECT_EQ(dialog.chosen_skin, "");
    dialog.cmd_save->click();
    EXPECT_EQ(s.Options_Tab, 0);
    EXPECT_EQ(s.Jpeg_Quality, 100);
    EXPECT_EQ(s.Search_Mode, "QD, then MegaSearch");
    EXPECT_EQ(s.Current_Skin, "../../x") << "never replaced by a path the window made up";
    // Of a name with folders in it only the last part is used, below the program's own skins
    // folder.
    EXPECT_EQ(skin_file(s.Current_Skin), places.program_dir() + "/skins/x");
}

TEST_F(FrmOptions, TabsAndCaptionsFollowTheInterfaceLanguage) {
    const struct {
        const char* language;
        QStringList tabs;
        const char* save;
        const char* none;
        const char* frame;
        const char* path_frame;
    } cases[] = {
        {"English", {"Options", "Other", "Filter Covers", "Path Settings", "Updates", "Paper Templates"},
         "&Save && Exit", "None", "Startup Settings for Modules", "Other Settings"},
        {"Deutsch", {"Optionen", "Sonstiges", "Cover filtern", "Pfade", "Aktualisierungen", "Paper Templates"},
         "&Speichern && Beenden", "Keine", "Starteinstellungen der Module", "Weitere Einstellungen"},
    };
    for (const auto& c : cases) {
        use_language(c.language);
        frm_options dialog(window.get());
        EXPECT_EQ(tab_captions(dialog), c.tabs);
        // The window and its first tab show the same text, so the table has no column for the
        // title.
        EXPECT_EQ(dialog.windowTitle(), c.tabs.front());
        EXPECT_EQ(dialog.cmd_save->text(), c.save);
        for (QPushButton* none : {dialog.cmd_language_none, dialog.cmd_modules_none, dialog.cmd_update_none})
            EXPECT_EQ(none->text(), c.none);
        EXPECT_EQ(dialog.Frame1->title(), c.frame);
        EXPECT_EQ(dialog.Frame7->title(), c.path_frame) << "the frame of the path settings";
        EXPECT_EQ(dialog.chk_cover_path->text(), "Use Alternate Cover Path") << "keeps its built-in caption";
    }
}

// Alt and the letter of Save or Close presses that button in every shipped
// language; in German both once took Alt+S, which then only moved the focus.
TEST_F(FrmOptions, AltAndTheLetterOfSaveOrCloseDoesWhatTheButtonDoes) {
    const LanguageState& l = language_state();
    // language_count is the highest index, as the loop below shows, so this asks for at least two
    // languages.
    ASSERT_GE(l.language_count, 1);
    for (int i = 0; i <= l.language_count; ++i) {
        const QString language = l.language_list[size_t(i)];
        for (const bool save : {true, false}) {
            SCOPED_TRACE(language.toStdString() + (save ? " save" : " close"));
            use_language(language);
            // The counter runs on through all the passes, so each pass compares with its own
            // starting value.
            const int applied = modes.applied;
            frm_options dialog(window.get());
            // Moves the slider to a value that is surely not the stored one. A pass that saved 90
            // leaves 90 in the record, so the next pass takes 91; otherwise Close and Save could
            // not be told apart.
            dialog.sld_jpeg->setValue(dialog.sld_jpeg->value() == 90 ? 91 : 90);
            const int chosen = dialog.sld_jpeg->value();
            dialog.show();
            dialog.activateWindow();
            // Qt hands shortcut keys to the active window only, so the key must not be sent before
            // the dialog is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // Reads the key from the caption shown, so the test follows the translation: "&Save &&
            // Exit" gives Alt+S, as the doubled ampersand is plain text.
            const QKeySequence letter = QKeySequence::mnemonic((save ? dialog.cmd_save : dialog.cmd_close)->text());
            ASSERT_FALSE(letter.isEmpty());
            QTest::keyClick(&dialog, letter[0].key(), letter[0].keyboardModifiers());
            // The key clicks the button as the mouse would, the release a moment later.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
            EXPECT_EQ(dialog.result(), save ? QDialog::Accepted : QDialog::Rejected);
            EXPECT_EQ(modes.applied, applied + (save ? 1 : 0));
            // Works both ways: the chosen value must be in the record after Save and must not be
            // there after Close.
            EXPECT_EQ(program_settings().Jpeg_Quality == chosen, save);
        }
    }
}

TEST_F(FrmOptions, AMissingTextKeepsTheBuiltInCaption) {
    // No texts exist for this language, so each lookup fails and the captions the dialog was built
    // with remain.
    use_language("Klingon");
    frm_options dialog(window.get());
    EXPECT_EQ(dialog.windowTitle(), "Preferences");
    EXPECT_EQ(dialog.SSTab1->tabText(0), "Modules");
    EXPECT_EQ(dialog.cmd_close->text(), "&Close");
}

// While the filter is off every cover language passes the list, so every box
// is ticked; saving the boxes as shown keeps the list as it was.
TEST_F(FrmOptions, TheLanguageBoxesShowWhatPassesTheListAndSavingThemKeepsIt) {
    const struct {
        const char* name;
        bool filter_on;
        QStringList flags;
        QList<bool> shown;
        int untick;  // the box the user clears, or -1
        // The filter is saved as on when at least one language is off. A new user who clears
        // Francais gets the flags True, True, False and the filter on; with every box ticked the
        // filter is saved as off, even if it was on before.
        bool filter_saved;
        QStringList flags_saved;
        bool english_saved;
    } cases[] = {
        {"a new user", false, {"True", "False", "False"}, {true, true, true}, -1, false, {"True", "True", "True"}, true},
        {"a new user clears Francais", false, {"True", "False", "False"}, {true, true, true}, 2, true,
         {"True", "True", "False"}, true},
        {"a new user clears English", false, {"True", "False", "False"}, {true, true, true}, 0, true,
         {"False", "True", "True"}, false},
        {"filtered", true, {"True", "False", "True"}, {true, false, true}, -1, true, {"True", "False", "True"}, true},
        {"filtered, clears English", true, {"True", "False", "True"}, {true, false, true}, 0, true,
         {"False", "False", "True"}, false},
        {"filtered with every flag on", true, {"True", "True", "True"}, {true, true, true}, -1, false,
         {"True", "True", "True"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up again for each case, because the save of the case before has rewritten the flags.
        set_cover_languages({"English", "Deutsch", "Francais"});
        for (int i = 0; i < c.flags.size(); ++i) language_state().language_filter[size_t(i)][1] = c.flags[i];
        program_settings().Filter_Languages = c.filter_on;
        frm_options dialog(window.get());
        QList<bool> shown;
        for (int i = 0; i < c.flags.size(); ++i) shown << dialog.language[size_t(i)]->isChecked();
        EXPECT_EQ(shown, c.shown);
        if (c.untick >= 0) dialog.language[size_t(c.untick)]->setChecked(false);
        dialog.cmd_save->click();
        EXPECT_EQ(program_settings().Filter_Languages, c.filter_saved);
        // Joined into one text so that a failure shows all the flags side by side.
        EXPECT_EQ(flags().join(','), c.flags_saved.join(','));
        EXPECT_EQ(program_settings().English, c.english_saved);
    }
}

TEST_F(FrmOptions, OnlyFifteenCoverLanguagesGetABoxAndTheRestAreLeftAlone) {
    QStringList sixteen;
    for (int i = 1; i <= 16; ++i) sixteen << QStringLiteral("Lang%1").arg(i);
    for (const QStringList& names : {QStringList{"English", "Deutsch", "Francais"}, sixteen}) {
        set_cover_languages(names);
        // Turns off the last language: index 2 of three, which has a box, or index 15 of sixteen,
        // which is one past the last box.
        language_state().language_filter[size_t(names.size() - 1)][1] = "False";
        program_settings().Filter_Languages = true;  // so the last language is really off
        frm_options dialog(window.get());
        for (int i = 0; i < language_boxes; ++i) {
            // Asks isHidden() because the dialog is never shown here, and isVisible() would be
            // false for every box.
            EXPECT_EQ(!dialog.language[size_t(i)]->isHidden(), i < names.size()) << i;
            if (i < names.size()) {
                EXPECT_EQ(dialog.language[size_t(i)]->text(), names[i]);
            }
        }
        // Ticks the boxes there are. With three languages no flag stays off; with sixteen the last
        // one does, and it alone keeps the filter on.
        dialog.cmd_language_all->click();
        dialog.cmd_save->click();
        const QStringList now = flags();
        EXPECT_EQ(now.count("False"), names.size() > language_boxes ? 1 : 0) << "the 16th has no box";
        EXPECT_EQ(program_settings().Filter_Languages, names.size() > language_boxes)
            << "a language without a box that is off still filters";
    }
}

// With the filter off the sixteenth language passes although its flag is off;
// saving the boxes unchanged leaves it passing and its flag as it was.
TEST_F(FrmOptions, ALanguageWithoutABoxPassesAsBeforeWhileTheFilterIsOff) {
    QStringList sixteen;
    for (int i = 1; i <= 16; ++i) sixteen << QStringLiteral("Lang%1").arg(i);
    set_cover_languages(sixteen);
    // The sixteenth flag, which no box shows, so the user has no way to see or change it here.
    language_state().language_filter[15][1] = "False";
    program_settings().Filter_Languages = false;
    frm_options dialog(window.get());
    dialog.cmd_save->click();
    // Had the save looked at this flag, the filter would have gone on and stopped a language that
    // passed before.
    EXPECT_FALSE(program_settings().Filter_Languages);
    EXPECT_EQ(flags().count("False"), 1);
    EXPECT_EQ(flags().last(), "False");
}

TEST_F(FrmOptions, PaperFamiliesAreSelectedWhole) {
    frm_options dialog(window.get());
    const struct {
        int pick;
        QStringList expect;
    } cases[] = {{3, {"148 x 210 mm [A5]", "210 x 297 mm [A4]", "297 x 420 mm [A3]"}},
                 {0, {"8 1/2 x 11 [Letter]", "8 1/2 x 14 [Legal]"}}};
    for (const auto& c : cases) {
        // Cleared first, so that what is selected afterwards comes from the one pick alone.
        dialog.lst_templates->clearSelection();
        dialog.lst_templates->item(c.pick)->setSelected(true);
        EXPECT_EQ(selected_papers(dialog), c.expect);
    }
    // A family cannot be split: a sheet taken out is selected again as long as another of its
    // family still is.
    dialog.lst_templates->item(3)->setSelected(true);
    dialog.lst_templates->item(2)->setSelected(false);
    EXPECT_TRUE(dialog.lst_templates->item(2)->isSelected()) << "A3 comes back while A4 stays";
}

TEST_F(FrmOptions, TheCoversFolderIsStoredWithOneClosingSlash) {
    const QString standard = places.program_dir() + "/Covers/";
    const struct {
        bool alternate;
        QString typed;
        QString box;
        QString stored;
    } cases[] = {{true, "", "", standard},
                 {true, places.root() + "/x", places.root() + "/x/", places.root() + "/x/"},
                 {false, "", standard, standard}};
    for (const auto& c : cases) {
        frm_options dialog(window.get());
        dialog.chk_cover_path->setChecked(c.alternate);
        // Called by hand because setChecked() emits no clicked signal, so the handler would not
        // run by itself.
        dialog.chk_cover_path_click();
        if (c.alternate) dialog.txt_coverpath->setText(c.typed);
        EXPECT_EQ(dialog.cmd_broswe->isEnabled(), c.alternate);
        dialog.cmd_save->click();
        // The closing slash is added in the field as well as in the record: "x" becomes "x/" in
        // both.
        EXPECT_EQ(dialog.txt_coverpath->text(), c.box);
        EXPECT_EQ(program_settings().Covers_Path, c.stored);
        EXPECT_EQ(program_settings().Alternate_Path, c.alternate);
    }
}

TEST_F(FrmOptions, TheStatisticsQuestionDecidesWhetherTheBoxComesBack) {
    {
        // No turns the statistics off as an ordinary setting that can be undone later; yes below
        // does it for good and hides the box.
        dialogs.script.answer_message(platform::Answer::no);
        frm_options dialog(window.get());
        dialog.chk_no_statistics->click();
        ASSERT_EQ(dialogs.script.questions().size(), 1u);
        EXPECT_EQ(dialogs.script.questions()[0].text,
                  "Do You want to Disable Statistics Forever\r\nBy Doing so they can not be turned back on");
        dialog.cmd_save->click();
    }
    EXPECT_TRUE(program_settings().No_Statistics);
    EXPECT_FALSE(program_settings().No_Statistics_Forever);

    // Put back so that the next dialog loads with the box clear; on a ticked box the click would
    // clear it and not ask to disable anything.
    program_settings().No_Statistics = false;
    dialogs.script.answer_message(platform::Answer::yes);
    {
        frm_options dialog(window.get());
        dialog.chk_no_statistics->click();
        EXPECT_TRUE(dialog.chk_no_statistics->isHidden());
        dialog.cmd_close->click();
    }
    EXPECT_TRUE(program_settings().No_Statistics_Forever) << "taken at once, kept after Close";
    // A dialog built later hides the box from the start, without asking again.
    frm_options again(window.get());
    EXPECT_TRUE(again.chk_no_statistics->isHidden());
    EXPECT_TRUE(program_settings().No_Statistics);
    EXPECT_EQ(dialogs.script.unscripted(), 0);
}

TEST_F(FrmOptions, ANewInterfaceLanguageReCaptionsTheMainWindowAndIsStored) {
    // Loads the English captions first, so that the German one below is seen to come from the
    // save.
    window->load_form_language();
    EXPECT_EQ(window->mnu_options->text(), "&Options");
    {
        frm_options dialog(window.get());
        dialog.cmb_language->setCurrentText("Deutsch");
        dialog.cmd_save->click();
    }
    EXPECT_EQ(language_state().current_language, "Deutsch");
    EXPECT_EQ(window->mnu_options->text(), "&Optionen");
    // The interface language is kept in the per-user store, so it is read back from there and not
    // from the settings record.
    const auto stored = common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key,
                                                "user_language");
    EXPECT_EQ(common::reg_text(stored), "Deutsch");
}

TEST_F(FrmOptions, ALanguageMissingFromTheListIsNeitherShownNorReplaced) {
    use_language("Klingon");
    frm_options dialog(window.get());
    // No entry fits, so the field stays empty, and saving must not take that empty text, or the
    // first entry, as the user's choice.
    EXPECT_EQ(dialog.cmb_language->currentText(), "");
    dialog.cmd_save->click();
    EXPECT_EQ(language_state().current_language, "Klingon");
    EXPECT_TRUE(common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, "user_language")
                    .to_text()
                    .isEmpty());
}

TEST_F(FrmOptions, TheCurrentSkinIsPickedWhereverItStands) {
    for (const QString& skin : options_test::shipped_skins) {
        program_settings().Current_Skin = skin;
        frm_options dialog(window.get());
        // The ASSERT comes first because the next line takes the first selected item.
        ASSERT_EQ(dialog.filelist_skin->selectedItems().size(), 1);
        EXPECT_EQ(dialog.filelist_skin->selectedItems()[0]->text(), skin);
        EXPECT_EQ(dialog.chosen_skin, skin);
    }
}

TEST_F(FrmOptions, EachTabInBothLanguagesForTheEye) {
    set_unusual_record();
    for (const char* lang : {"English", "Deutsch"}) {
        use_language(lang);
        frm_options dialog(window.get());
        // Applied before measuring, since a skin's style sheet can change fonts and padding and
        // with them the widths.
        skin_service().apply(&dialog);
        dialog.show();
        for (int tab = 0; tab < dialog.SSTab1->count(); ++tab) {
            dialog.SSTab1->setCurrentIndex(tab);
            testing_support::keep_screenshot(&dialog, QStringLiteral("frm_options_%1_tab%2").arg(lang).arg(tab));
            for (const QPushButton* b : dialog.findChildren<QPushButton*>()) {
                // Buttons on the other tabs are skipped now and measured when their own tab is in
                // front.
                if (!b->isVisible()) continue;
                // The mark for the shortcut letter takes no width of its own, so ampersands are
                // removed before the caption is measured against the button.
                const int needed = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&'));
                EXPECT_LE(needed, b->width()) << lang << " " << b->objectName().toStdString();
            }
        }
        dialog.cmd_close->click();
    }
}
