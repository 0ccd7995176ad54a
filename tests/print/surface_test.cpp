/*
 * Checks the drawing surfaces at three levels: the mapping of a source rectangle onto picture
 * pixels, the preview page, and the PDF printer. Positions and sizes go in as twips, 1440 to the
 * inch, and are compared as pixels, printable area or file size. A PDF test makes a surface, sets
 * it up, draws, which opens the job, and then finishes it with EndDoc or KillDoc. The libraries
 * loaded into the process are shared by the tests, so the plugin check depends on what ran before
 * it.
 */
#include "platform/print_surface.h"
#include "print/preview_page.h"
#include "print/printer_collection.h"
#include "print/qprinter_surface.h"
#include "print/recording_surface.h"
#include "support/test_env.h"
#include "pdf_raster.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tarvex;
using layout_testing::solid;
using platform::SourceRect;
using testing_support::TestPlaces;

TEST(SurfacePaintMapping, SourceRectanglesAreClippedToThePicture) {
    const QImage pic = solid(Qt::red, 100, 50);  // natural size 1500 x 750 twips
    struct Case {
        const char* what;
        SourceRect source;
        QRectF pixels;
        QRectF target;
    };
    // Leaves y and height unset, which is why each case expects the full height of 50 pixels.
    auto src = [](std::optional<double> x, std::optional<double> w) {
        SourceRect s;
        s.x = x;
        s.width = w;
        return s;
    };
    // At 15 twips to the pixel, the strip at 300, 600 wide, becomes 40 pixels from pixel 20. The
    // strip at 1200 would end at 1800 but the picture ends at 1500, so 300 of its 600 twips
    // remain: 20 pixels, and a target 500 wide instead of 1000. Both must shrink together, or the
    // kept half would be stretched.
    const Case cases[] = {
        {"whole picture", {}, {0, 0, 100, 50}, {10, 20, 1000, 500}},
        {"left strip", src(std::nullopt, 750), {0, 0, 50, 50}, {10, 20, 1000, 500}},
        {"inside", src(300, 600), {20, 0, 40, 50}, {10, 20, 1000, 500}},
        // Half of the strip lies beyond the right edge: only the kept half is drawn,
        // at the place it would have had.
        {"past the right edge", src(1200, 600), {80, 0, 20, 50}, {10, 20, 500, 500}},
    };
    for (const Case& c : cases) {
        const auto m = platform::paint_mapping(pic, 10, 20, 1000, 500, c.source);
        ASSERT_TRUE(m) << c.what;
        EXPECT_EQ(m->source_pixels, c.pixels) << c.what;
        EXPECT_EQ(m->target, c.target) << c.what;
    }
    EXPECT_FALSE(platform::paint_mapping(pic, 0, 0, 100, 100, src(1600, 500))) << "no overlap draws nothing";
    EXPECT_FALSE(platform::paint_mapping(QImage(), 0, 0, 100, 100, {})) << "an empty picture draws nothing";
}

TEST(SurfacePreviewPage, ImageControlsAreReplacedAndRenderedWhereTheyArePlaced) {
    PreviewPage page(4250, 5500);
    // Both placements name the same slot at different spots, so a page that kept the first would
    // show green in the render.
    page.place_image(platform::ImageSlot::img_full, 0, 0, 300, 300, solid(Qt::green));
    page.place_image(platform::ImageSlot::img_full, 1500, 750, 1500, 3000, solid(Qt::red));
    page.setDrawWidth(1);
    page.Line(0, 4500, 4250, 4500);
    ASSERT_TRUE(page.slot(platform::ImageSlot::img_full));
    EXPECT_EQ(page.slot(platform::ImageSlot::img_full)->rect, QRectF(1500, 750, 1500, 3000));
    EXPECT_FALSE(page.slot(platform::ImageSlot::img_left));

    // 4250 / 15 = 283.3 gives 283 and 5500 / 15 = 366.7 gives 367. The picture at 1500, 750 lands
    // at pixel 100, 50, and the line at 4500 on row 300.
    const QImage shown = page.render(15);
    EXPECT_EQ(shown.size(), QSize(283, 367));
    EXPECT_EQ(layout_testing::colour_box(shown, Qt::red), QRect(100, 50, 100, 200));
    EXPECT_EQ(layout_testing::colour_box(shown, Qt::green), QRect()) << "the first placement was replaced";
    EXPECT_EQ(shown.pixelColor(50, 300), QColor(Qt::black)) << "the line on the sheet";

    page.clear();
    EXPECT_FALSE(page.slot(platform::ImageSlot::img_full));
    EXPECT_TRUE(page.display_list().empty());
}

