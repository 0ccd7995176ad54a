#include "platform/image_codec.h"
#include "support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Noise compresses badly, so the scan is long and a cut lands inside it.
QByteArray noisy_jpeg(int side, bool progressive = false) {
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, random.generate() | 0xFF000000u);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

// `inner` (a whole JPEG) placed in an APP1 segment right after the start marker.
QByteArray with_thumbnail(const QByteArray& outer, const QByteArray& inner) {
    QByteArray segment("\xFF\xE1", 2);
    const int length = int(inner.size()) + 2;
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(inner);
    return outer.left(2) + segment + outer.mid(2);
}

}  // namespace

TEST(ImageCodecJpeg, ACutOffJpegIsDamagedWhileWholeOnesStillOpen) {
    const QByteArray baseline = noisy_jpeg(200);
    const QByteArray progressive = noisy_jpeg(200, true);
    const QByteArray thumbnail = noisy_jpeg(16);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"whole", baseline, true},
        {"whole progressive", progressive, true},
        {"bytes after the end marker", baseline + QByteArray(64, '\0'), true},
        {"whole with a thumbnail", with_thumbnail(baseline, thumbnail), true},
        {"cut in the middle", baseline.left(baseline.size() / 2), false},
        {"cut two bytes short", baseline.left(baseline.size() - 2), false},
        {"cut one byte short", baseline.left(baseline.size() - 1), false},
        {"progressive cut", progressive.left(progressive.size() * 2 / 3), false},
        {"cut with a whole thumbnail before it", with_thumbnail(baseline, thumbnail).left(baseline.size() / 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage d = ImageCodec::decode(c.bytes, QStringLiteral("jpeg"));
        EXPECT_EQ(d.ok(), c.opens) << d.error.toStdString();
        EXPECT_EQ(d.error.isEmpty(), c.opens);
        if (c.opens) {
            EXPECT_EQ(d.image.size(), QSize(200, 200));
        }
    }
}

TEST(ImageCodecJpeg, ACutOffJpegFileIsRefusedWithTheDamagedReason) {
    testing_support::TestPlaces places;
    const QByteArray bytes = noisy_jpeg(200);
    const QString path = places.write(QStringLiteral("cut.jpg"), bytes.left(bytes.size() / 2));
    const DecodedImage d = ImageCodec::load_file(path);
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.error, QStringLiteral("The file is damaged or is not a JPEG picture."));
}

// A JPEG only sized for showing is sized from its frame header; the read that
// follows at that size gives just that size, and a header claiming a huge
// picture is refused as the reader would refuse it.
TEST(ImageCodecJpeg, APictureOnlySizedTakesItsSizeFromItsHeader) {
    const auto jpeg = [](QImage::Format format, bool progressive) {
        QImage image(240, 160, format);
        image.fill(Qt::darkCyan);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(progressive);
        EXPECT_TRUE(writer.write(image));
        return buffer.data();
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"colour", jpeg(QImage::Format_RGB32, false)},
        {"progressive", jpeg(QImage::Format_RGB32, true)},
        {"grey", jpeg(QImage::Format_Grayscale8, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedImage sized = ImageCodec::decode(c.bytes, "jpeg", QSize(50, 30), PixelRead::later);
        EXPECT_TRUE(sized.image.isNull());
        EXPECT_EQ(sized.full_size, QSize(240, 160));
        EXPECT_EQ(sized.unread_size, QSize(60, 40));  // a quarter still covers 50 x 30
        EXPECT_EQ(sized.format, "jpeg");
        EXPECT_EQ(ImageCodec::decode(c.bytes, "jpeg", sized.unread_size).image.size(), QSize(60, 40));
        // Shown nearly whole: read now.
        EXPECT_EQ(ImageCodec::decode(c.bytes, "jpeg", QSize(200, 150), PixelRead::later).image.size(),
                  QSize(240, 160));
    }
    QByteArray huge = cases[0].bytes;
    const qsizetype frame = huge.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    qToBigEndian<quint16>(60000, huge.data() + frame + 5);
    qToBigEndian<quint16>(60000, huge.data() + frame + 7);
    const DecodedImage refused = ImageCodec::decode(huge, "jpeg", QSize(50, 30), PixelRead::later);
    EXPECT_FALSE(refused.unread_size.isValid());
    EXPECT_TRUE(refused.error.contains("too large")) << refused.error.toStdString();
}
