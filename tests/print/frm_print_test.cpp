/*
 * Exercises the print window from loading to unloading: how it fills its lists from the template
 * families, printers and settings, how one choice moves other controls, and when it prints, stores
 * or merely closes. Tests prepare the shared settings before loading, because the window reads
 * them then and writes back the template and paper it settles on. A saved set-up normally keeps
 * the window hidden so that the menu can print at once. The recorder takes the place of real
 * printers and keeps the jobs it is sent. Loops unload the window and let it go, so each pass
 * loads a fresh one.
 */
#include "platform/text_fit.h"
#include "print/mod_print.h"
#include "print/paper_names.h"
#include "support/print_world.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace tarvex;
using namespace print_testing;

namespace {

QStringList entries(const QComboBox* combo) {
    QStringList names;
    for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
    return names;
}

// Reads the selection and not the current row, which Qt tracks separately. Two printers of the
// same name cannot be told apart by this text.
QStringList selected_printers(const frm_print& w) {
    QStringList names;
    for (const QListWidgetItem* item : w.lst_printers->selectedItems()) names << item->text();
    return names;
}

// All rows get the same paper, 8 1/2 x 14 unless told otherwise. Tests that need a mixture change
// Paper_Size afterwards.
std::vector<template_record> named(const QStringList& names, const QString& paper = QStringLiteral("8 1/2 x 14")) {
    std::vector<template_record> rows;
    for (const QString& name : names) rows.push_back(area_template(name, paper));
    return rows;
}

class PrintWindow : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        // The remembered template is the second row, and the family's A4 differs from the 8 1/2 x
        // 14 of the templates, so tests can tell which source the window followed.
        set_family(template_type::VHS, named({"Generic VHS [Letter]", "VHS Two"}));
        remembered_template_setting(template_type::VHS) = QStringLiteral("VHS Two");
        remembered_paper_setting(template_type::VHS) = QStringLiteral("A4, 210 x 297 mm");
    }
    // The user picks an entry of a drop-down list.
    static void choose(QComboBox* combo, const QString& text) {
        combo->setCurrentIndex(combo->findText(text));
        // Changing the index in code does not emit activated(), which is Qt's signal for a choice
        // by the user, so it is raised here.
        emit combo->activated(combo->currentIndex());
    }
    // Looks at the latest job only: a test that prints twice reads 1 after each print, not 2. With
    // no job at all the answer is 0.
    int pages_sent() const { return recorder.pages.empty() ? 0 : recorder.pages.back()->pages_sent(); }
};

