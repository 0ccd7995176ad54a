/*
 * Checks how the chosen paper, quality, printer and copies reach the program settings and then the
 * printer page. The tests share global state: they set program_settings(), call one step such as
 * apply_paper_size() or prepare_printer(), and read back the settings, the recorded page and the
 * state of the fake host. Scripted dialogs collect message boxes, while the paper warning is a
 * window of its own that is clicked directly. Because that state outlives a table row, loops set
 * or clear what the next row depends on before using it.
 */
#include "support/print_world.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace tarvex;
using namespace print_testing;

namespace {

TEST(PrinterSetupTables, PaperNamesAndQualityNamesCompareExactly) {
    // A name that is not matched character for character falls back to 5, the code of "8 1/2 x
    // 14". The empty name, the lower-case "a4" and the leading space all end there.
    const std::pair<QString, int16_t> papers[] = {
        {"8 1/2 x 11", 1},  {"A3, 297 x 420 mm", 8}, {"A4, 210 x 297 mm", 9}, {"A5, 148 x 210 mm", 11},
        {"11 x 17", 17},    {"8 1/2 x 14", 5},       {"", 5},                 {"a4, 210 x 297 mm", 5},
        {" 11 x 17", 5},
    };
    for (const auto& [name, code] : papers) EXPECT_EQ(paper_code_for_name(name), code) << name.toStdString();

    // Unknown names get "-4", the value of High Resolution, so "600DPI" gives "-4" while "600dpi"
    // gives "600".
    const std::pair<QString, QString> qualities[] = {
        {"Medium Resolution", "-3"}, {"High Resolution", "-4"}, {"300dpi", "300"}, {"600dpi", "600"},
        {"1200dpi", "1200"},         {"2400dpi", "2400"},       {"x", "-4"},       {"600DPI", "-4"},
    };
    for (const auto& [name, value] : qualities) EXPECT_EQ(print_quality_value(name), value) << name.toStdString();

    // Codes 11, 1 and 9 have steps of their own. The larger papers 5, 8 and 17 share step 3, and
    // so does 42, a code that no name in the table above yields.
    const std::pair<int16_t, int16_t> steps[] = {{11, 0}, {1, 1}, {9, 2}, {5, 3}, {8, 3}, {17, 3}, {42, 3}};
    for (const auto& [code, step] : steps) EXPECT_EQ(printer_paper_index(code), step) << code;
}

class PrinterSetup : public DispatcherTest {};

TEST_F(PrinterSetup, PaperWarningForADvdFullCoverOnLetterOnly) {
    struct Case {
        QString mode;
        QString paper;
        bool no_nag;
        bool preview;
        bool shown;
    };
    // The first row meets all the conditions for the warning; each later row changes one of them
    // and must suppress it: the nag setting, preview mode, the cover type, the paper.
    const Case cases[] = {
        {"DVD Full Cover", "8 1/2 x 11", false, false, true},
        {"DVD Full Cover", "8 1/2 x 11", true, false, false},
        {"DVD Full Cover", "8 1/2 x 11", false, true, false},
        {"DVD Split Cover (Spline w/ Front)", "8 1/2 x 11", false, false, false},
        {"DVD Full Cover", "A4, 210 x 297 mm", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mode + c.paper).toStdString());
        program_settings().Mode = c.mode;
        program_settings().No_8x11_Nag = c.no_nag;
        layout_state().preview_mode = c.preview;
        // Showing the warning closes the print window, so it has to be open again at the start of
        // each row for the check below to mean anything.
        host.print_window_open = true;
        apply_paper_size(c.paper);
        // The paper code is stored whether or not the warning appears; the warning does not hold
        // the choice back.
        EXPECT_EQ(program_settings().paper_code, paper_code_for_name(c.paper));
        frm_nag* nag = paper_warning_window();
        EXPECT_EQ(nag && nag->isVisible(), c.shown);
        EXPECT_EQ(host.print_window_open, !c.shown);
        EXPECT_EQ(host.active_dialog, c.shown ? "Nag" : "");
        // Row two reads paper_warning_window() right after row one's window is deleted here, so
        // that function must not hand back a deleted window. Deleting null is harmless in rows
        // without one.
        delete nag;
        // Row one leaves "Nag" here, and row two expects an empty name.
        host.active_dialog.clear();
    }
    EXPECT_TRUE(dialogs.script.questions().empty());
}

