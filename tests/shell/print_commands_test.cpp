/*
 * The print commands are driven through the main window's own menu actions and buttons, and the
 * tests then check the print, preview and history windows, the settings and the PDF files that
 * result. The fixture prepares settings and templates first, then builds the window, installs its
 * services and connects the commands. Answers to dialogs are queued in `dialogs.script` before the
 * action that asks. Open windows are fetched through `print_window()`, `preview_window()` and
 * `history_window()`; after one is closed, `let_unloaded_windows_go()` comes before the next
 * command or a check that it is gone.
 */
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs_scripted.h"
#include "print/frm_list.h"
#include "print/frm_preview.h"
#include "print/frm_print.h"
#include "print/mod_cover_queue.h"
#include "print/mod_loadsave.h"
#include "print/mod_print.h"
#include "print/mod_print_layout.h"
#include "print/mod_printer_setup.h"
#include "print/mod_templates.h"
#include "print/printer_collection.h"
#include "shell/frm_main.h"
#include "shell/print_commands.h"
#include "support/print_world.h"
#include "support/screenshot.h"
#include "support/test_env.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using namespace tarvex;
using platform::ImageSlot;

namespace {

using print_testing::let_unloaded_windows_go;
using print_testing::t;

// The main window with its print commands, on fresh places and settings.
class PrintCommands : public print_testing::PrintWorldTest {
protected:
    // The base world comes first, because the settings and `places` used below belong to it.
    // Settings and templates are in place before the window is built.
    void SetUp() override {
        PrintWorldTest::SetUp();

        ProgramSettings& s = program_settings();
        s.Mode = QStringLiteral("DVD Full Cover");
        s.Case_Type = QStringLiteral("1 or 2 Disc Case");
        s.Show_A3 = s.Show_A4 = s.Show_A5 = s.Show_Legal = s.Show_Letter = true;
        s.paper_code = 5;
        s.Covers_Path = places.program_dir() + QStringLiteral("/Covers/");
        s.CutLines = true;
        // Must follow the setting of `Mode`. The jewel case tests change `Mode` and so call it
        // again.
        apply_cover_type_classes();
        print_testing::use_template(template_type::DVD, print_testing::area_template(QStringLiteral("Alpha [Legal]")));
        print_testing::use_template(template_type::Jewel, print_testing::jewel_template(QStringLiteral("Case")));

        window = std::make_unique<frm_main>();
        main_window_installed = std::make_unique<MainWindowServicesScope>(*window);
        connect_print_commands(*window);
        install_online(online);
    }
    // Takes things down in the reverse order of `SetUp`: the print windows, then the services
    // scope, which was given a reference to the main window, then that window, and the base world
    // last.
    void TearDown() override {
        close_print_windows();
        main_window_installed.reset();
        window.reset();
        PrintWorldTest::TearDown();
    }