TEST_F(PrintWindow, LoadsWithItsCaptionsFilledListsAndOneCopy) {
    // The stored count is set to 7 to show that the copies box opens at 1 whatever was stored.
    program_settings().Print_Copies = 7;
    frm_print& w = load_print_window();
    EXPECT_EQ(w.windowTitle(), t(3001));
    EXPECT_EQ(w.lbl_destination->text(), t(3009));
    EXPECT_EQ(w.lbl_papersize->text(), t(3002));
    EXPECT_EQ(w.lbl_quality->text(), t(3003));
    EXPECT_EQ(w.lbl_copies->text(), t(3004));
    EXPECT_EQ(w.cmd_unsave->text(), t(3005));
    EXPECT_EQ(w.cmd_save->text(), t(3006));
    EXPECT_EQ(w.cmd_cancel->text(), t(3007));
    EXPECT_EQ(w.cmd_print->text(), t(3008));
    EXPECT_EQ(w.lbl_template->text(), QStringLiteral("VHS Full Cover"));

    EXPECT_EQ(entries(w.cmb_quality), QStringList({"Medium Resolution", "High Resolution", "300dpi", "600dpi",
                                                   "1200dpi", "2400dpi"}));
    EXPECT_EQ(entries(w.cmb_papersize), QStringList({"11 x 17", "A3, 297 x 420 mm", "8 1/2 x 14", "A4, 210 x 297 mm",
                                                     "8 1/2 x 11", "A5, 148 x 210 mm"}));
    EXPECT_EQ(entries(w.cmb_template), QStringList({"Generic VHS [Letter]", "VHS Two"}));
    EXPECT_EQ(w.lst_printers->count(), 3);
    EXPECT_EQ(w.lst_printers->selectionMode(), QAbstractItemView::SingleSelection);

    EXPECT_EQ(w.cmb_template->currentText(), QStringLiteral("VHS Two"));
    EXPECT_EQ(w.cmb_papersize->currentText(), QStringLiteral("A4, 210 x 297 mm"));  // the family's paper
    EXPECT_TRUE(w.cmb_papersize->isEnabled());
    // Code 9 is the family's remembered A4. Following the selected template instead would have
    // given 5, for 8 1/2 x 14.
    EXPECT_EQ(program_settings().paper_code, 9);
    EXPECT_EQ(selected_printers(w), QStringList{"Office"});
    EXPECT_EQ(w.cmb_quality->currentText(), QStringLiteral("High Resolution"));
    EXPECT_EQ(w.txt_copies->text(), QStringLiteral("1"));
    EXPECT_EQ(host.active_dialog, QStringLiteral("Print"));
    // No saved set-up: the window shows itself, ready to save.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.cmd_save->isEnabled());
    EXPECT_FALSE(w.cmd_unsave->isEnabled());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintWindow, TemplatesTaggedWithAHiddenPaperAreNotOffered) {
    struct Case {
        QStringList names;
        QString remembered;
        // Pointers to members name the flags to switch off, so a case can hide several papers, and
        // the loop can apply them without knowing which they are.
        std::vector<bool ProgramSettings::*> hidden;
        QStringList offered;
        QString selected;
    };
    using PS = ProgramSettings;
    // A tag in square brackets ties a template to a paper, and [US] counts as Letter. Z has no tag
    // and stays in the list. In the first case the remembered template is itself hidden, so the
    // one remaining entry is selected and remembered in its place.
    const Case cases[] = {
        {{"A [A4]", "B [Letter]"}, "A [A4]", {&PS::Show_A4}, {"B [Letter]"}, "B [Letter]"},
        {{"X [A4]", "Y [A4]", "Z"}, "Z", {&PS::Show_A4}, {"Z"}, "Z"},
        {{"Avery [US] Regular", "Q [A4]"}, "Q [A4]", {&PS::Show_Letter}, {"Q [A4]"}, "Q [A4]"},
        {{"L [Legal]", "M [A3]", "N [A5]", "O [a4]"}, "O [a4]", {&PS::Show_Legal, &PS::Show_A3, &PS::Show_A5},
         {"O [a4]"}, "O [a4]"},
        {{"A [A4]", "B [Letter]", "C [A4]"}, "B [Letter]", {&PS::Show_A4}, {"B [Letter]"}, "B [Letter]"},
    };
    program_settings().Mode = QStringLiteral("CD\\VCD Jewel Case");
    for (const Case& c : cases) {
        std::vector<template_record> rows;
        for (const QString& name : c.names) rows.push_back(jewel_template(name));
        set_family(template_type::Jewel, rows);
        remembered_template_setting(template_type::Jewel) = c.remembered;
        ProgramSettings& s = program_settings();
        // All five flags go back on before each case, or a paper hidden by the case before would
        // stay hidden in this one.
        s.Show_A3 = s.Show_A4 = s.Show_A5 = s.Show_Legal = s.Show_Letter = true;
        for (auto flag : c.hidden) s.*flag = false;

        frm_print& w = load_print_window();
        EXPECT_EQ(entries(w.cmb_template), c.offered) << c.names.join('|').toStdString();
        // Position in the list is not position in the family. In the last case B [Letter] is the
        // second row of the family but the only entry offered, so the selection has to go by name.
        EXPECT_EQ(w.cmb_template->currentText(), c.selected) << c.names.join('|').toStdString();
        EXPECT_EQ(remembered_template_setting(template_type::Jewel), c.selected);
        ensure_print_window_unloaded();
        let_unloaded_windows_go();
    }
}

TEST_F(PrintWindow, FixedPaperCoverTypesTakeThePaperOfTheTemplate) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    std::vector<template_record> rows = named({"One", "Two", "Three"});
    // The three rows now have three different papers: One on A3, Two on 8 1/2 x 14 and Three on 11
    // x 17. The paper shown therefore identifies the template it came from.
    rows[2].Paper_Size = QStringLiteral("11 x 17");
    rows[0].Paper_Size = QStringLiteral("A3, 297 x 420 mm");
    set_family(template_type::DVD, rows);
    remembered_template_setting(template_type::DVD) = QStringLiteral("Gone");  // not in the family: the last row
    frm_print& w = load_print_window();
    EXPECT_EQ(w.cmb_template->currentText(), QStringLiteral("Three"));
    // The fallback is stored as well, so the unknown name is replaced by that of the row actually
    // selected.
    EXPECT_EQ(remembered_template_setting(template_type::DVD), QStringLiteral("Three"));
    EXPECT_EQ(w.cmb_papersize->currentText(), QStringLiteral("11 x 17"));
    EXPECT_FALSE(w.cmb_papersize->isEnabled());
    EXPECT_EQ(program_settings().paper_code, 17);

    // Another template moves the paper with it.
    choose(w.cmb_template, QStringLiteral("One"));
    EXPECT_EQ(w.cmb_papersize->currentText(), QStringLiteral("A3, 297 x 420 mm"));
    // Code 8 is the A3 of template One. Choosing a template also updates the paper in use, not
    // just the text in the disabled list.
    EXPECT_EQ(program_settings().paper_code, 8);
    EXPECT_EQ(remembered_template_setting(template_type::DVD), QStringLiteral("One"));
    EXPECT_FALSE(w.cmb_papersize->isEnabled());
}