TEST_F(PrinterSetup, PaperWarningWindowTextsAndItsButtons) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    host.print_window_open = true;
    apply_paper_size("8 1/2 x 11");
    frm_nag* nag = paper_warning_window();
    ASSERT_NE(nag, nullptr);
    EXPECT_EQ(nag->windowTitle(), "T2601");
    // The expected texts are numbered placeholders, so this checks which text goes where and not
    // its wording: the first, a blank line, then three joined without a separator.
    EXPECT_EQ(nag->lbl_nag->text(), "T2602\r\n\r\nT2603T2604T2605");
    EXPECT_EQ(nag->OKButton->text(), "T2606");
    EXPECT_EQ(nag->CancelButton->text(), "T2607");

    // Cancel with the box ticked: the setting stays, the print window comes back.
    nag->chk_nag->setChecked(true);
    nag->CancelButton->click();
    EXPECT_FALSE(program_settings().No_8x11_Nag);
    EXPECT_TRUE(host.print_window_open);
    EXPECT_EQ(host.active_dialog, "");
    EXPECT_FALSE(nag->isVisible());

    // Shown again at the next letter choice; OK unticked keeps it coming.
    apply_paper_size("8 1/2 x 11");
    // The window is fetched again after each choice, as the earlier pointer need not be the window
    // now shown.
    nag = paper_warning_window();
    ASSERT_TRUE(nag && nag->isVisible());
    nag->OKButton->click();
    EXPECT_FALSE(program_settings().No_8x11_Nag);

    // OK ticked: never again.
    apply_paper_size("8 1/2 x 11");
    nag = paper_warning_window();
    ASSERT_TRUE(nag && nag->isVisible());
    nag->chk_nag->setChecked(true);
    nag->OKButton->click();
    EXPECT_TRUE(program_settings().No_8x11_Nag);
    EXPECT_TRUE(host.print_window_open);
    host.print_window_shown = 0;
    apply_paper_size("8 1/2 x 11");
    nag = paper_warning_window();
    // No window, a hidden one or an unloaded one each count as no warning.
    EXPECT_FALSE(nag && nag->isVisible() && !nag->is_unloaded());
    EXPECT_TRUE(dialogs.script.questions().empty());
}

TEST_F(PrinterSetup, WarningDuringDirectPrintingDoesNotOpenThePrintWindowAfterwards) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    host.print_window_open = false;
    apply_paper_size("8 1/2 x 11");
    frm_nag* nag = paper_warning_window();
    ASSERT_TRUE(nag && nag->isVisible());
    // Closed by the window itself and not by a button. The print window was not open before the
    // warning, so its show count must stay at 0.
    nag->close();
    EXPECT_EQ(host.print_window_shown, 0);
    EXPECT_EQ(host.active_dialog, "");
}

TEST_F(PrinterSetup, SavedPaperOfTheCoverTypesFamily) {
    struct Case {
        QString mode;
        QString template_name;
        QString paper;
        bool saved_before;
        bool result;
        int16_t code;
    };
    // True needs a template name, a paper and Save_Printer already set. The paper code is taken
    // over even when the result is false: an empty paper gives 5 and the A5 name gives 11.
    const Case cases[] = {
        {"CD\\VCD Jewel Case", "Case", "", true, false, 5},
        {"CD\\VCD Jewel Case", "", "A5, 148 x 210 mm", true, false, 11},
        {"CD\\VCD Jewel Case", "Case", "A5, 148 x 210 mm", true, true, 11},
        {"CD\\VCD Jewel Case", "Case", "A5, 148 x 210 mm", false, false, 11},
        {"DVD Text Cover", "", "", true, true, 7},  // no family: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mode + c.template_name + c.paper).toStdString());
        ProgramSettings& s = program_settings();
        s.Mode = c.mode;
        s.Jewel_Template = c.template_name;
        s.Jewel_Paper = c.paper;
        s.Save_Printer = c.saved_before;
        // A code that no paper name in the table test yields, so a 7 left afterwards proves the
        // setting was not touched.
        s.paper_code = 7;
        EXPECT_EQ(apply_saved_paper(), c.result);
        // The result is also written back: a failed lookup switches Save_Printer off.
        EXPECT_EQ(s.Save_Printer, c.result);
        EXPECT_EQ(s.paper_code, c.code);
    }
}