    // Writes a plain picture of 86 by 58 pixels into the program folder and returns its full path.
    // The file name matters to the callers, since it becomes the cover title. A second call with
    // the same name replaces the file.
    QString picture_file(const QString& name, QColor colour) {
        QImage image(86, 58, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = places.program_dir() + QStringLiteral("/") + name;
        image.save(path, "JPG");
        return path;
    }
    // The answer is queued before the trigger because the open dialog is asked for while
    // `trigger()` runs. Each call opens one picture.
    void open(const QString& path) {
        dialogs.script.answer_open({path});
        window->mnu_open->trigger();
    }
    static void keep_screenshot(QWidget* w, const QString& name) { testing_support::keep_screenshot(w, name); }

    std::unique_ptr<frm_main> window;
    // Declared after `window`, so that even without `TearDown` it would be destroyed before the
    // window it refers to.
    std::unique_ptr<MainWindowServicesScope> main_window_installed;
    print_testing::MemoryPrintHost online;
};

TEST_F(PrintCommands, OpenPreviewChooseAPrinterPrintToPdfAndReadTheHistory) {
    open(picture_file(QStringLiteral("Star_Wars.jpg"), Qt::red));
    EXPECT_FALSE(window->img_full->picture().isNull());
    EXPECT_TRUE(window->pic_full->isVisibleTo(window.get()));
    EXPECT_EQ(cover_state().cover_title, QStringLiteral("Star_Wars.jpg"));

    window->mnu_preview->trigger();
    frm_preview* preview = preview_window();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(layout_state().preview_mode);
    EXPECT_EQ(preview->cmb_papersize->count(), 5);  // a 1 or 2 disc case needs letter or larger
    EXPECT_EQ(preview->cmb_papersize->currentText(), QStringLiteral("8 1/2 x 14"));
    const auto& placed = preview->pic_paper->page().slot(ImageSlot::img_full);
    ASSERT_TRUE(placed.has_value());
    // The picture is centred on a legal sheet lying on its side: 920 + 5160 + 920 = 7000 across
    // and 385 + 3480 + 385 = 4250 down. It keeps its shape, since 5160 / 86 and 3480 / 58 are both
    // 60.
    EXPECT_EQ(placed->rect, QRectF(920, 385, 5160, 3480));

    // Triggered while the preview is still open, so this also checks that the print command ends
    // preview mode.
    window->mnu_print->trigger();
    frm_print* print = print_window();
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(layout_state().preview_mode);
    EXPECT_TRUE(print->isVisible());
    EXPECT_EQ(print->windowTitle(), t(3001));
    EXPECT_EQ(print->cmb_template->currentText(), QStringLiteral("Alpha [Legal]"));
    // The paper box is closed for this cover, unlike the VHS cover in a later test, where the user
    // may choose.
    EXPECT_FALSE(print->cmb_papersize->isEnabled());
    ASSERT_TRUE(print->select_printer(QStringLiteral("Print to PDF")));
    ASSERT_TRUE(print->select_quality(QStringLiteral("300dpi")));
    print->txt_copies->setText(QStringLiteral("2"));
    print->cmd_print->click();
    let_unloaded_windows_go();
    EXPECT_EQ(print_window(), nullptr);
    // The choices made in the window are kept in the settings. The quality loses its unit on the
    // way: "300dpi" is stored as "300".
    EXPECT_EQ(program_settings().Print_Copies, 2);
    EXPECT_EQ(program_settings().Quality, QStringLiteral("300"));

    const QStringList pdfs = QDir(pdf_folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // Two copies were asked for, yet a single file is expected.
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(testing_support::read_all(pdf_folder() + QStringLiteral("/") + pdfs.first()).startsWith("%PDF"));
    EXPECT_TRUE(window->lbl_status->text().startsWith(t(1108))) << window->lbl_status->text().toStdString();

    // Two titles are added behind what the print wrote itself. Each begins with its own line
    // break, so the three lines expected below, with no blank one between them, also show that the
    // print left one entry for its two copies.
    places.write(QStringLiteral("program/printed.txt"),
                 testing_support::read_all(printed_history_path()) + "\r\nAlien\r\nHeat");
    window->mnu_history->trigger();
    frm_list* history = history_window();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->txt_readme->toPlainText(), QStringLiteral("Star_Wars.jpg\nAlien\nHeat"));
    EXPECT_EQ(main_window_state().active_dialog, QStringLiteral("History"));
}

// The size of the first page of a PDF as pdfinfo gives it ("612 x 1008 pts"), or empty.
QString pdf_page_size(const QString& pdf) {
    // Needs the `pdfinfo` tool on the path. If it cannot be started, takes longer than a minute or
    // reports an error, the result is empty, and the caller's check on the size then fails instead
    // of being skipped.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    // The label "Page size:" is 10 characters long, so `mid(10)` leaves the padding and the size,
    // and `trimmed()` drops the padding.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page size:"))) return line.mid(10).trimmed();
    return {};
}

TEST_F(PrintCommands, OpenOffersEveryOpenableTypeWithJpgFirstShown) {
    dialogs.script.answer_open({});  // the user looks, then cancels
    window->mnu_open->trigger();
    ASSERT_EQ(dialogs.script.questions().size(), 1u);
    const platform::DialogQuestion& asked = dialogs.script.questions().front();
    // The filter is one string in which descriptions and patterns take turns, split by bars. Pair
    // n, counted from 0, therefore sits at 2n and 2n + 1: the fourth pair is at 6 and 7, the last
    // at 52 and 53.
    const QStringList parts = asked.text.split(u'|');
    ASSERT_EQ(parts.size(), 54);  // 27 description and pattern pairs
    EXPECT_EQ(parts.mid(0, 2), (QStringList{u"Bitmaps (*.bmp)"_qs, u"*.bmp"_qs}));
    EXPECT_EQ(parts.mid(6, 2), (QStringList{u"Covers Needed(*.qcn)"_qs, u"*.qcn"_qs}));
    EXPECT_EQ(parts.mid(52, 2), (QStringList{u"Windows Metafiles (*.wmf)"_qs, u"*.wmf"_qs}));
    EXPECT_EQ(asked.filter_index, 9);
    // The filter index counts from 1 while the list counts from 0: index 9 gives 2 x 8 + 1 = 17,
    // the pattern of the ninth pair.
    EXPECT_EQ(parts[2 * (asked.filter_index - 1) + 1], u"*.jpg"_qs);
    EXPECT_TRUE(asked.default_text.isEmpty());
    EXPECT_TRUE(window->img_full->picture().isNull());  // cancelled: nothing opened
}

TEST_F(PrintCommands, TheTemplateAndPaperTheUserChoosesAreWhatPrints) {
    ProgramSettings& s = program_settings();
    s.Mode = QStringLiteral("VHS Full Cover");
    // Two templates are needed so that there is something to choose. The remembered template and
    // paper below are deliberately not the ones chosen later; otherwise the checks at the end
    // would pass even if the choices were ignored.
    print_testing::set_family(template_type::VHS, {print_testing::area_template(QStringLiteral("VHS One")),
                                                   print_testing::area_template(QStringLiteral("VHS Two"))});
    remembered_template_setting(template_type::VHS) = QStringLiteral("VHS One");
    remembered_paper_setting(template_type::VHS) = QStringLiteral("8 1/2 x 14");
    open(picture_file(QStringLiteral("Heat.jpg"), Qt::red));

    window->mnu_print->trigger();
    frm_print* print = print_window();
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->cmb_papersize->isEnabled());  // a VHS cover's paper is the user's to choose
    // The user's own choices, through the controls' signals.
    const auto choose = [](QComboBox* combo, const char* entry) {
        // An entry that is not in the list gives index -1, which the assertion reports by name
        // before any signal is sent.
        combo->setCurrentIndex(combo->findText(QLatin1String(entry)));
        ASSERT_GE(combo->currentIndex(), 0) << entry;
        // Qt sends `activated` only for a choice made by the user, not for `setCurrentIndex`, so
        // it is sent by hand to reach what the window does on a real choice.
        emit combo->activated(combo->currentIndex());
    };
    choose(print->cmb_template, "VHS Two");
    choose(print->cmb_papersize, "A4, 210 x 297 mm");
    choose(print->cmb_quality, "600dpi");
    // The printer is picked in the list itself, not through `select_printer`, to go the way a user
    // goes. The match is exact, so an entry that merely contains these words does not count.
    const QList<QListWidgetItem*> pdf_entry = print->lst_printers->findItems(QStringLiteral("Print to PDF"), Qt::MatchExactly);
    ASSERT_EQ(pdf_entry.size(), 1);
    print->lst_printers->setCurrentItem(pdf_entry.first());
    print->txt_copies->setText(QStringLiteral("1"));
    print->cmd_print->click();
    let_unloaded_windows_go();

