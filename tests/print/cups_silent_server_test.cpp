#include "pdf_raster.h"
#include "print/cups_questions.h"
#include "print/frm_print.h"
#include "print/mod_print.h"
#include "print/mod_print_command.h"
#include "private_cups.h"
#include "support/print_world.h"

#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTimer>
#include <cups/cups.h>

#include <cstdlib>

using namespace tarvex;
using namespace print_testing;

// A print server that takes connections and never answers (stopped with
// SIGSTOP) must neither freeze the window nor have the cover go to another
// printer in silence.
namespace {

constexpr const char* silent_queue = "tarvex_cups_pdf";
// Far below the minutes a hung server holds a caller that waits for it.
constexpr qint64 bound_ms = 8000;

// Every job the queue has seen, with its state.
std::vector<int> job_states() {
    std::vector<int> states;
    for (const print_testing::QueuedJob& job : print_testing::queue_jobs(silent_queue)) states.push_back(job.state);
    return states;
}

// The queue's printer runs no job.
bool printer_idle(const char* queue) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue, nullptr);
    if (!dest) return false;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool idle = state && std::atoi(state) == IPP_PSTATE_IDLE;
    cupsFreeDests(1, dest);
    return idle;
}

// Counts the timer ticks the window's thread runs while it waits.
struct Ticks {
    Ticks() {
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [this] { ++count; });
        timer.start();
    }
    QTimer timer;
    int count = 0;
};

// Paused server for the length of a scope; the questions given up on end once it answers.
struct HungServer {
    explicit HungServer(PrivateCups& c) : cups(c) { paused = cups.pause(); }
    ~HungServer() {
        cups.resume();
        QElapsedTimer clock;
        clock.start();
        while (cups_questions_running() > 0 && clock.elapsed() < 60000) QThread::msleep(50);
    }
    PrivateCups& cups;
    bool paused = false;
};

class SilentServer : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        if (!cups.running()) GTEST_SKIP() << cups.why().toStdString();
        ASSERT_TRUE(cups.add_pdf_queue(silent_queue)) << cups.log().right(2000).toStdString();
        previous_limit_ = set_cups_answer_limit(std::chrono::milliseconds(2000));
        set_printers(nullptr);  // the printers CUPS lists
        ProgramSettings& s = program_settings();
        s.Covers_Path = places.root() + QStringLiteral("/covers/");
        s.Selected_Printer = silent_queue;
        s.Quality = QStringLiteral("300");
        s.Mode = QStringLiteral("DVD Full Cover");
        s.CutLines = false;
        s.FoldLines = false;
        cover_state().pictures.img_full = layout_testing::solid(Qt::red, 400, 270);
    }
    void TearDown() override {
        set_cups_answer_limit(previous_limit_);
        DispatcherTest::TearDown();
    }
    QStringList pdfs_written() const { return QDir(pdf_folder()).entryList({"*.pdf"}, QDir::Files); }

    PrivateCups cups;
    std::chrono::milliseconds previous_limit_{};
};

TEST_F(SilentServer, APrintGivesUpWithAMessageAndNeitherFallsBackToPdfNorRecordsIt) {
    host.button = PrintButtonState::print_cover;
    Ticks ticks;
    QElapsedTimer clock;
    bool printed = true;
    {
        HungServer hung(cups);
        ASSERT_TRUE(hung.paused);
        dialogs.script.answer_message(platform::Answer::ok);
        clock.start();
        printed = print_queue();
        const qint64 took = clock.elapsed();
        EXPECT_LT(took, bound_ms);
        EXPECT_GE(took, 1900);  // it did wait for the server
    }
    EXPECT_FALSE(printed);
    EXPECT_GT(ticks.count, 10) << "the window's thread ran nothing while it waited";
    const QStringList shown = message_boxes();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith("482The print server (CUPS) did not answer")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(silent_queue)) << shown[0].toStdString();
    EXPECT_NE(printer_state().current_printer, QPrinterSurface::pdf_printer_name());
    EXPECT_TRUE(pdfs_written().isEmpty()) << pdfs_written().join(' ').toStdString();
    EXPECT_EQ(history(), "<missing>");
    EXPECT_TRUE(host.stats.empty());
    EXPECT_TRUE(host.status.isEmpty());
    EXPECT_TRUE(job_states().empty());
    // The failure is logged with its reason, as a print is logged whatever became of it.
    const QStringList logged = log_lines();
    ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged[0].startsWith("T1068 \"Star Wars\" t1064: 482The print server (CUPS) did not answer"))
        << logged[0].toStdString();
}

// The server stops after the printer was opened: sending the page gives up,
// and the job the server sees once it answers again is cancelled, not printed.
TEST_F(SilentServer, APageThePrinterDoesNotTakeInTimeIsCancelledNotPrintedLater) {
    ASSERT_FALSE(prepare_printer().has_value()) << printer_state().Printer->error_text().toStdString();
    platform::PrintSurface& page = *printer_state().Printer;
    page.PaintPicture(cover_state().pictures.img_full, 0, 0, 1440, 1440);
    QElapsedTimer clock;
    bool sent = true;
    {
        HungServer hung(cups);
        ASSERT_TRUE(hung.paused);
        clock.start();
        sent = page.EndDoc();
        EXPECT_LT(clock.elapsed(), bound_ms);
    }
    EXPECT_FALSE(sent);
    EXPECT_TRUE(page.error_text().contains("did not answer")) << page.error_text().toStdString();
    for (int state : job_states()) EXPECT_EQ(state, IPP_JSTATE_CANCELED);
    // A cancelled job is over for good once its printer is idle again: nothing
    // it started still runs to write a PDF.
    QElapsedTimer waited;
    waited.start();
    while (!printer_idle(silent_queue) && waited.elapsed() < 60000) QThread::msleep(50);
    EXPECT_TRUE(printer_idle(silent_queue));
    EXPECT_TRUE(QDir(cups.out_dir()).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

// The print window lists what it knows without the server and says why its
// printers are missing; the saved printer stays the user's choice.
TEST_F(SilentServer, ThePrintWindowOpensInTimeAndKeepsTheSavedPrinter) {
    program_settings().Save_Printer = false;
    QElapsedTimer clock;
    QStringList listed;
    {
        HungServer hung(cups);
        ASSERT_TRUE(hung.paused);
        dialogs.script.answer_message(platform::Answer::ok);
        clock.start();
        frm_print& w = load_print_window();
        EXPECT_LT(clock.elapsed(), bound_ms);
        for (int i = 0; i < w.lst_printers->count(); ++i) listed << w.lst_printers->item(i)->text();
    }
    EXPECT_EQ(listed, QStringList{QPrinterSurface::pdf_printer_name()});
    EXPECT_EQ(program_settings().Selected_Printer, silent_queue);
    const QStringList shown = message_boxes();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].contains("did not answer")) << shown[0].toStdString();
    close_print_windows();
}

// Asked again once the server answers, the same printer is used.
TEST_F(SilentServer, OnceTheServerAnswersTheSavedPrinterPrints) {
    {
        HungServer hung(cups);
        ASSERT_TRUE(hung.paused);
        dialogs.script.answer_message(platform::Answer::ok);
        EXPECT_EQ(print_cover(), PrintOutcome::error);
    }
    EXPECT_EQ(print_cover(), PrintOutcome::printed) << messages().join('\n').toStdString();
    EXPECT_EQ(printer_state().current_printer, silent_queue);
    EXPECT_EQ(history(), "Star Wars");
    EXPECT_TRUE(pdfs_written().isEmpty());
}

}  // namespace
