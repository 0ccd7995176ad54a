#include "pdf_raster.h"
#include "print/mod_print.h"
#include "print/qprinter_surface.h"
#include "support/print_world.h"

#include <QDir>
#include <QFileInfo>

using namespace tarvex;
using namespace print_testing;

namespace {

class PrintToPdf : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        print_to_pdf_in_mode(QStringLiteral("DVD Full Cover"));
    }
    QString folder() const { return places.root() + QStringLiteral("/covers/PDF"); }
    void load_cover() { cover_state().pictures.img_full = layout_testing::solid(Qt::red, 400, 270); }
};

TEST_F(PrintToPdf, OnePdfPerJobNamedAfterTheCoverInTheCoversFolder) {
    EXPECT_TRUE(SystemPrinters().printer_list().names.contains("Print to PDF"));
    load_cover();
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    const QString first = folder() + QStringLiteral("/Star Wars.pdf");
    ASSERT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(testing_support::read_all(first).startsWith("%PDF"));
    EXPECT_EQ(host.status, "T1108: " + first);
    EXPECT_EQ(history(), "Star Wars");
    EXPECT_EQ(sent_to_printer(), 1);

    // A landscape letter sheet; the 10.75 inch cover is squeezed into the 10.5 inch printable width.
    const QImage page = layout_testing::rasterise_pdf(first, 20);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(220, 170));
    const QRect red = layout_testing::colour_box(page, Qt::red);
    EXPECT_NEAR(red.width(), 10.5 * 20, 3);
    EXPECT_NEAR(red.height(), 7.25 * 20, 3);

    // The same title again keeps the first file.
    load_cover();
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/Star Wars (2).pdf")));
    EXPECT_EQ(history(), "Star Wars\r\nStar Wars");
}

TEST_F(PrintToPdf, TitleNeverLeavesThePdfFolder) {
    load_cover();
    cover_state().cover_title = QStringLiteral("../../escape/me");
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    const QStringList files = QDir(folder()).entryList(QDir::Files);
    ASSERT_EQ(files, QStringList{"_.._escape_me.pdf"});
    EXPECT_FALSE(QFileInfo::exists(places.root() + QStringLiteral("/escape")));
}

// The end of the job is where a PDF printer finds out it cannot write: that is an
// error for the user, not a print.
TEST_F(PrintToPdf, AnUnwritableFolderIsAnErrorAndNothingIsRecorded) {
    places.write("covers/PDF", "a file where the folder should be");
    load_cover();
    EXPECT_EQ(print_cover(), PrintOutcome::error);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("482")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith("\r\nT1109")) << shown[0].toStdString();
    const QStringList logged = log_lines();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith("T1068 \"Star Wars\" t1064: 482The printer Print to PDF did not take the page"))
        << logged[0].toStdString();
    EXPECT_FALSE(printer_state().Printer->job_open());
    EXPECT_EQ(history(), "<missing>");
    EXPECT_TRUE(host.stats.empty());
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(PrintToPdf, DiscardedJobWritesNoFile) {
    load_cover();
    template_table(template_type::DVD)[1][col_Certified] = QStringLiteral("False");
    dialogs.script.answer_message(platform::Answer::no);
    ASSERT_EQ(print_cover(), PrintOutcome::not_drawn);
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(history(), "<missing>");
}

}  // namespace