    EXPECT_EQ(print_window(), nullptr);
    EXPECT_EQ(remembered_template_setting(template_type::VHS), QStringLiteral("VHS Two"));
    EXPECT_EQ(remembered_paper_setting(template_type::VHS), QStringLiteral("A4, 210 x 297 mm"));
    // The paper code has to follow the paper chosen by name; it was 5 in `SetUp`.
    EXPECT_EQ(s.paper_code, 9);
    EXPECT_EQ(s.Quality, QStringLiteral("600"));
    EXPECT_EQ(s.Selected_Printer, QStringLiteral("Print to PDF"));
    const QStringList pdfs = QDir(pdf_folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    // The settings alone would not prove what was printed, so the size is read from the file. For
    // known sizes `pdfinfo` puts the name behind the numbers, as in "(A4)".
    const QString size = pdf_page_size(pdf_folder() + QStringLiteral("/") + pdfs.first());
    EXPECT_TRUE(size.contains(QLatin1String("(A4)"))) << size.toStdString();
}

TEST_F(PrintCommands, AJewelCaseTakesTwoPicturesIntoItsPreview) {
    program_settings().Mode = QStringLiteral("CD\\VCD Jewel Case");
    apply_cover_type_classes();
    open(picture_file(QStringLiteral("front.jpg"), Qt::green));
    // The second picture goes to the side still free instead of replacing the first. The checks
    // ask that both sides are filled and the full slot is empty, not which picture went where.
    open(picture_file(QStringLiteral("back.jpg"), Qt::blue));
    EXPECT_FALSE(window->img_left->picture().isNull());
    EXPECT_FALSE(window->img_right->picture().isNull());
    EXPECT_TRUE(window->img_full->picture().isNull());

    window->mnu_preview->trigger();
    frm_preview* preview = preview_window();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->cmb_papersize->isEnabled());
    EXPECT_EQ(preview->windowTitle(), t(2901) + QStringLiteral("  Template:  Case"));
    // A letter sheet standing upright at 500 units to the inch: 8.5 x 500 = 4250 and 11 x 500 =
    // 5500.
    EXPECT_EQ(preview->pic_paper->page().ScaleWidth(), 4250);
    EXPECT_EQ(preview->pic_paper->page().ScaleHeight(), 5500);
    EXPECT_TRUE(preview->pic_paper->page().slot(ImageSlot::img_left).has_value());
    EXPECT_TRUE(preview->pic_paper->page().slot(ImageSlot::img_right).has_value());
}

TEST_F(PrintCommands, ThePrintButtonAndPrinterSetupGoThroughThePrintWindow) {
    open(picture_file(QStringLiteral("cover.jpg"), Qt::red));
    // Printer set-up uses the same window as printing, with another title and another caption on
    // its Print button.
    window->mnu_printerconf->trigger();
    frm_print* print = print_window();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->windowTitle(), t(3010));
    EXPECT_EQ(print->cmd_print->text(), t(3011));
    ASSERT_TRUE(print->select_printer(QStringLiteral("Print to PDF")));
    print->cmd_save->click();
    // In set-up this button closes the window and keeps the choices. The PDF folder must not even
    // exist afterwards, which also makes the single file counted at the end the work of the main
    // window's button alone.
    print->cmd_print->click();
    let_unloaded_windows_go();
    EXPECT_TRUE(program_settings().Save_Printer);
    EXPECT_FALSE(QDir(pdf_folder()).exists());  // nothing printed