TEST_F(PrinterSetup, PrintWindowChoicesBecomeTheSetUp) {
    ProgramSettings& s = program_settings();
    s.Mode = QStringLiteral("DVD Split Cover (Spline w/ Back)");
    s.Selected_Printer = "Office";
    // Two printers are selected and the last one is kept. Quality is stored as its value, so
    // "2400dpi" becomes "2400", and template and paper go to the DVD family's settings.
    EXPECT_TRUE(apply_printer_settings({{"Lab", "Print to PDF"}, "A4, 210 x 297 mm", "2400dpi", "Slim", "3"}));
    EXPECT_EQ(s.Selected_Printer, "Print to PDF");
    EXPECT_EQ(s.paper_code, 9);
    EXPECT_EQ(s.Quality, "2400");
    EXPECT_EQ(s.DVD_Template, "Slim");
    EXPECT_EQ(s.DVD_Paper, "A4, 210 x 297 mm");
    EXPECT_EQ(s.Print_Copies, 3);

    // No printer selected keeps the old one; a text cover remembers no template.
    s.Mode = QStringLiteral("DVD Text Cover");
    // Copies are read as a number and not as plain digits: "1e2" is 100, the highest count
    // accepted, since 101 is refused below.
    EXPECT_TRUE(apply_printer_settings({{}, "8 1/2 x 14", "Medium Resolution", "Other", "1e2"}));
    EXPECT_EQ(s.Selected_Printer, "Print to PDF");
    EXPECT_EQ(s.paper_code, 5);
    EXPECT_EQ(s.DVD_Template, "Slim");
    EXPECT_EQ(s.Print_Copies, 100);
    EXPECT_TRUE(dialogs.script.questions().empty());
}

TEST_F(PrinterSetup, CopiesThatCannotBeTakenEndTheStepWithAMessage) {
    struct Case {
        QString copies;
        QString message;
    };
    // Conversion comes before the range check: "abc" is a type mismatch and 99999 an overflow,
    // while 0 and 101 convert but lie outside 1 to 100.
    const Case cases[] = {
        {"abc", "T1096\r\nT1097\r\nError.Num:  13\r\nErr.Description:  Type mismatch"},
        {"99999", "T1096\r\nT1097\r\nError.Num:  6\r\nErr.Description:  Overflow"},
        {"0", "T1094\r\nT1095"},
        {"101", "T1094\r\nT1095"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies.toStdString());
        ProgramSettings& s = program_settings();
        s.Mode = QStringLiteral("ZIP Disc Case");
        // Differs from every count in the table, so finding 2 afterwards shows that the refused
        // value was not stored.
        s.Print_Copies = 2;
        s.paper_code = 1;
        // Without this, messages() would still hold the previous row's message.
        dialogs.script.clear();
        EXPECT_FALSE(apply_printer_settings({{"Lab"}, "A3, 297 x 420 mm", "300dpi", "Zip", c.copies}));
        EXPECT_EQ(messages(), QStringList{c.message});
        // The steps before the copies keep their effect.
        EXPECT_EQ(s.Selected_Printer, "Lab");
        EXPECT_EQ(s.paper_code, 8);
        EXPECT_EQ(s.ZipDisc_Paper, "A3, 297 x 420 mm");
        EXPECT_EQ(s.Print_Copies, 2);
    }
}

