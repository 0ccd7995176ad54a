/*
 * Checks that the main window's captions follow the interface language. The tests write a small
 * language.dat into temporary program folders, choose its language in the shared language state
 * and then build the window, which takes its captions while it is constructed. Later changes reach
 * an open window through store_user_language or load_form_language. Captions are looked up by
 * object name, so the table of names and text numbers has to match the window's object names.
 */
#include "shell/frm_main.h"

#include "foundation/frm_logs.h"
#include "foundation/mod_languages.h"
#include "support/test_env.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using tarvex::frm_main;

namespace {

// The caption of a menu, menu item or control by its object name.
QString caption(const frm_main& form, const QString& name) {
    // A menu carries its caption as a title and the other kinds as text, so each kind is tried in
    // turn.
    if (auto* menu = form.findChild<QMenu*>(name)) return menu->title();
    if (auto* action = form.findChild<QAction*>(name)) return action->text();
    if (auto* button = form.findChild<QAbstractButton*>(name)) return button->text();
    if (auto* label = form.findChild<QLabel*>(name)) return label->text();
    // The empty string returned below is also the right caption for a missing text, so an unknown
    // name has to fail here or it could pass unnoticed.
    ADD_FAILURE() << "no control " << name.toStdString();
    return {};
}

// Each control whose caption follows the interface language, with its text number.
const std::pair<const char*, int> numbered[] = {
    {"mnu_file", 101}, {"mnu_update", 102}, {"mnu_new", 103}, {"mnu_open", 104}, {"mnu_savelist", 105},
    {"mnu_printerconf", 106}, {"mnu_preview", 107}, {"mnu_print", 108}, {"mnu_exit", 109},
    {"lbl_txtcaption", 601}, {"cmd_font", 602}, {"cmd_reverse", 603},
    {"mnu_templates", 200}, {"mnu_mode_disc", 201}, {"mnu_mode_jewel", 202}, {"mnu_mode_dvd_full", 203},
    {"mnu_mode_case_1", 204}, {"mnu_mode_case_3", 205}, {"mnu_mode_case_5", 206}, {"mnu_mode_case_7", 207},
    {"mnu_mode_case_logic", 217},
    {"mnu_mode_dvd_no_fold", 208}, {"mnu_mode_dvd_single_fold", 209}, {"mnu_mode_dvd_split", 210},
    {"mnu_mode_dvd_back", 211}, {"mnu_mode_dvd_front", 212}, {"mnu_dvd_text", 213},
    {"mnu_mode_mini_case", 214}, {"mnu_mode_vhs_full", 215}, {"mnu_mode_zip_case", 216},
    {"mnu_view", 301}, {"mnu_download", 302}, {"mnu_logs", 308}, {"mnu_multiprint", 309},
    {"mnu_mupload", 310}, {"mnu_history", 311}, {"mnu_zendrastats", 312}, {"mnu_refresh", 313},
    {"mnu_format", 314}, {"mnu_cutlines", 315}, {"mnu_foldlines", 316},
    {"mnu_tools", 401}, {"mnu_image_tool", 403}, {"mnu_search", 404}, {"mnu_upload", 405},
    {"mnu_needed", 408},
    {"mnu_options", 406}, {"mnu_file_associations", 407},
    {"mnu_help", 501}, {"mnu_contents", 502}, {"mnu_novarel", 508}, {"mnu_homepage", 509},
    {"mnu_support", 510}, {"mnu_about", 512},
};

// The language section "Probe" gives every text as "T" and its number, except
// the one left out.
void write_probe_language(const testing_support::TestPlaces& places, int left_out) {
    QByteArray ini = "[LANGUAGE_INFO]\nVersion=1.0.0\n[Language_Count]\nCount=1\n[1]\nCover=Probe\n[Probe]\n";
    for (const auto& [name, number] : numbered)
        if (number != left_out) ini += QByteArray::number(number) + "=T" + QByteArray::number(number) + "\n";
    // Texts of the two cover buttons, which are not in the table and are checked on their own.
    ini += "1012=T1012\n1013=T1013\n";
    places.write("program/language.dat", ini);
}

}  // namespace

TEST(FrmMainLanguage, CaptionsComeFromTheirInterfaceTextsAndAMissingTextLeavesThemEmpty) {
    testing_support::TestPlaces places;
    write_probe_language(places, 313);
    tarvex::language_state().current_language = "Probe";
    // The language is chosen before this line because the constructor already loads the captions;
    // no test step does it here.
    frm_main form;

    for (const auto& [name, number] : numbered) {
        const QString expected = number == 313 ? QString() : QStringLiteral("T%1").arg(number);
        EXPECT_EQ(caption(form, QString::fromLatin1(name)).toStdString(), expected.toStdString()) << name;
    }
    // Captions that are no interface texts stay as the window has them.
    EXPECT_EQ(form.mnu_template_builder->text(), "Template_Builder");
    EXPECT_EQ(form.mnu_down_dvd->title(), "DVD COVERS");
    EXPECT_EQ(form.mnu_down_dtype[1]->text(), "MOVIE");
    // The buttons of a single cover.
    EXPECT_EQ(form.cmd_print->text(), "T1012");
    EXPECT_EQ(form.cmd_download->text(), "T1013");

    // Run again (the options were saved in another language): every caption
    // follows, the open log window's too.
    tarvex::frm_logs& logs = tarvex::frm_logs_window();
    EXPECT_EQ(logs.windowTitle(), "Logs");
    // The new file has just three texts. Text 102 is not among them, so mnu_update must become
    // empty and not keep T102 from the language before.
    places.write("program/language.dat", "[Language_Count]\nCount=1\n[1]\nCover=Other\n[Other]\n101=Datei\n"
                                         "1012=Cover drucken\n2501=Protokoll\n");
    // Called without load_form_language: storing the language must itself relabel both open
    // windows.
    tarvex::store_user_language("Other");
    EXPECT_EQ(form.mnu_file->title(), "Datei");
    EXPECT_EQ(form.mnu_update->text(), "");
    EXPECT_EQ(form.cmd_print->text(), "Cover drucken");
    EXPECT_EQ(logs.windowTitle(), "Protokoll");
    // The log window is reached through a function and not owned by this test, so it has to be
    // closed here or it would stay open for the tests after it.
    tarvex::close_frm_logs_window();
}

TEST(FrmMainLanguage, RebrandedTitleNamesItselfInTheAboutItem) {
    testing_support::TestPlaces places;
    write_probe_language(places, 0);
    tarvex::language_state().current_language = "Probe";
    const QString title = QGuiApplication::applicationDisplayName();
    frm_main form;
    EXPECT_EQ(form.mnu_about->text(), "T512");
    QGuiApplication::setApplicationDisplayName("ZendraPrint");
    // The display name changed after the window was built, so the captions must be loaded again.
    // With another name the About item is put together from that name, although text 512 exists.
    form.load_form_language();
    EXPECT_EQ(form.mnu_about->text(), "About ZendraPrint");
    // The display name belongs to the whole process; left changed, it would alter the About
    // caption in other tests.
    QGuiApplication::setApplicationDisplayName(title);
}

TEST(FrmMainLanguage, EnglishWordingBeforeAnInterfaceLanguageIsChosen) {
    testing_support::TestPlaces places;
    frm_main form;
    // No language file is written and no language chosen here, so these are the window's own
    // captions. The & marks the keyboard mnemonic and is part of the title.
    EXPECT_EQ(form.mnu_file->title(), "&File");
    EXPECT_EQ(form.mnu_about->text(), "About  Tarvex");
    EXPECT_EQ(form.cmd_print->text(), "Print Cover");
}