TEST_F(PrintWindow, SplitCoversUseTheDvdTemplatesButKeepThePaperOpen) {
    program_settings().Mode = QStringLiteral("DVD Split Cover (Spline w/ Back)");
    // The template asks for 11 x 17 while the family's saved paper is 8 1/2 x 14. A split cover
    // must show the saved one, whereas a full cover would follow the template.
    set_family(template_type::DVD, named({"One"}, QStringLiteral("11 x 17")));
    remembered_template_setting(template_type::DVD) = QStringLiteral("One");
    remembered_paper_setting(template_type::DVD) = QStringLiteral("8 1/2 x 14");
    frm_print& w = load_print_window();
    EXPECT_EQ(w.cmb_template->currentText(), QStringLiteral("One"));
    EXPECT_EQ(w.cmb_papersize->currentText(), QStringLiteral("8 1/2 x 14"));
    EXPECT_TRUE(w.cmb_papersize->isEnabled());
}

// Every DVD case cover offers the DVD templates; only the full cover's paper follows the template.
TEST_F(PrintWindow, DvdCoversListTheDvdTemplatesTheTextCoverIncluded) {
    struct Case {
        const char* mode;
        bool paper_follows_template;
    };
    for (const Case& c : {Case{"DVD Full Cover", true}, Case{"DVD Split Cover (Spline w/ Front)", false},
                          Case{"DVD Split Cover (Spline w/ Back)", false}, Case{"DVD Text Cover", false}}) {
        SCOPED_TRACE(c.mode);
        program_settings().Mode = QLatin1String(c.mode);
        // Both templates are on 11 x 17 and the remembered paper is A4, so the paper list shows at
        // once which of the two the cover type goes by.
        std::vector<template_record> rows = {area_template(QStringLiteral("One"), QStringLiteral("11 x 17")),
                                             area_template(QStringLiteral("Two"), QStringLiteral("11 x 17"))};
        set_family(template_type::DVD, rows);
        remembered_template_setting(template_type::DVD) = QStringLiteral("Two");
        remembered_paper_setting(template_type::DVD) = QStringLiteral("A4, 210 x 297 mm");

        frm_print& w = load_print_window();
        EXPECT_EQ(entries(w.cmb_template), (QStringList{"One", "Two"}));
        EXPECT_EQ(w.cmb_template->currentText(), QStringLiteral("Two"));
        EXPECT_EQ(w.lbl_template->text(), QLatin1String(c.mode));
        EXPECT_EQ(w.cmb_papersize->currentText(),
                  c.paper_follows_template ? QStringLiteral("11 x 17") : QStringLiteral("A4, 210 x 297 mm"));
        EXPECT_EQ(w.cmb_papersize->isEnabled(), !c.paper_follows_template);
        EXPECT_EQ(remembered_template_setting(template_type::DVD), QStringLiteral("Two"));
        EXPECT_TRUE(messages().isEmpty());
        ensure_print_window_unloaded();
        let_unloaded_windows_go();
    }
}

