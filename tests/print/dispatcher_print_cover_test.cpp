#include "print/mod_print.h"
#include "support/print_world.h"

#include <QDir>
#include <QFileInfo>

using namespace tarvex;
using namespace print_testing;

namespace {

const QString jewel_mode = QStringLiteral("CD\\VCD Jewel Case");
const QString disc_mode = QStringLiteral("CD\\DVD Disc Label");

enum Slot { full = 1, left = 2, right = 4, text_box = 8 };

CoverPictures pictures_of(int loaded) {
    CoverPictures p;
    if (loaded & full) p.img_full = solid_picture(Qt::red);
    if (loaded & left) p.img_left = solid_picture(Qt::green);
    if (loaded & right) p.img_right = solid_picture(Qt::blue);
    if (loaded & text_box) p.picX = solid_picture(Qt::yellow);
    return p;
}

class PrintCover : public DispatcherTest {};

TEST_F(PrintCover, EveryCoverTypeIsLaidOutSentAndRecordedOnce) {
    struct Case {
        QString mode;
        int loaded;
        platform::PageOrientation orientation;
        bool marks;
    };
    using platform::PageOrientation;
    const Case cases[] = {
        {"DVD Full Cover", full, PageOrientation::landscape, true},
        {"DVD Split Cover (Spline w/ Front)", left | right, PageOrientation::landscape, true},
        {"DVD Split Cover (Spline w/ Back)", left | right, PageOrientation::landscape, true},
        {"DVD Text Cover", text_box, PageOrientation::landscape, true},
        {"DVD No Fold In-Lay", full, PageOrientation::landscape, true},
        {"DVD Single Fold In-Lay", full, PageOrientation::landscape, true},
        {disc_mode, left | right, PageOrientation::portrait, false},
        {jewel_mode, left | right, PageOrientation::portrait, true},
        {"Mini-Disc Case", full, PageOrientation::landscape, true},
        {"VHS Full Cover", full, PageOrientation::landscape, true},
        {"ZIP Disc Case", full, PageOrientation::landscape, true},
    };
    QString expected_history;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        program_settings().Mode = c.mode;
        cover_state().pictures = pictures_of(c.loaded);
        cover_state().cover_title = c.mode;
        host.status.clear();
        host.stats.clear();

        EXPECT_EQ(print_cover(), PrintOutcome::printed);
        RecordingSurface& page = *recorder.last;
        EXPECT_EQ(page.Orientation(), c.orientation);
        EXPECT_EQ(page.pages_sent(), 1);
        EXPECT_TRUE(page.calls_named("KillDoc").empty());
        const size_t pictures = page.calls_named("PaintPicture").size();
        EXPECT_GE(pictures, 1u);
        EXPECT_EQ(!page.calls_named("Line").empty(), c.marks);
        if (c.mode == disc_mode) {
            EXPECT_EQ(page.calls_named("Circle").size(), 1u);  // the hole of the one label
        }
        EXPECT_EQ(host.status, "T1108");
        EXPECT_EQ(sent_to_printer(), 1);
        expected_history += (expected_history.isEmpty() ? "" : "\r\n") + c.mode;
        EXPECT_EQ(history(), expected_history);
    }
    EXPECT_TRUE(dialogs.script.questions().empty());
}

TEST_F(PrintCover, CoverTypeWithoutLayoutDiscardsThePageAndRecordsNothing) {
    for (const QString& mode : {QStringLiteral("Mini-Disc Label"), QStringLiteral("Beta Max")}) {
        SCOPED_TRACE(mode.toStdString());
        program_settings().Mode = mode;
        cover_state().pictures = pictures_of(full);
        tarvex::reset_log();
        dialogs.script.clear();
        EXPECT_EQ(print_cover(), PrintOutcome::not_drawn);
        EXPECT_EQ(recorder.last->pages_sent(), 0);
        EXPECT_EQ(recorder.last->calls_named("KillDoc").size(), 1u);
        EXPECT_TRUE(recorder.last->calls_named("Line").empty());
        EXPECT_EQ(log_lines(), QStringList{"T1110:  " + mode});
        EXPECT_EQ(message_boxes(), QStringList{"T1109\r\n" + mode + " has no layout to print."});
    }
    EXPECT_EQ(history(), "<missing>");
    EXPECT_TRUE(host.stats.empty());
    EXPECT_EQ(host.status, "T1109");
}

