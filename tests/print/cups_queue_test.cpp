#include "pdf_raster.h"
#include "print/mod_print.h"
#include "private_cups.h"
#include "support/print_world.h"

#include <QDir>
#include <QElapsedTimer>
#include <cups/cups.h>

using namespace tarvex;
using namespace print_testing;

namespace {

constexpr const char* queue = "tarvex_cups_pdf";

// Every job the queue has seen, newest first, with the attributes CUPS keeps.
struct Job {
    int id = 0;
    QString name;
    int copies = 0;
    QString resolution;
    int state = 0;
};

Job job_attributes(int id) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QByteArray("ipp://localhost/jobs/") + QByteArray::number(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    Job job;
    job.id = id;
    if (!response) return job;
    char text[256];
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-name", IPP_TAG_NAME)) job.name = QString::fromUtf8(ippGetString(a, 0, nullptr));
    if (ipp_attribute_t* a = ippFindAttribute(response, "copies", IPP_TAG_INTEGER)) job.copies = ippGetInteger(a, 0);
    if (ipp_attribute_t* a = ippFindAttribute(response, "Resolution", IPP_TAG_ZERO)) {
        ippAttributeString(a, text, sizeof text);
        job.resolution = QString::fromUtf8(text);
    }
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) job.state = ippGetInteger(a, 0);
    ippDelete(response);
    return job;
}

std::vector<int> job_ids() {
    std::vector<int> ids;
    for (const print_testing::QueuedJob& job : print_testing::queue_jobs(queue)) ids.push_back(job.id);
    return ids;
}

// Waits until CUPS has finished the job (or given up on it).
Job finished_job(int id) {
    QElapsedTimer clock;
    clock.start();
    Job job = job_attributes(id);
    while (job.state < IPP_JSTATE_STOPPED && clock.elapsed() < 60000) {
        QThread::msleep(200);
        job = job_attributes(id);
    }
    return job;
}

class CupsQueue : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        if (!cups.running()) GTEST_SKIP() << cups.why().toStdString();
        ASSERT_TRUE(cups.add_pdf_queue(queue)) << cups.log().right(2000).toStdString();
        set_printers(nullptr);  // the printers CUPS lists
        ProgramSettings& s = program_settings();
        s.Selected_Printer = queue;
        s.Quality = QStringLiteral("600");
        s.Print_Copies = 2;
        s.paper_code = 1;
        s.Mode = QStringLiteral("DVD Full Cover");
        s.CutLines = false;
        s.FoldLines = false;
        cover_state().pictures.img_full = layout_testing::solid(Qt::red, 400, 270);
    }
    PrivateCups cups;
};

TEST_F(CupsQueue, TheJobCarriesTheCoverNameCopiesAndQualityAndCupsPdfWritesThePage) {
    ASSERT_EQ(print_cover(), PrintOutcome::printed) << messages().join('\n').toStdString();
    EXPECT_EQ(history(), "Star Wars");
    EXPECT_EQ(sent_to_printer(), 2);
    const std::vector<int> ids = job_ids();
    ASSERT_EQ(ids.size(), 1u);
    const Job job = finished_job(ids[0]);
    EXPECT_EQ(job.name, "Star Wars");
    EXPECT_EQ(job.copies, 2);
    EXPECT_EQ(job.resolution, "600dpi");
    ASSERT_EQ(job.state, IPP_JSTATE_COMPLETED) << cups.log().right(3000).toStdString();

    const QStringList written = QDir(cups.out_dir()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(written.size(), 1) << written.join(' ').toStdString();
    EXPECT_TRUE(written[0].startsWith("Star_Wars")) << written[0].toStdString();
    // A letter sheet (CUPS turns the landscape page to the paper's feed) with the whole
    // 10.75 x 7.25 inch cover on it: this queue's printable area is the whole sheet.
    const QImage page = layout_testing::rasterise_pdf(cups.out_dir() + QLatin1Char('/') + written[0], 20);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(170, 220));
    const QRect red = layout_testing::colour_box(page, Qt::red);
    EXPECT_NEAR(red.height(), 10.75 * 20, 4);
    EXPECT_NEAR(red.width(), 7.25 * 20, 4);
}

// A queue that takes no jobs creates none: the user is told and nothing is recorded.
TEST_F(CupsQueue, ARefusedJobIsAnErrorAndNothingIsRecorded) {
    ASSERT_TRUE(cups.tool(QStringLiteral("cupsreject"), {QString::fromLatin1(queue)}));
    EXPECT_EQ(print_cover(), PrintOutcome::error);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("not accepting jobs")) << shown[0].toStdString();
    const QStringList logged = log_lines();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith("T1068 \"Star Wars\" t1064: 482")) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains("not accepting jobs")) << logged[0].toStdString();
    EXPECT_EQ(history(), "<missing>");
    EXPECT_TRUE(host.stats.empty());
    EXPECT_TRUE(host.status.isEmpty());
    EXPECT_TRUE(job_ids().empty());
}

}  // namespace