TEST_F(PrintWindow, AnEmptyTemplateListStillFillsTheRestOfTheWindow) {
    struct Case {
        const char* mode;
        int dvd_templates;
        bool show_all;
    };
    // The list is empty for a different reason each time: the cover type has no templates to
    // offer, the family's count is zero, or its only template is tagged [Letter] while Letter is
    // hidden.
    for (const Case& c : {Case{"Mini-Disc Label", 1, true}, Case{"DVD Full Cover", 0, true},
                          Case{"DVD Full Cover", 1, false}}) {
        program_settings().Mode = QLatin1String(c.mode);
        set_family(template_type::DVD, named({"Alpha Single DVD Case [Letter]"}));
        // Set after set_family(), so the row stays in place and only the count says that there is
        // none.
        template_count(template_type::DVD) = int16_t(c.dvd_templates);
        remembered_template_setting(template_type::DVD) = QStringLiteral("Alpha Single DVD Case [Letter]");
        program_settings().Show_Letter = c.show_all;

        frm_print& w = load_print_window();
        EXPECT_EQ(w.cmb_template->count(), 0) << c.mode;
        EXPECT_EQ(w.lbl_template->text(), QLatin1String(c.mode));
        EXPECT_EQ(w.lst_printers->count(), 3) << c.mode;
        // The printer and quality lists are filled even though no template could be selected; an
        // empty family must not cut the loading short.
        EXPECT_EQ(selected_printers(w), QStringList{"Office"}) << c.mode;
        EXPECT_EQ(w.cmb_quality->currentText(), QStringLiteral("High Resolution")) << c.mode;
        EXPECT_TRUE(w.cmb_papersize->isEnabled()) << c.mode;  // no template to take the paper from
        EXPECT_TRUE(w.isVisible()) << c.mode;
        // The remembered choice survives a list that cannot show it.
        EXPECT_EQ(remembered_template_setting(template_type::DVD), QStringLiteral("Alpha Single DVD Case [Letter]"));
        EXPECT_TRUE(messages().isEmpty()) << c.mode;
        ensure_print_window_unloaded();
        let_unloaded_windows_go();
    }
}

TEST_F(PrintWindow, AnInlayTemplateNamedAfterTheCoverTypeChoosesItself) {
    program_settings().Mode = QStringLiteral("DVD Single Fold In-Lay");
    set_family(template_type::Inlay, named({"No Fold Inlay [Letter]", "DVD Single Fold In-Lay"}));
    // The remembered name is a valid row, yet it must lose to the row that bears the name of the
    // cover type. That choice is then stored in Inlay_Template as the new remembered one.
    remembered_template_setting(template_type::Inlay) = QStringLiteral("No Fold Inlay [Letter]");
    frm_print& w = load_print_window();
    EXPECT_EQ(w.cmb_template->currentText(), QStringLiteral("DVD Single Fold In-Lay"));
    EXPECT_EQ(program_settings().Inlay_Template, QStringLiteral("DVD Single Fold In-Lay"));
}

TEST_F(PrintWindow, PaperCodesWithoutATemplateShowTheirName) {
    program_settings().Mode = QStringLiteral("Mini-Disc Label");
    struct Case {
        int16_t code;
        const char* shown;
        int16_t after;
    };
    // Code 42 belongs to no listed paper, so the window falls back to 8 1/2 x 14 and stores its
    // code 5. The other codes come out as they went in.
    for (const Case& c : {Case{5, "8 1/2 x 14", 5}, Case{42, "8 1/2 x 14", 5}, Case{11, "A5, 148 x 210 mm", 11},
                          Case{17, "11 x 17", 17}, Case{1, "8 1/2 x 11", 1}}) {
        program_settings().paper_code = c.code;
        frm_print& w = load_print_window();
        EXPECT_EQ(w.cmb_papersize->currentText(), QLatin1String(c.shown)) << c.code;
        EXPECT_EQ(program_settings().paper_code, c.after) << c.code;
        ensure_print_window_unloaded();
        let_unloaded_windows_go();
    }
}

TEST_F(PrintWindow, APaperTooSmallForTheCoverTypeIsRaisedAndTheWindowShown) {
    struct Case {
        int paper_class;
        const char* paper;
        int16_t code;
    };
    // Each class has a smallest paper, and anything below it is raised to that one: 8 1/2 x 14
    // (code 5) for class 3, A4 (code 9) for class 2. Class 1 accepts 8 1/2 x 11 but raises A5 to
    // A4, and class 0 takes even A5. A larger paper is kept, as 11 x 17 is in class 3.
    for (const Case& c : {Case{3, "8 1/2 x 11", 5}, Case{3, "A4, 210 x 297 mm", 5}, Case{3, "A5, 148 x 210 mm", 5},
                          Case{2, "8 1/2 x 11", 9}, Case{2, "A5, 148 x 210 mm", 9}, Case{1, "A5, 148 x 210 mm", 9},
                          Case{1, "8 1/2 x 11", 1}, Case{0, "A5, 148 x 210 mm", 11}, Case{3, "11 x 17", 17}}) {
        cover_state().mode_paper_class = c.paper_class;
        program_settings().Save_Printer = true;
        remembered_paper_setting(template_type::VHS) = QLatin1String(c.paper);
        frm_print& w = load_print_window();
        // Worked out from the row itself: A4 is code 9, so class 3 expecting 5 counts as raised,
        // while 8 1/2 x 11 in class 1 is 1 on both sides and does not.
        const bool raised = c.code != paper_code_for_name(QLatin1String(c.paper));
        EXPECT_EQ(program_settings().paper_code, c.code) << c.paper_class << c.paper;
        EXPECT_EQ(w.cmb_papersize->currentText(), paper_name_for_code(c.code)) << c.paper_class << c.paper;
        // Raising the paper withdraws the saved set-up, because it no longer describes what would
        // be printed. The window then appears with Save enabled, so the user sees the new paper
        // before anything is printed.
        EXPECT_EQ(program_settings().Save_Printer, !raised) << c.paper_class << c.paper;
        EXPECT_EQ(w.isVisible(), raised) << c.paper_class << c.paper;
        EXPECT_EQ(w.cmd_save->isEnabled(), raised) << c.paper_class << c.paper;
        EXPECT_EQ(w.cmd_unsave->isEnabled(), !raised) << c.paper_class << c.paper;
        ensure_print_window_unloaded();
        let_unloaded_windows_go();
    }
}

