/*
 * Checks the JPEG reader that returns a reduced picture, on input drawn and encoded on the spot.
 * Good input is compared with Qt's full decode and smooth scaling by the mean difference per
 * channel. Sizes that are no reduction, and data that is broken, must give a null image.
 */
#include "jpeg_variants.h"
#include "print/jpeg_reduced_read.h"

#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The gradient fills the whole image, which QImage leaves uninitialised, and the red block adds
// hard edges that a misplaced sample would shift.
QImage test_picture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, Qt::darkBlue);
    g.setColorAt(1, Qt::yellow);
    p.fillRect(image.rect(), g);
    p.fillRect(QRect(size.width() / 3, size.height() / 4, size.width() / 5, size.height() / 2), Qt::red);
    return image;
}

// The mean difference per channel between two pictures of one size.
double mean_difference(const QImage& a, const QImage& b) {
    // Both pictures are read at a's coordinates, so b must be at least as large, and an empty a
    // would divide by zero below.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace

TEST(JpegReducedRead, AveragesThePictureDownToTheSizeAsked) {
    const struct {
        QSize picture, reduced;
    } cases[] = {
        {{800, 600}, {400, 300}},  // whole steps
        {{800, 600}, {645, 435}},  // steps of a pixel and a bit, unequal either way
        {{801, 599}, {800, 599}},  // one way only
        {{640, 480}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reduced.width());
        const QByteArray jpeg = layout_testing::jpeg_bytes(test_picture(c.picture));
        // The yardstick is the decoded JPEG, not the drawn picture, so compression loss does not
        // count as a difference.
        const QImage decoded = QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB32);
        const QImage reduced = tarvex::read_jpeg_reduced(jpeg, c.reduced);
        ASSERT_EQ(reduced.size(), c.reduced);
        EXPECT_LT(mean_difference(reduced, decoded.scaled(c.reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                  3.0);
    }
}

TEST(JpegReducedRead, RefusesWhatIsNoReductionOrNoJpeg) {
    const QByteArray jpeg = layout_testing::jpeg_bytes(test_picture({80, 60}));
    EXPECT_TRUE(tarvex::read_jpeg_reduced(jpeg, {81, 60}).isNull());
    EXPECT_TRUE(tarvex::read_jpeg_reduced(jpeg, {40, 61}).isNull());
    EXPECT_TRUE(tarvex::read_jpeg_reduced(jpeg, {0, 30}).isNull());
    EXPECT_TRUE(tarvex::read_jpeg_reduced(QByteArray("not a picture"), {40, 30}).isNull());
    // Half a file must give null, not a picture with its lower part missing.
    EXPECT_TRUE(tarvex::read_jpeg_reduced(jpeg.left(jpeg.size() / 2), {40, 30}).isNull());
}