TEST_F(PrintCover, NothingToPrintLooksAtThePicturesTheCoverTypeUses) {
    struct Case {
        QString mode;
        int loaded;
        bool prints;
    };
    const Case cases[] = {
        {"VHS Full Cover", 0, false},
        {"DVD Full Cover", left, false},  // a stray part picture is not a full cover
        {"DVD Full Cover", full, true},
        {"DVD Split Cover (Spline w/ Back)", full, false},
        {"DVD Split Cover (Spline w/ Back)", right, true},
        {jewel_mode, left, true},
        {"DVD Text Cover", text_box, true},
        {"DVD Text Cover", full, false},  // the text cover prints its drawing, nothing else
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mode + QString::number(c.loaded)).toStdString());
        program_settings().Mode = c.mode;
        cover_state().pictures = pictures_of(c.loaded);
        dialogs.script.clear();
        tarvex::reset_log();
        recorder.last = nullptr;
        const PrintOutcome outcome = print_cover();
        if (c.prints) {
            EXPECT_EQ(outcome, PrintOutcome::printed);
            continue;
        }
        EXPECT_EQ(outcome, PrintOutcome::nothing_to_print);
        EXPECT_EQ(messages(), QStringList{"T1116"});
        EXPECT_EQ(dialogs.script.questions().at(0).buttons, platform::Buttons::ok);
        EXPECT_EQ(log_lines(), QStringList{"T1105"});
        EXPECT_EQ(tarvex::log_state().rows.size(), 1u);
        ASSERT_NE(recorder.last, nullptr);
        EXPECT_FALSE(recorder.last->job_open());
        EXPECT_EQ(recorder.last->pages_sent(), 0);
    }
}

TEST_F(PrintCover, CopiesGiveOneHistoryLineAndOneStatisticPerCopyNoneForNoCopies) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    cover_state().pictures = pictures_of(full);
    struct Case {
        int16_t setting;
        int copies;
        int stats;
    };
    for (const Case c : {Case{3, 3, 3}, Case{1, 1, 1}, Case{0, 1, 0}, Case{-4, 1, 0}, Case{32767, 100, 100}}) {
        SCOPED_TRACE(c.setting);
        program_settings().Print_Copies = c.setting;
        host.stats.clear();
        places.write("program/printed.txt", "");
        ASSERT_EQ(print_cover(), PrintOutcome::printed);
        EXPECT_EQ(recorder.last->Copies(), c.copies);
        EXPECT_EQ(sent_to_printer(), c.stats);
        EXPECT_EQ(history(), "Star Wars");
    }
}

TEST_F(PrintCover, HistoryIsAppendedAsCrLfLinesWithoutATrailingBreak) {
    program_settings().Mode = QStringLiteral("VHS Full Cover");
    cover_state().pictures = pictures_of(full);
    cover_state().cover_title = "C";
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    EXPECT_EQ(history(), "C");

    places.write("program/printed.txt", "A\r\nB");
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    EXPECT_EQ(history(), "A\r\nB\r\nC");

    cover_state().cover_title = "Two\r\nLines\n";
    cover_state().pictures = pictures_of(full);
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    EXPECT_EQ(history(), "A\r\nB\r\nC\r\nTwo  Lines ");
}