TEST_F(PrintWindow, SelectionsMadeInCodeReactAsTheUsersDo) {
    frm_print& w = load_print_window();
    // Quality is kept as text: the two named resolutions as negative numbers, the others as their
    // dpi figure.
    const std::pair<const char*, const char*> qualities[] = {
        {"Medium Resolution", "-3"}, {"High Resolution", "-4"}, {"300dpi", "300"},
        {"600dpi", "600"},           {"1200dpi", "1200"},       {"2400dpi", "2400"},
    };
    for (const auto& [name, value] : qualities) {
        ASSERT_TRUE(w.select_quality(QLatin1String(name)));
        EXPECT_EQ(program_settings().Quality, QLatin1String(value));
    }
    EXPECT_FALSE(w.select_quality(QStringLiteral("Draft")));  // not listed: nothing changes
    EXPECT_EQ(w.cmb_quality->currentText(), QStringLiteral("2400dpi"));

    // The count is moved off 1 first; otherwise the reset caused by the next selection could not
    // be seen.
    w.txt_copies->setText(QStringLiteral("5"));
    ASSERT_TRUE(w.select_printer(QStringLiteral("Acrobat Distiller")));
    EXPECT_EQ(program_settings().Selected_Printer, QStringLiteral("Acrobat Distiller"));
    EXPECT_EQ(w.txt_copies->text(), QStringLiteral("1"));
    EXPECT_TRUE(w.txt_copies->isReadOnly());
    // The user's own click on another printer unlocks the copies again.
    w.lst_printers->setCurrentRow(0);
    EXPECT_EQ(program_settings().Selected_Printer, QStringLiteral("Office"));
    EXPECT_FALSE(w.txt_copies->isReadOnly());
    EXPECT_EQ(w.txt_copies->text(), QStringLiteral("1"));
    // A PDF file holds one copy: more would be counted as printed but never made.
    w.txt_copies->setText(QStringLiteral("3"));
    w.lst_printers->setCurrentRow(2);
    EXPECT_EQ(program_settings().Selected_Printer, QStringLiteral("Print to PDF"));
    EXPECT_EQ(w.txt_copies->text(), QStringLiteral("1"));
    EXPECT_TRUE(w.txt_copies->isReadOnly());

    ASSERT_TRUE(w.select_paper(QStringLiteral("11 x 17")));
    EXPECT_EQ(program_settings().paper_code, 17);
    choose(w.cmb_papersize, QStringLiteral("A5, 148 x 210 mm"));
    EXPECT_EQ(program_settings().paper_code, 11);
    // A name that is not listed returns false and leaves A5, code 11, in use.
    EXPECT_FALSE(w.select_paper(QStringLiteral("Tabloid")));
    EXPECT_EQ(program_settings().paper_code, 11);
}

TEST_F(PrintWindow, SelectingTheSamePrinterTwiceInCodeLeavesTheLastSelected) {
    // The selected printer, Office, matches rows 0 and 2. Each match is selected in turn, and
    // since the list allows one selection, the later row is the one left.
    recorder.names = {QStringLiteral("Office"), QStringLiteral("Lab"), QStringLiteral("Office")};
    frm_print& w = load_print_window();
    EXPECT_EQ(w.lst_printers->currentRow(), 2);
    EXPECT_EQ(selected_printers(w), QStringList{"Office"});
}