    // With the set-up saved the Print button prints straight away.
    layout_state().preview_mode = true;
    window->cmd_print->click();
    EXPECT_FALSE(layout_state().preview_mode);
    EXPECT_EQ(QDir(pdf_folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
    EXPECT_EQ(print_window(), nullptr);
}

TEST_F(PrintCommands, ACaseLogicInsertHasNoPreview) {
    program_settings().Case_Type = QStringLiteral("Case Logic Insert");
    // The message comes up inside the trigger, so its answer has to be waiting. Exactly one
    // question and no preview window show that the command stopped at the message.
    dialogs.script.answer_message(platform::Answer::ok);
    window->mnu_preview->trigger();
    EXPECT_EQ(preview_window(), nullptr);
    ASSERT_EQ(dialogs.script.questions().size(), 1u);
    EXPECT_EQ(dialogs.script.questions().front().text, QStringLiteral("Preview Not Available"));
}

// The windows with the texts the program ships. With TARVEX_SCREENSHOT_DIR set
// (run under xvfb-run), pictures of them are kept for a look.
TEST_F(PrintCommands, TheWindowsShowTheShippedEnglishTexts) {
    // `QFile::copy` does not overwrite, so a `language.dat` already in the program folder has to
    // go first or the copy would fail.
    QFile::remove(places.program_dir() + QStringLiteral("/language.dat"));
    ASSERT_TRUE(QFile::copy(testing_support::source_dir() + QStringLiteral("/data/language.dat"),
                            places.program_dir() + QStringLiteral("/language.dat")));
    program_settings().No_8x11_Nag = true;
    open(picture_file(QStringLiteral("Star_Wars_full.jpg"), QColor(200, 30, 30)));

    window->mnu_print->trigger();
    frm_print* print = print_window();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->windowTitle(), QStringLiteral("Select Printer and then Print"));
    EXPECT_EQ(print->lbl_destination->text(), QStringLiteral("Printer"));
    EXPECT_EQ(print->lbl_papersize->text(), QStringLiteral("Paper Size"));
    EXPECT_EQ(print->lbl_quality->text(), QStringLiteral("Print Quality"));
    EXPECT_EQ(print->lbl_copies->text(), QStringLiteral("Copies"));
    EXPECT_EQ(print->cmd_unsave->text(), QStringLiteral("Unsave"));
    EXPECT_EQ(print->cmd_save->text(), QStringLiteral("Save"));
    EXPECT_EQ(print->cmd_cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(print->cmd_print->text(), QStringLiteral("Print"));
    keep_screenshot(print, QStringLiteral("print_window"));
    // Cancelled, so nothing has been printed when the history is opened further down; the text for
    // an empty history depends on that.
    print->cmd_cancel->click();
    let_unloaded_windows_go();

    window->mnu_preview->trigger();
    frm_preview* preview = preview_window();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Print Preview  Template:  Alpha [Legal]"));
    EXPECT_EQ(preview->lbl_paper_size->text(), QStringLiteral("Paper Size:"));
    EXPECT_EQ(preview->cmd_close->text(), QStringLiteral("Close"));
    keep_screenshot(preview, QStringLiteral("preview_dvd_full_cover"));
    preview->cmd_close->click();
    let_unloaded_windows_go();

    program_settings().Mode = QStringLiteral("CD\\VCD Jewel Case");
    apply_cover_type_classes();
    open(picture_file(QStringLiteral("front.jpg"), QColor(30, 160, 60)));
    open(picture_file(QStringLiteral("back.jpg"), QColor(40, 60, 200)));
    window->mnu_preview->trigger();
    // Fetched again because the earlier preview was closed and let go; the old pointer must not be
    // used.
    preview = preview_window();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Print Preview  Template:  Case"));
    keep_screenshot(preview, QStringLiteral("preview_jewel_case"));

    window->mnu_history->trigger();
    frm_list* history = history_window();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Print History"));
    EXPECT_EQ(history->cmd_clear->text(), QStringLiteral("Clear"));
    EXPECT_EQ(history->cmd_close->text(), QStringLiteral("Close"));
    EXPECT_EQ(history->txt_readme->toPlainText(), QStringLiteral("No covers have been printed yet."));
    places.write(QStringLiteral("program/printed.txt"), "Star Wars\r\nAlien\r\nThe Matrix\r\nHeat");
    // The history window is still open here. The pointer from before is used again for the
    // picture, so the command has to leave that window in place and not open a new one.
    window->mnu_history->trigger();
    keep_screenshot(history, QStringLiteral("history_window"));
}

// Button captions that do not fit are cut off on screen; the windows' buttons
// have fixed widths, so every shipped language must fit them.
TEST_F(PrintCommands, EveryButtonCaptionFitsItsButtonInEachShippedLanguage) {
    QFile::remove(places.program_dir() + QStringLiteral("/language.dat"));
    ASSERT_TRUE(QFile::copy(testing_support::source_dir() + QStringLiteral("/data/language.dat"),
                            places.program_dir() + QStringLiteral("/language.dat")));
    program_settings().No_8x11_Nag = true;
    open(picture_file(QStringLiteral("cover.jpg"), Qt::red));
    const auto expect_captions_fit = [](QWidget* w) {
        // Finds buttons at any depth and hidden ones too, so captions that show only in some
        // states are measured as well.
        for (const QPushButton* b : w->findChildren<QPushButton*>()) {
            // The ampersand marks the shortcut letter and takes no room of its own, so "&Print" is
            // measured as "Print". The 8 pixels added leave some space around the text.
            const int needed = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 8;
            EXPECT_LE(needed, b->width()) << w->objectName().toStdString() << ": \"" << b->text().toStdString() << "\"";
        }
    };
    // Each command with the window it opens; printer set-up shows "save and close" on the Print button.
    const std::vector<std::pair<QAction*, std::function<QWidget*()>>> commands = {
        {window->mnu_print, [] { return print_window(); }},
        {window->mnu_printerconf, [] { return print_window(); }},
        {window->mnu_preview, [] { return preview_window(); }},
        {window->mnu_history, [] { return history_window(); }},
    };
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        language_state().current_language = QLatin1String(language);
        // The window already exists, so setting the language is not enough; its captions have to
        // be loaded again.
        window->load_form_language();
        expect_captions_fit(window.get());
        // Every caption the Print button takes in turn.
        for (PrintButtonState state : {PrintButtonState::print_all, PrintButtonState::upload_all,
                                       PrintButtonState::reset, PrintButtonState::print_cover}) {
            // `print_cover` comes last on purpose: it leaves the button in the state that the
            // click at the end of the round relies on.
            main_window().set_print_button(state);
            expect_captions_fit(window.get());
        }
        window->show();
        keep_screenshot(window.get(), QStringLiteral("main_window_%1").arg(QLatin1String(language)));
        for (const auto& [command, shown] : commands) {
            command->trigger();
            // The window is asked for after the trigger, as it does not exist before. The first
            // two commands both open the print window, so each one is closed and let go before the
            // next command; otherwise the window left by the first could be taken for that of the
            // second.
            ASSERT_NE(shown(), nullptr) << command->objectName().toStdString();
            expect_captions_fit(shown());
            close_print_windows();
            let_unloaded_windows_go();
        }
        // The Print button opens the print window with the print command's caption.
        window->cmd_print->click();
        ASSERT_NE(print_window(), nullptr);
        // `string_view` compares the letters of the name, where two plain `const char*` would
        // compare addresses. The German title has an umlaut and so is read as UTF-8.
        EXPECT_EQ(print_window()->windowTitle(), QString::fromUtf8(std::string_view(language) == "English"
                                                                      ? "Select Printer and then Print"
                                                                      : "Drucker wählen und drucken"));
        close_print_windows();
        let_unloaded_windows_go();
    }
}

}  // namespace

