#include "print/mod_print_command.h"
#include "support/print_world.h"

using namespace tarvex;
using namespace print_testing;

namespace {

class PrintCommand : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        ProgramSettings& s = program_settings();
        s.Mode = QStringLiteral("DVD Full Cover");
        s.DVD_Paper = QStringLiteral("A4, 210 x 297 mm");
        s.Save_Printer = true;
        cover_state().pictures.img_full = solid_picture(Qt::red);
        host.set_print_button(PrintButtonState::print_cover);
    }
};

TEST_F(PrintCommand, PrintsAtOnceWithASavedSetUpAndLogsThePrint) {
    print_command();
    ASSERT_NE(recorder.last, nullptr);
    EXPECT_EQ(recorder.last->pages_sent(), 1);
    EXPECT_EQ(program_settings().paper_code, 9);
    EXPECT_EQ(host.print_window_shown, 0);
    EXPECT_EQ(history(), "Star Wars");
    EXPECT_TRUE(log_lines().contains("T1068 \"Star Wars\" t1031"));
}

TEST_F(PrintCommand, WithoutASavedSetUpThePrintWindowOpensInstead) {
    for (const char* missing : {"save", "paper", "template"}) {
        SCOPED_TRACE(missing);
        ProgramSettings& s = program_settings();
        s.Save_Printer = std::string(missing) != "save";
        s.DVD_Paper = std::string(missing) == "paper" ? "" : "A4, 210 x 297 mm";
        s.DVD_Template = std::string(missing) == "template" ? "" : "Box 1";
        host.print_window_shown = 0;
        print_command();
        EXPECT_EQ(host.print_window_shown, 1);
        EXPECT_FALSE(s.Save_Printer);
        EXPECT_EQ(recorder.last, nullptr);
    }
    EXPECT_EQ(history(), "<missing>");
}

TEST_F(PrintCommand, APrintThatDidNotHappenIsNotLoggedAsPrinted) {
    template_table(template_type::DVD)[1][col_Certified] = QStringLiteral("False");
    dialogs.script.answer_message(platform::Answer::no);
    print_queue();
    EXPECT_EQ(recorder.last->pages_sent(), 0);
    for (const QString& line : log_lines()) EXPECT_FALSE(line.startsWith("T1068")) << line.toStdString();
}

TEST_F(PrintCommand, PrintAllAsksWithTheQueueCountAndHandsTheRunOver) {
    struct Case {
        bool downloads;
        platform::Answer answer;
        QString question;
    };
    const Case cases[] = {
        {false, platform::Answer::cancel, "T1102 5 T1060\r\nT1099\r\n\r\nT1101"},
        {false, platform::Answer::ok, "T1102 5 T1060\r\nT1099\r\n\r\nT1101"},
        {true, platform::Answer::ok, "T1098 3 T1060\r\nT1099\r\nT1100\r\n\r\nT1101"},
    };
    // Each run counts its own module's rows.
    cover_queue_of(QueueUse::print_files).count = 5;
    cover_queue_of(QueueUse::print_downloads).count = 3;
    cover_queue_of(QueueUse::upload_files).count = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        program_settings().download_module_on = c.downloads;
        host.set_print_button(PrintButtonState::print_all);
        host.print_loaded_file_runs = host.multi_list_runs = 0;
        dialogs.script.clear();
        dialogs.script.answer_message(c.answer);
        print_command();
        ASSERT_EQ(dialogs.script.questions().size(), 1u);
        EXPECT_EQ(dialogs.script.questions()[0].text, c.question);
        EXPECT_EQ(dialogs.script.questions()[0].buttons, platform::Buttons::ok_cancel);
        const bool ok = c.answer == platform::Answer::ok;
        EXPECT_EQ(host.button, ok ? PrintButtonState::reset : PrintButtonState::print_all);
        EXPECT_EQ(host.button_caption, ok ? "T1044" : "T1008");
        EXPECT_EQ(host.print_loaded_file_runs, ok && !c.downloads ? 1 : 0);
        EXPECT_EQ(host.multi_list_runs, ok && c.downloads ? 1 : 0);
    }
    EXPECT_EQ(recorder.last, nullptr);  // the runs print, not the command
}

TEST_F(PrintCommand, ResetClearsTheCoverAndPutsBackTheModulesCaption) {
    struct Case {
        bool upload;
        bool multi;
        PrintButtonState state;
        QString caption;
    };
    for (const Case& c : {Case{false, true, PrintButtonState::print_all, "T1008"},
                          Case{true, true, PrintButtonState::upload_all, "T1010"},
                          Case{false, false, PrintButtonState::print_cover, "T1012"}}) {
        tarvex::module_state().multi_upload_on = c.upload;
        program_settings().multi_print_on = c.multi;
        host.set_print_button(PrintButtonState::reset);
        host.covers_cleared = 0;
        print_command();
        EXPECT_EQ(host.covers_cleared, 1);
        EXPECT_EQ(host.button, c.state);
        EXPECT_EQ(host.button_caption, c.caption);
    }
    EXPECT_EQ(recorder.last, nullptr);
}

TEST_F(PrintCommand, UploadReportsAFailedConnection) {
    CoverQueueState& uploads = cover_queue_of(QueueUse::upload_files);
    uploads.count = 4;
    uploads.index = 3;
    cover_queue_of(QueueUse::print_files).count = 6;  // not the upload's rows
    host.multi_items = 4;
    host.set_print_button(PrintButtonState::upload_all);
    host.connection_works = false;
    print_command();
    EXPECT_EQ(host.multi_progress_max, 4);
    EXPECT_EQ(uploads.index, 0);
    EXPECT_EQ(host.connection_attempts, 1);
    EXPECT_EQ(host.status, "Failed to Connecto to Orlenda Upload Server");
    EXPECT_EQ(log_lines(), QStringList{"Failed to Connect to FTP Server"});
    EXPECT_EQ(host.upload_runs, 0);

    host.connection_works = true;
    print_command();
    EXPECT_EQ(host.status, "Please Wait Attempting to Connecto to Orlenda Upload Server");
    EXPECT_EQ(host.upload_runs, 1);
}

// The states do not depend on the interface texts: with an empty language
// every press still does what the state says.
TEST_F(PrintCommand, StatesWorkWithoutAnyInterfaceText) {
    language_state().current_language = QStringLiteral("Klingon");
    host.set_print_button(PrintButtonState::print_cover);
    EXPECT_EQ(host.button_caption, "");
    print_command();
    ASSERT_NE(recorder.last, nullptr);
    EXPECT_EQ(recorder.last->pages_sent(), 1);
    EXPECT_EQ(host.covers_cleared, 0);
}

}  // namespace