TEST_F(PrintWindow, TheCopiesBoxTakesOneToOneHundred) {
    frm_print& w = load_print_window();
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The text is judged by its value and kept as typed if it passes: 1e2 counts as 100, and 100.5
    // is let through although 101 is not. 0.9 is below one copy and is refused, as are empty text
    // and words.
    for (const Case& c : {Case{"0", "1"}, Case{"-3", "1"}, Case{"101", "1"}, Case{"abc", "1"}, Case{"", "1"},
                          Case{"100.5", "100.5"}, Case{"100", "100"}, Case{"1", "1"}, Case{"2.5", "2.5"},
                          Case{"0.9", "1"}, Case{"1e2", "1e2"}, Case{"99999999999999999999", "1"}}) {
        // Every case starts from a valid 7, which shows that refused text is replaced by 1 and not
        // by the previous count.
        w.txt_copies->setText(QStringLiteral("7"));
        w.txt_copies->setText(QLatin1String(c.typed));
        EXPECT_EQ(w.txt_copies->text(), QLatin1String(c.kept)) << c.typed;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintWindow, SaveKeepsTheSetUpAndUnsaveDropsIt) {
    {
        frm_print& w = load_print_window();
        w.txt_copies->setText(QStringLiteral("3"));
        w.cmd_save->click();
        EXPECT_TRUE(program_settings().Save_Printer);
        EXPECT_FALSE(w.cmd_save->isEnabled());
        EXPECT_TRUE(w.cmd_unsave->isEnabled());
        // Save stores the copies and the family's paper at once, without waiting for Print.
        EXPECT_EQ(program_settings().Print_Copies, 3);
        EXPECT_EQ(remembered_paper_setting(template_type::VHS), QStringLiteral("A4, 210 x 297 mm"));
        w.cmd_print->click();
        EXPECT_TRUE(program_settings().Save_Printer);
        // Printing also unloads the window, so the reference is dead after the next
        // let_unloaded_windows_go(). The braces keep it from being used there.
        EXPECT_EQ(pages_sent(), 1);
        EXPECT_EQ(testing_support::read_all(printed_history_path()), QByteArray("Star Wars"));
    }
    let_unloaded_windows_go();
    {
        frm_print& w = load_print_window();
        EXPECT_FALSE(w.cmd_save->isEnabled());  // opens in the saved state
        w.cmd_unsave->click();
        EXPECT_FALSE(program_settings().Save_Printer);
        EXPECT_TRUE(w.cmd_save->isEnabled());
        EXPECT_FALSE(w.cmd_unsave->isEnabled());
        // Save and Unsave in a row show that the last click decides. Printing afterwards still
        // works, and leaves the set-up unsaved.
        w.cmd_save->click();
        w.cmd_unsave->click();
        w.cmd_print->click();
        EXPECT_FALSE(program_settings().Save_Printer);
        EXPECT_EQ(pages_sent(), 1);
    }
}

TEST_F(PrintWindow, PrintingFromItsOwnButtonUnloadsTheWindowSafely) {
    show_print_window();
    // A QPointer becomes null when its object is deleted, so the test can tell an unloaded window
    // from one that no longer exists.
    QPointer<frm_print> w = print_window();
    ASSERT_TRUE(w);
    w->cmd_print->click();  // the dispatcher unloads the window while this click runs
    ASSERT_TRUE(w);         // still there until the event loop lets it go
    // Unloading and deletion are separate steps: by now the window is hidden, marked as unloaded
    // and gone from print_window(), yet its memory is still valid for the click handler that is
    // returning.
    EXPECT_TRUE(w->is_unloaded());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(print_window(), nullptr);
    EXPECT_EQ(host.active_dialog, QString());
    EXPECT_EQ(pages_sent(), 1);
    let_unloaded_windows_go();
    EXPECT_FALSE(w);
    // Referencing the window again loads a fresh one.
    EXPECT_FALSE(load_print_window().is_unloaded());
}

TEST_F(PrintWindow, ACopyCountTheSetUpRefusesKeepsTheWindowOpen) {
    frm_print& w = load_print_window();
    QPointer<frm_print> guard(&w);
    w.txt_copies->blockSignals(true);  // a text the copies check would have replaced
    w.txt_copies->setText(QStringLiteral("lots"));
    // Signals go back on before the click, so that the buttons and the copies box work normally
    // again and only the bad text remains.
    w.txt_copies->blockSignals(false);
    // The refusal message comes up during the click below, so its answer has to be waiting
    // already.
    dialogs.script.answer_message(platform::Answer::ok);
    w.cmd_print->click();
    EXPECT_TRUE(recorder.pages.empty());
    EXPECT_EQ(messages().size(), 1);
    // The reference is used further down, so the test has to stop here if the window was deleted
    // after all.
    ASSERT_TRUE(guard);
    EXPECT_FALSE(w.is_unloaded());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(print_window(), &w);
}

TEST_F(PrintWindow, CancelStoresNothingAndUnloads) {
    frm_print& w = load_print_window();
    w.txt_copies->setText(QStringLiteral("9"));
    w.cmd_cancel->click();
    // The 9 in the copies box never reaches the settings, because Cancel leaves without storing.
    EXPECT_EQ(program_settings().Print_Copies, 1);
    EXPECT_FALSE(program_settings().Save_Printer);
    EXPECT_TRUE(recorder.pages.empty());
    EXPECT_EQ(print_window(), nullptr);
    EXPECT_EQ(host.active_dialog, QString());
}

TEST_F(PrintWindow, ThePrinterSetupUseStoresWithoutPrinting) {
    // The same window serves as printer set-up, with its own title and button caption. In this use
    // its Print button stores the choices, and then only if Save was clicked first.
    printer_setup_menu_command();
    frm_print* w = print_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), t(3010));
    EXPECT_EQ(w->cmd_print->text(), t(3011));
    EXPECT_TRUE(w->isVisible());
    // Print without Save stores nothing and prints nothing.
    w->txt_copies->setText(QStringLiteral("4"));
    w->cmd_print->click();
    EXPECT_EQ(program_settings().Print_Copies, 1);
    EXPECT_FALSE(program_settings().Save_Printer);
    // The window has been unloaded but not yet let go, so it may still be read. Its button caption
    // must be back to the printing one when the set-up use ends.
    EXPECT_EQ(w->cmd_print->text(), t(3008));
    EXPECT_EQ(print_window(), nullptr);
    let_unloaded_windows_go();

    // Print after Save stores the choices as they are then.
    printer_setup_menu_command();
    w = print_window();
    ASSERT_NE(w, nullptr);
    w->cmd_save->click();
    // Typed after Save, so a stored 6 shows that the copies are read again when Print is clicked,
    // not kept from the earlier Save.
    w->txt_copies->setText(QStringLiteral("6"));
    w->cmd_print->click();
    EXPECT_EQ(program_settings().Print_Copies, 6);
    EXPECT_TRUE(program_settings().Save_Printer);
    EXPECT_EQ(w->cmd_print->text(), t(3008));
    EXPECT_TRUE(recorder.pages.empty());
    // No statistics may be counted either, because nothing was printed.
    EXPECT_TRUE(host.stats.empty());
}