namespace {

// After Print to PDF the status line names the file: cut in the middle, so
// that its start and the file name show within the line's own room, and whole
// in the tooltip. A status set afterwards takes the line and its tooltip.
TEST_F(PrintCommands, AfterPrintToPdfTheStatusLineShowsWhereTheFileWentInEachLanguage) {
    // The shipped texts replace those of the test world, because both the wording and its width in
    // each language count here.
    places.write("program/language.dat", testing_support::read_all(testing_support::source_dir() +
                                                                   QStringLiteral("/data/language.dat")));
    program_settings().No_8x11_Nag = true;
    // Long enough that the path cannot fit in the status line in either language.
    const QString picture = QStringLiteral("The_Lord_of_the_Rings_The_Return_of_the_King_Extended_Edition.jpg");
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        // Cleared as a whole before the name is set, so that nothing held for the language of the
        // round before is carried into this one.
        language_state() = {};
        language_state().current_language = QLatin1String(language);
        window->load_form_language();
        window->show();
        open(picture_file(picture, Qt::red));
        window->mnu_print->trigger();
        ASSERT_NE(print_window(), nullptr);
        ASSERT_TRUE(print_window()->select_printer(QStringLiteral("Print to PDF")));
        print_window()->cmd_print->click();
        let_unloaded_windows_go();

        QLabel* status = window->lbl_status;
        // The tooltip holds the uncut text and serves as the measure for the checks on the line
        // itself.
        const QString whole = status->toolTip();
        EXPECT_TRUE(whole.startsWith(get_text(1108) + QStringLiteral(": /"))) << whole.toStdString();
        EXPECT_TRUE(whole.endsWith(QStringLiteral(".pdf"))) << whole.toStdString();
        // Guards the test itself: if the whole text fitted, nothing would be cut and the checks
        // below would say nothing.
        EXPECT_GT(status->fontMetrics().horizontalAdvance(whole), status->width()) << "the fixture must show the fault";
        EXPECT_TRUE(status->text().startsWith(get_text(1108))) << status->text().toStdString();
        EXPECT_TRUE(status->text().endsWith(QStringLiteral(".pdf"))) << status->text().toStdString();
        // The character is the ellipsis. Together with the two checks above it shows that the cut
        // lies in the middle: the message first, the end of the file name last.
        EXPECT_TRUE(status->text().contains(QChar(0x2026))) << status->text().toStdString();
        // Measured against the contents rectangle, not the full width, as a frame or margin takes
        // room from the text.
        EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->contentsRect().width());
        // The casts give the list one element type, since a button and a progress bar are
        // different classes.
        for (const QWidget* neighbour : {static_cast<QWidget*>(window->cmd_print),
                                         static_cast<QWidget*>(window->probbar_single)})
            EXPECT_FALSE(status->geometry().intersects(neighbour->geometry())) << neighbour->objectName().toStdString();
        keep_screenshot(window.get(), QStringLiteral("main_status_after_pdf_%1").arg(QLatin1String(language)));

        // Wider, the line shows the whole path; another status replaces it and its tooltip.
        const QRect place = status->geometry();
        // Resizing alone has to bring the full path back; no new text is set. The 20 pixels are
        // spare room beyond the measured width.
        status->resize(status->fontMetrics().horizontalAdvance(whole) + 20, status->height());
        EXPECT_EQ(status->text(), whole);
        status->setText(QStringLiteral("Process halted."));
        // Narrowing the line after a new status is the moment at which a path still remembered
        // would be fitted again and put back. The new text must also stay uncut, even at 40
        // pixels.
        status->resize(40, status->height());
        EXPECT_EQ(status->text(), QStringLiteral("Process halted."));
        QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), status->mapToGlobal(QPoint(1, 1)));
        // `sendEvent` delivers the event before it returns, so whatever the label does when a
        // tooltip is called for has happened by the next check.
        QCoreApplication::sendEvent(status, &tip);
        EXPECT_TRUE(status->toolTip().isEmpty());
        // Gives the label back its own place, so that the next language is measured in the real
        // width and not in the 40 pixels set above.
        status->setGeometry(place);
        window->hide();
    }
}

}  // namespace