TEST_F(PrintCover, RefusedUntestedTemplateDiscardsThePageAlsoInAMultiRun) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    template_table(template_type::DVD)[1][col_Certified] = QStringLiteral("False");
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        program_settings().multi_print_on = multi;
        cover_state().pictures = pictures_of(full);
        cover_state().picture_path_1 = "/covers/a.jpg";
        host.downloaded_parts = 2;
        dialogs.script.clear();
        dialogs.script.answer_message(platform::Answer::no);

        EXPECT_EQ(print_cover(), PrintOutcome::not_drawn);
        ASSERT_EQ(dialogs.script.questions().size(), 1u);
        EXPECT_EQ(dialogs.script.questions()[0].buttons, platform::Buttons::yes_no);
        EXPECT_EQ(dialogs.script.unscripted(), 0);
        EXPECT_EQ(recorder.last->calls_named("KillDoc").size(), 1u);
        EXPECT_TRUE(recorder.last->calls_named("Line").empty());
        EXPECT_EQ(recorder.last->pages_sent(), 0);
        EXPECT_FALSE(layout_state().template_refused);
        EXPECT_EQ(host.downloaded_parts, 0);
        // A multi run moves on to the next cover even though this one was not printed.
        EXPECT_EQ(cover_state().pictures.img_full.isNull(), multi);
        EXPECT_EQ(cover_state().picture_path_1.isEmpty(), multi);
    }
    EXPECT_EQ(history(), "<missing>");
    EXPECT_TRUE(host.stats.empty());
    EXPECT_TRUE(host.status.isEmpty());

    dialogs.script.answer_message(platform::Answer::yes);
    cover_state().pictures = pictures_of(full);
    EXPECT_EQ(print_cover(), PrintOutcome::printed);
    EXPECT_EQ(history(), "Star Wars");
}

TEST_F(PrintCover, FallbackTemplateIsAskedAboutWhenUntested) {
    program_settings().Mode = QStringLiteral("ZIP Disc Case");
    program_settings().ZipDisc_Template = QStringLiteral("No such template");
    template_table(template_type::ZipDisc)[1][col_Certified] = QStringLiteral("False");
    cover_state().pictures = pictures_of(full);
    dialogs.script.answer_message(platform::Answer::no);
    EXPECT_EQ(print_cover(), PrintOutcome::not_drawn);
    EXPECT_EQ(dialogs.script.questions().size(), 1u);
    EXPECT_EQ(history(), "<missing>");
}

// A template whose size is no number, or none above zero, draws nothing; the
// status line says so instead of still telling of the print before.
TEST_F(PrintCover, FailedLayoutLeavesNoHistoryLine) {
    program_settings().Mode = QStringLiteral("Mini-Disc Case");
    for (const char* width : {"wide", "-5", "0"}) {
        SCOPED_TRACE(width);
        template_table(template_type::MiniDisc_Jewel)[1][col_Width1] = QString::fromLatin1(width);
        cover_state().pictures = pictures_of(full);
        host.status = "T1108: the print before";
        tarvex::reset_log();
        dialogs.script.clear();
        EXPECT_EQ(print_cover(), PrintOutcome::not_drawn);
        // Not only the status line tells: a message box says why and what to do.
        const QStringList shown = message_boxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("T1109\r\nThe template for Mini-Disc Case has a value that is not a number, "
                                        "or a width or height of 0 or less."))
            << shown[0].toStdString();
        EXPECT_EQ(recorder.last->calls_named("KillDoc").size(), 1u);
        EXPECT_EQ(recorder.last->pages_sent(), 0);
        EXPECT_EQ(log_lines(), QStringList{"T1110:  Mini-Disc Case"});
        EXPECT_EQ(history(), "<missing>");
        EXPECT_TRUE(host.stats.empty());
        EXPECT_EQ(host.status, "T1109");
    }
}

