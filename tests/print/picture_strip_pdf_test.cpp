#include "pdf_raster.h"
#include "print/display_list.h"
#include "support/test_env.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace layout_testing;

namespace {

constexpr int dpi = 720;

// One picture painted on a PDF page whose device pixels are 1/720 inch, and the
// red box that comes back from the page at the same resolution.
QRect painted_box(const QString& pdf, const QImage& picture, const QRectF& source, const QRectF& target) {
    {
        QPdfWriter writer(pdf);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QSizeF(6.5, 1.5), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        tarvex::draw_picture_scaled(painter, picture, source, target);
    }
    return colour_box(rasterise_pdf(pdf, dpi), Qt::red);
}

}  // namespace

// A fractional strip of a picture fills exactly its rectangle: the 5-inch
// panels of a Case Logic insert are 3600 pixels here, whatever the strip.
TEST(PictureStripOnPdf, AFractionalSourceStripFillsExactlyItsTarget) {
    testing_support::TestPlaces places;
    struct Case {
        const char* what;
        QSize picture;
        QRectF source;
    };
    const Case cases[] = {
        {"whole pixels", {1032, 40}, {0, 0, 588, 40}},
        {"strip enlarged", {1032, 40}, {0, 0, 588.24, 40}},
        {"short strip enlarged", {1032, 40}, {0, 0, 60.45, 40}},
        {"strip reduced", {8000, 40}, {0, 0, 4095.5, 40}},
        {"strip from a fractional left", {1032, 40}, {100.44, 0, 300.3, 40}},
        {"strip up to the right edge", {1032, 40}, {691.44, 0, 340.56, 40}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage picture = solid(Qt::red, c.picture.width(), c.picture.height());
        const QRectF target(360, 180, 3600, 360);
        const QRect box = painted_box(places.root() + QStringLiteral("/s%1.pdf").arg(++n), picture, c.source, target);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_NEAR(box.left(), 360, 1.0);
        EXPECT_NEAR(box.width(), 3600, 1.0);
        EXPECT_NEAR(box.top(), 180, 1.0);
        EXPECT_NEAR(box.height(), 360, 1.0);
    }
}