TEST_F(PrintWindow, ThePrintMenuOpensTheWindowUnlessASetUpIsSaved) {
    print_menu_command();
    frm_print* w = print_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), t(3001));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(host.print_window_shown, 1);
    EXPECT_TRUE(recorder.pages.empty());
    w->cmd_save->click();
    // Cancel closes the window but does not undo the Save before it, so the menu finds a saved
    // set-up next time.
    w->cmd_cancel->click();
    let_unloaded_windows_go();

    // With the set-up saved, the menu prints at once and the window goes.
    layout_state().preview_mode = true;
    print_menu_command();
    EXPECT_FALSE(layout_state().preview_mode);
    // The count is still 1 from the first opening, so the second command printed without showing
    // the window.
    EXPECT_EQ(host.print_window_shown, 1);
    EXPECT_EQ(pages_sent(), 1);
    EXPECT_EQ(print_window(), nullptr);
}

TEST_F(PrintWindow, PrintsADvdFullCoverToPdf) {
    // Passing null makes the window use real printers instead of the recorder, so a real file is
    // written. The last line of the test puts the recorder back.
    set_printers(nullptr);  // the system's printers, "Print to PDF" among them
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    set_family(template_type::DVD, named({"Alpha [Legal]"}));
    remembered_template_setting(template_type::DVD) = QStringLiteral("Alpha [Legal]");
    // 430 x 290 pixels is 40 per inch of a 10.75 x 7.25 inch cover, so the picture has the cover's
    // proportions.
    cover_state().pictures.img_full = solid_picture(Qt::red, 430, 290);
    frm_print& w = load_print_window();
    ASSERT_TRUE(w.select_printer(QStringLiteral("Print to PDF")));
    w.cmd_print->click();
    // The file takes its name from the title being printed, the same one that goes into the
    // history.
    const QString pdf = pdf_folder() + QStringLiteral("/Star Wars.pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    // A PDF file begins with these four characters, so an empty or unfinished file would fail
    // here.
    EXPECT_TRUE(testing_support::read_all(pdf).startsWith("%PDF"));
    EXPECT_EQ(testing_support::read_all(printed_history_path()), QByteArray("Star Wars"));
    EXPECT_EQ(program_settings().Selected_Printer, QStringLiteral("Print to PDF"));
    // Code 5 is the 8 1/2 x 14 that named() gives its rows by default; a full cover takes its
    // paper from the template.
    EXPECT_EQ(program_settings().paper_code, 5);
    EXPECT_EQ(print_window(), nullptr);
    set_printers(&recorder);
}

TEST_F(PrintWindow, ALetterPaperForADvdFullCoverWarnsWhileTheWindowFillsAndTheWindowWaitsForIt) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    // With this flag false the warning about 8 1/2 x 11 paper may appear.
    program_settings().No_8x11_Nag = false;
    set_family(template_type::DVD, named({"Alpha [Letter]"}, QStringLiteral("8 1/2 x 11")));
    remembered_template_setting(template_type::DVD) = QStringLiteral("Alpha [Letter]");
    show_print_window();
    frm_print* w = print_window();
    ASSERT_NE(w, nullptr);
    frm_nag* nag = paper_warning_window();
    ASSERT_NE(nag, nullptr);
    EXPECT_TRUE(nag->isVisible());
    // The warning does not alter the choice: 8 1/2 x 11 stays selected behind it.
    EXPECT_EQ(program_settings().paper_code, 1);
    EXPECT_EQ(w->cmb_papersize->currentText(), QStringLiteral("8 1/2 x 11"));
    // The print window waits behind the warning and comes when it goes.
    EXPECT_FALSE(w->isVisible());
    nag->OKButton->click();
    // It has to be the window loaded before the warning, not a new one, so that what was filled in
    // is kept.
    EXPECT_EQ(print_window(), w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(PrintWindow, APrintWindowThatStaysHiddenIsNotBroughtBackByTheWarning) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    program_settings().No_8x11_Nag = false;
    program_settings().Save_Printer = true;
    set_family(template_type::DVD, named({"Alpha [Letter]"}, QStringLiteral("8 1/2 x 11")));
    remembered_template_setting(template_type::DVD) = QStringLiteral("Alpha [Letter]");
    // The saved paper, the template's paper and the code in use all say 8 1/2 x 11, so only the
    // warning is at work here and no other paper change can show the window.
    remembered_paper_setting(template_type::DVD) = QStringLiteral("8 1/2 x 11");
    program_settings().paper_code = 1;
    // A saved set-up fills the window without showing it (the Print menu then prints at once).
    frm_print& w = load_print_window();
    EXPECT_FALSE(w.isVisible());
    ASSERT_NE(paper_warning_window(), nullptr);
    // Dismissing the warning brings back a print window that was waiting for it. This one was
    // hidden because of the saved set-up, so it has to stay hidden.
    paper_warning_window()->CancelButton->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(host.print_window_shown, 0);
}

}  // namespace