TEST_F(PrintCover, PrinterErrorsAreShownWithTheirNumberAndNothingIsRecorded) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message_start;
    };
    const Case cases[] = {
        {"unknown paper", [] { program_settings().paper_code = 42; }, "380"},
        {"quality not a number", [] { program_settings().Quality = "fine"; }, "13"},
        {"no printer at all", [this] { recorder.names.clear(); }, "484"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program_settings().Mode = QStringLiteral("DVD Full Cover");
        program_settings().paper_code = 1;
        program_settings().Quality = "-4";
        recorder.names = QStringList{"Office"};
        cover_state().pictures = pictures_of(full);
        host.print_window_open = true;
        dialogs.script.clear();
        tarvex::reset_log();
        c.arrange();

        EXPECT_EQ(print_cover(), PrintOutcome::error);
        const QStringList shown = messages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(c.message_start)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].endsWith("\r\nT1109")) << shown[0].toStdString();
        EXPECT_GT(shown[0].size(), c.message_start.size() + 7);  // a description follows the number
        EXPECT_TRUE(host.print_window_open);  // the job ended before the print window was closed
        // The log keeps the failure and its reason, in the message's own form.
        const QString reason = shown[0].left(shown[0].size() - QStringLiteral("\r\nT1109").size());
        EXPECT_EQ(log_lines(), QStringList{"T1068 \"Star Wars\" t1064: " + reason});
    }
    EXPECT_EQ(history(), "<missing>");
    EXPECT_TRUE(host.stats.empty());
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(PrintCover, PrinterChosenByNameElseTheFirstAndTheJobIsTitled) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    cover_state().pictures = pictures_of(full);
    recorder.names = QStringList{"Office", "Lab", "Print to PDF"};
    program_settings().Selected_Printer = "Lab";
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    EXPECT_EQ(recorder.last->DeviceName(), "Lab");
    program_settings().Selected_Printer = "Gone";
    cover_state().pictures = pictures_of(full);
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    EXPECT_EQ(recorder.last->DeviceName(), "Office");
    EXPECT_EQ(recorder.job_titles, (QStringList{"Star Wars", "Star Wars"}));
}

TEST_F(PrintCover, DeleteCoversRemovesOnlyThePrintedDownload) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    program_settings().Delete_Covers = true;
    const QString printed = places.write("covers/Printed_full.jpg", "jpeg");
    const QString other = places.write("covers/Other_full.jpg", "jpeg");
    struct Case {
        QString target;
        bool deleted;
    };
    for (const Case& c : {Case{other, false}, Case{QString(), false}, Case{printed, true}}) {
        SCOPED_TRACE(c.target.toStdString());
        cover_state().pictures = pictures_of(full);
        cover_state().picture_path_1 = printed;
        host.downloaded_file = c.target;
        ASSERT_EQ(print_cover(), PrintOutcome::printed);
        EXPECT_EQ(host.status, c.deleted ? "T1106" : "T1108");
        EXPECT_EQ(QFileInfo::exists(printed), !c.deleted);
        EXPECT_TRUE(QFileInfo::exists(other));
    }
    // Already gone: the delete fails, and the status does not claim it.
    cover_state().pictures = pictures_of(full);
    cover_state().picture_path_1 = printed;
    host.downloaded_file = printed;
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    EXPECT_EQ(host.status, "T1108");
}

TEST_F(PrintCover, MultiRunEmptiesTheCoverAfterEachPrintAndThePrintWindowIsUnloaded) {
    program_settings().Mode = QStringLiteral("DVD Split Cover (Spline w/ Front)");
    program_settings().multi_print_on = true;
    cover_state().pictures = pictures_of(left | right | text_box);
    cover_state().picture_path_1 = "a";
    cover_state().picture_path_2 = "b";
    host.downloaded_parts = 2;
    host.print_window_open = true;
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    EXPECT_FALSE(host.print_window_open);
    EXPECT_TRUE(cover_state().pictures.img_left.isNull());
    EXPECT_TRUE(cover_state().pictures.img_right.isNull());
    EXPECT_TRUE(cover_state().picture_path_1.isEmpty());
    EXPECT_TRUE(cover_state().picture_path_2.isEmpty());
    EXPECT_EQ(host.downloaded_parts, 0);
    EXPECT_EQ(history(), "Star Wars");
}

// A disc label leaves white solid fill behind; the next cover's cut lines must still be black.
TEST_F(PrintCover, EachJobStartsWithBlackLinesAndNoFill) {
    program_settings().Mode = disc_mode;
    cover_state().pictures = pictures_of(left);
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    program_settings().Mode = QStringLiteral("VHS Full Cover");
    cover_state().pictures = pictures_of(full);
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    const auto lines = recorder.last->calls_named("Line");
    ASSERT_FALSE(lines.empty());
    for (const RecordedCall& line : lines) EXPECT_EQ(line.fore_color, QColor(Qt::black));
    EXPECT_EQ(layout_state().printer_line_width, 5);
}

}  // namespace