TEST(SurfacePdfPrinter, PrintableAreaPaperAndQualityFollowTheSetUp) {
    TestPlaces places;
    auto pdf = QPrinterSurface::pdf(places.root() + "/a.pdf", 0.25);
    EXPECT_EQ(pdf->DeviceName(), "Print to PDF");
    EXPECT_TRUE(SystemPrinters().printer_list().names.endsWith("Print to PDF"));
    struct Case {
        int paper;
        platform::PageOrientation orientation;
        double width, height;
    };
    // Each figure is the paper's side less 360 twips at both ends, the 0.25 inch passed to pdf().
    // Paper 1 is 12240 x 15840 twips, so 11520 x 15120 remain, and landscape swaps the two. For
    // A4, 595 points are 11900 twips, leaving 11180.
    const Case cases[] = {
        {1, platform::PageOrientation::portrait, 11520, 15120},
        {1, platform::PageOrientation::landscape, 15120, 11520},
        {5, platform::PageOrientation::landscape, 19440, 11520},
        {9, platform::PageOrientation::portrait, 11180, 16120},  // A4 is 595 x 842 points
        {17, platform::PageOrientation::portrait, 15120, 23760},
        {3, platform::PageOrientation::portrait, 15120, 23760},
    };
    // One surface serves all the cases, so each set-up must fully replace the one before. The last
    // case leaves paper 3 in place, which the refusal check below relies on.
    for (const Case& c : cases) {
        ASSERT_TRUE(pdf->setPaperSize(c.paper)) << c.paper;
        ASSERT_TRUE(pdf->setOrientation(c.orientation));
        EXPECT_NEAR(pdf->ScaleWidth(), c.width, 1) << c.paper;
        EXPECT_NEAR(pdf->ScaleHeight(), c.height, 1) << c.paper;
    }
    EXPECT_FALSE(pdf->setPaperSize(42));
    EXPECT_EQ(pdf->PaperSize(), 3) << "a refused paper leaves the old one";
    EXPECT_FALSE(pdf->error_text().isEmpty());

    // A positive quality is the resolution itself, while -3 and -4 stand for 300 and 1200. Zero is
    // refused.
    ASSERT_TRUE(pdf->setPrintQuality(-3));
    EXPECT_EQ(pdf->resolution(), 300);
    ASSERT_TRUE(pdf->setPrintQuality(600));
    EXPECT_EQ(pdf->resolution(), 600);
    ASSERT_TRUE(pdf->setPrintQuality(-4));
    EXPECT_EQ(pdf->resolution(), 1200);
    EXPECT_FALSE(pdf->setPrintQuality(0));
    EXPECT_FALSE(pdf->setCopies(0));
}

// Searches the files mapped into this process, so it finds the plugin whoever loaded it. Where the
// map cannot be opened the answer is false.
bool print_plugin_loaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcupsprintersupport");
}

// A PDF is written without the system's printing modules: loading them costs a
// command-line print more than the page itself.
TEST(SurfacePdfPrinter, APdfIsWrittenWithoutThePrintingModules) {
    if (print_plugin_loaded()) GTEST_SKIP() << "an earlier test in this process loaded them";
    TestPlaces places;
    const QString file = places.root() + "/plain.pdf";
    auto pdf = QPrinterSurface::pdf(file);
    ASSERT_TRUE(pdf->setPaperSize(5));
    ASSERT_TRUE(pdf->setOrientation(platform::PageOrientation::landscape));
    ASSERT_TRUE(pdf->setPrintQuality(600));
    ASSERT_TRUE(pdf->setCopies(2));
    pdf->Line(0, 0, 1440, 1440);
    ASSERT_TRUE(pdf->EndDoc()) << pdf->error_text().toStdString();
    EXPECT_TRUE(QFile::exists(file));
    // Asked after EndDoc, so that set-up, drawing and writing are all covered.
    EXPECT_FALSE(print_plugin_loaded());
}

TEST(SurfacePdfPrinter, TheJobOpensLazilyAndKillDocSendsNothing) {
    TestPlaces places;
    const QString file = places.root() + "/killed.pdf";
    auto pdf = QPrinterSurface::pdf(file);
    EXPECT_FALSE(pdf->job_open());
    EXPECT_TRUE(pdf->EndDoc()) << "ending a job that never started sends nothing";
    EXPECT_FALSE(QFile::exists(file));

    // White and solid differ from the defaults, so the checks after KillDoc can tell a reset from
    // a state that was never changed.
    pdf->setForeColor(Qt::white);
    pdf->setFillStyle(platform::FillStyle::solid);
    pdf->Line(0, 0, 100, 100);
    EXPECT_TRUE(pdf->job_open());
    pdf->KillDoc();
    EXPECT_FALSE(pdf->job_open());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(pdf->ForeColor(), QColor(Qt::black)) << "the drawing state does not outlive the job";
    EXPECT_EQ(pdf->FillStyle(), platform::FillStyle::transparent);

    // A killed job must not spoil the surface: the next drawing opens a new job to the same path.
    pdf->Line(0, 0, 100, 100);
    EXPECT_TRUE(pdf->EndDoc());
    EXPECT_TRUE(QFile::exists(file));
}

TEST(SurfacePdfPrinter, LargePicturesAreScaledToTheirPanelBeforeTheyReachThePdf) {
    TestPlaces places;
    // Noise does not compress, so the file size shows how many pixels went in.
    QImage noise(3000, 2000, QImage::Format_RGB32);
    auto* rng = QRandomGenerator::global();
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        // The top byte is set to ff because RGB32 pixels are stored as opaque; only the lower
        // three bytes are random.
        for (int x = 0; x < noise.width(); ++x) line[x] = 0xff000000u | (rng->generate() & 0xffffffu);
    }
    const QString file = places.root() + "/small.pdf";
    auto pdf = QPrinterSurface::pdf(file);
    ASSERT_TRUE(pdf->setPrintQuality(300));
    pdf->PaintPicture(noise, 1440, 1440, 1440, 720);  // 1 x 0.5 inch: 300 x 150 dots
    ASSERT_TRUE(pdf->EndDoc());
    // 300 x 150 dots at 3 bytes each are 135000 bytes, well under the limit even with the PDF's
    // own overhead.
    const qint64 size = QFileInfo(file).size();
    EXPECT_GT(size, 0);
    EXPECT_LT(size, 400 * 1024) << "the whole 3000 x 2000 picture would take about 18 MB";
}