TEST_F(PrinterSetup, PreparedPageOfTheCurrentPrinter) {
    struct Case {
        QString device;
        QString mode;
        int16_t paper;
        QString quality;
        int page_paper;
        platform::PageOrientation orientation;
    };
    using platform::PageOrientation;
    // Paper 17 becomes 3 for Acrobat Distiller but stays 17 for Office. The DVD cover prints
    // across, the disc label upright.
    const Case cases[] = {
        {"Acrobat Distiller", "DVD Full Cover", 17, "600", 3, PageOrientation::landscape},
        {"Office", "DVD Full Cover", 17, "-3", 17, PageOrientation::landscape},
        {"Office", "CD\\DVD Disc Label", 11, "1200", 11, PageOrientation::portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.toStdString());
        // Acrobat Distiller is listed second, so the first row passes by matching the name and not
        // by falling back to the first printer.
        recorder.names = QStringList{"Office", "Acrobat Distiller"};
        ProgramSettings& s = program_settings();
        s.Selected_Printer = c.device;
        s.Mode = c.mode;
        s.paper_code = c.paper;
        s.Quality = c.quality;
        // The returned value is an error, so an empty one means success; the page is read only
        // after that.
        ASSERT_FALSE(prepare_printer().has_value());
        RecordingSurface& page = *recorder.last;
        EXPECT_EQ(page.DeviceName(), c.device);
        EXPECT_EQ(page.PaperSize(), c.page_paper);
        EXPECT_EQ(page.PrintQuality(), c.quality.toInt());
        EXPECT_EQ(page.Orientation(), c.orientation);
        EXPECT_EQ(page.DrawWidth(), 5);
        EXPECT_EQ(layout_state().printer_line_width, 5);
        // Preparing sets up the page but does not start a print job.
        EXPECT_FALSE(page.job_open());
    }
}

TEST_F(PrinterSetup, PrinterSelectionByNameFirstOrNone) {
    // "B" is listed twice, and a duplicate name must still count as a match.
    recorder.names = QStringList{"A", "B", "B"};
    program_settings().Selected_Printer = "B";
    EXPECT_EQ(select_printer_by_name(), printer_choice::chosen);
    EXPECT_EQ(printer_state().current_printer, "B");
    program_settings().Selected_Printer = "b";  // names compare exactly
    // An unmatched name falls back to the first printer and still reports chosen, so the result
    // alone does not tell a match from a fallback.
    EXPECT_EQ(select_printer_by_name(), printer_choice::chosen);
    EXPECT_EQ(printer_state().current_printer, "A");
    recorder.names.clear();
    EXPECT_EQ(select_printer_by_name(), printer_choice::no_printer);
    // With an empty list the previous current printer is left in place.
    EXPECT_EQ(printer_state().current_printer, "A");
    const auto error = prepare_printer();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, error_no_printer);
}

}  // namespace

namespace {

// When the print server did not answer, nothing is known of its printers: the
// saved one is not replaced by the first printer, and the job does not start.
TEST_F(PrinterSetup, APrinterTheServerDidNotAnswerForIsNeverReplaced) {
    recorder.names = QStringList{"A", "Print to PDF"};
    program_settings().Selected_Printer = "A";
    EXPECT_EQ(select_printer_by_name(), printer_choice::chosen);
    recorder.answered = false;
    // "A" was in the list when the server last answered and "Gone" was not; both must end the same
    // way.
    for (const char* saved : {"A", "Gone"}) {
        SCOPED_TRACE(saved);
        // A marker that is neither a listed nor a saved name, so any overwrite would show.
        printer_state().current_printer = "earlier";
        program_settings().Selected_Printer = saved;
        EXPECT_EQ(select_printer_by_name(), printer_choice::no_answer);
        EXPECT_EQ(printer_state().current_printer, "earlier");
        // The page count is taken before the call to prove that the failure comes before a page is
        // opened.
        const size_t opened = recorder.pages.size();
        const auto error = prepare_printer();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->number, error_printer);
        EXPECT_TRUE(error->description.contains("did not answer")) << error->description.toStdString();
        EXPECT_TRUE(error->description.contains(saved)) << error->description.toStdString();
        EXPECT_EQ(recorder.pages.size(), opened);
    }
}

}  // namespace