namespace {

// A template name longer than the list is wide is whole in the open list and in the tooltip.
TEST_F(PrintWindow, LongTemplateNamesAreShownWhole) {
    const QString long_name = QStringLiteral("SureThing DVD Case Insert with a very long name [Legal]");
    set_family(template_type::VHS, named({QStringLiteral("VHS One"), long_name}));
    remembered_template_setting(template_type::VHS) = long_name;
    program_settings().Mode = QStringLiteral("VHS Full Cover");
    frm_print& w = load_print_window();
    ASSERT_EQ(w.cmb_template->currentText(), long_name);
    // The width of the full name in the list's own font, in pixels. The closed box must be
    // narrower than this, or the checks on shortening below would prove nothing.
    const int needed = w.cmb_template->fontMetrics().horizontalAdvance(long_name);
    EXPECT_GT(needed, w.cmb_template->width()) << "the fixture must show the fault";
    // The open list is a separate view and can be wider than the box, so its minimum width has to
    // cover the whole name.
    EXPECT_GE(w.cmb_template->view()->minimumWidth(), needed);
    EXPECT_EQ(w.cmb_template->toolTip(), long_name);
    // The closed box cuts it in the middle: the paper at its end still shows.
    const auto* box = dynamic_cast<platform::MiddleElidedComboBox*>(w.cmb_template);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->shown_text().startsWith(QStringLiteral("Sure"))) << box->shown_text().toStdString();
    EXPECT_TRUE(box->shown_text().endsWith(QStringLiteral("[Legal]"))) << box->shown_text().toStdString();
    // U+2026 is the single ellipsis character that stands for the part left out.
    EXPECT_TRUE(box->shown_text().contains(QChar(0x2026)));
    choose(w.cmb_template, QStringLiteral("VHS One"));
    // The tooltip has to follow each new choice; one set only at loading would still show the long
    // name.
    EXPECT_EQ(w.cmb_template->toolTip(), QStringLiteral("VHS One"));
}

}  // namespace
