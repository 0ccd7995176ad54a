/*
 * Checks that pictures survive encoding and decoding in each writable type, and that bad input
 * gives an error text in place of output. Small generated pictures go through
 * ImageCodec::encode(), and the bytes are decoded and compared pixel by pixel or inspected for the
 * marks a setting should leave. The save test works on real files in a temporary place, and the
 * last test damages good metafiles to see that the reader refuses them.
 */
#include "platform/image_codec.h"
#include "platform/image_metafile.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::ImageCodec;
using platform::ImageType;
using platform::SaveSettings;

namespace {

// 4 x 3 pixels, each its own colour, so a mirrored or shifted row shows.
QImage distinct_picture() {
    QImage image(4, 3, QImage::Format_RGB888);
    const QRgb colours[3][4] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)},
                                {qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(255, 255, 255), qRgb(0, 0, 0)},
                                {qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 128), qRgb(128, 128, 128)}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) image.setPixel(x, y, colours[y][x]);
    return image;
}

// Black and white halves, for the two-colour types.
QImage bilevel_picture() {
    // The edge lies at x = 8, on the border of JPEG's 8 x 8 blocks, so no block has to hold both
    // colours.
    QImage image(16, 8, QImage::Format_RGB888);
    image.fill(Qt::white);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// Gives the largest difference in any one colour channel: (255, 0, 0) against (250, 3, 0) gives 5,
// and 0 means equal colours. Alpha is not compared. The loops run over the size of a, so b must be
// at least as large.
int max_difference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// One row of the round-trip table. two_colours picks bilevel_picture() as the input, which the
// JPEG rows use too, and tolerance is the largest channel difference accepted, so 0 asks for exact
// pixels.
struct RoundTrip {
    ImageType type;
    const char* format;
    bool two_colours;  // the type keeps black and white only
    int tolerance;     // lossy types
    SaveSettings settings;
};

// Starts from the default settings and applies one change, so a table row names just what it
// varies.
SaveSettings with(std::function<void(SaveSettings&)> change) {
    SaveSettings s;
    change(s);
    return s;
}

}  // namespace

TEST(ImageCodecSave, EveryTypeReadsBackAsWritten) {
    const std::vector<RoundTrip> cases = {
        {ImageType::jpeg, "jpeg", true, 40, with([](SaveSettings& s) { s.jpeg_quality = 100; })},
        {ImageType::jpeg, "jpeg", true, 40, with([](SaveSettings& s) { s.jpeg_progressive = true; })},
        {ImageType::png, "png", false, 0, {}},
        {ImageType::psd, "psd", false, 0, {}},
        {ImageType::tiff, "tiff", false, 0, {}},
        {ImageType::tiff, "tiff", true, 0, with([](SaveSettings& s) { s.tiff_compression = 1; })},
        {ImageType::tiff, "tiff", true, 0, with([](SaveSettings& s) { s.tiff_compression = 2; })},
        {ImageType::tiff, "tiff", true, 40, with([](SaveSettings& s) { s.tiff_compression = 3; })},
        {ImageType::tiff, "tiff", false, 0, with([](SaveSettings& s) { s.tiff_compression = 4; })},
        {ImageType::tiff, "tiff", false, 0, with([](SaveSettings& s) { s.tiff_compression = 5; })},
        {ImageType::tiff, "tiff", false, 0, with([](SaveSettings& s) { s.tiff_compression = 6; })},
        {ImageType::pcx, "pcx", false, 0, {}},
        {ImageType::tga, "tga", false, 0, {}},
        {ImageType::wbmp, "wbmp", true, 0, {}},
        {ImageType::bmp, "bmp", false, 0, {}},
        {ImageType::bmp, "bmp", false, 0, with([](SaveSettings& s) { s.bmp_rle = true; })},
        {ImageType::wmf, "wmf", false, 0, {}},
        {ImageType::wmf, "wmf", false, 0, with([](SaveSettings& s) { s.wmf_placeable = false; })},
        {ImageType::emf, "emf", false, 0, {}},
    };
    for (const auto& c : cases) {
        // The compression number tells the TIFF rows apart; for other formats it is merely the
        // default.
        SCOPED_TRACE(std::string(c.format) + " tiff " + std::to_string(c.settings.tiff_compression));
        const QImage original = c.two_colours ? bilevel_picture() : distinct_picture();
        QString error;
        const QByteArray bytes = ImageCodec::encode(original, c.type, c.settings, &error);
        ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
        // A format that sniffing can't recognise gives an empty name and passes here; the check
        // fails only when the bytes are taken for a different format.
        EXPECT_EQ(ImageCodec::sniff_format(bytes).isEmpty() ? QString::fromLatin1(c.format) : ImageCodec::sniff_format(bytes),
                  QString::fromLatin1(c.format));
        // The format name is passed along, so types that sniffing can't recognise can be decoded
        // too.
        const auto decoded = ImageCodec::decode(bytes, QString::fromLatin1(c.format));
        ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
        EXPECT_EQ(decoded.type, c.type);
        // Must hold before max_difference() runs, since that reads both pictures at the same
        // coordinates.
        ASSERT_EQ(decoded.image.size(), original.size());
        EXPECT_LE(max_difference(decoded.image, original), c.tolerance);
    }
}

TEST(ImageCodecSave, SettingsShapeTheFile) {
    const QImage picture = distinct_picture();
    const auto bmp = ImageCodec::encode(picture, ImageType::bmp, with([](SaveSettings& s) { s.bmp_rle = true; }));
    // Keeps the read of byte 30 inside the data. The compression field is there: 14 bytes of file
    // header plus 16 into the info header.
    ASSERT_GE(bmp.size(), 34);
    EXPECT_EQ(quint8(bmp[30]), 1) << "run-length BMP (RLE8)";
    const auto placeable = ImageCodec::encode(picture, ImageType::wmf, {});
    const auto bare = ImageCodec::encode(picture, ImageType::wmf, with([](SaveSettings& s) { s.wmf_placeable = false; }));
    // The placeable form puts a 22-byte header before an otherwise equally long metafile.
    EXPECT_EQ(placeable.size(), bare.size() + 22);
    EXPECT_TRUE(placeable.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)));
    const auto progressive = ImageCodec::encode(picture, ImageType::jpeg, with([](SaveSettings& s) { s.jpeg_progressive = true; }));
    EXPECT_TRUE(progressive.contains(QByteArray("\xFF\xC2", 2))) << "progressive frame marker";
}

// Quality 0 and 101 lie just outside 1 to 100. The negative smoothing is paired with PNG, which
// shows that settings are checked even when the chosen type has no use for them.
TEST(ImageCodecSave, InvalidSettingsAndTypesAreRefusedWithAReason) {
    const std::vector<std::pair<SaveSettings, ImageType>> cases = {
        {with([](SaveSettings& s) { s.jpeg_quality = 0; }), ImageType::jpeg},
        {with([](SaveSettings& s) { s.jpeg_quality = 101; }), ImageType::jpeg},
        {with([](SaveSettings& s) { s.jpeg_smoothing = -1; }), ImageType::png},
        {with([](SaveSettings& s) { s.tiff_compression = 7; }), ImageType::tiff},
        {{}, ImageType::other},
    };
    for (const auto& [settings, type] : cases) {
        QString error;
        EXPECT_TRUE(ImageCodec::encode(distinct_picture(), type, settings, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    // A null picture is refused in the same way, even with valid settings and type.
    EXPECT_TRUE(ImageCodec::encode(QImage(), ImageType::png, {}, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(ImageCodecSave, AFailedSaveLeavesTheOldFileWhole) {
    testing_support::TestPlaces places;
    const QString path = places.write("kept.png", "old bytes");
    QString error;
    // Quality 0 makes the encoding fail, and the existing file must not have been emptied or
    // replaced by then.
    EXPECT_FALSE(ImageCodec::save_file(distinct_picture(), path, ImageType::jpeg,
                                       with([](SaveSettings& s) { s.jpeg_quality = 0; }), &error));
    EXPECT_EQ(testing_support::read_all(path), QByteArray("old bytes"));
    EXPECT_FALSE(ImageCodec::save_file(distinct_picture(), places.root() + "/no/such/folder/x.png", ImageType::png, {}, &error));
    // The same path takes a valid save, so the old bytes stayed because of the refused setting and
    // not because the file couldn't be written.
    EXPECT_TRUE(ImageCodec::save_file(distinct_picture(), path, ImageType::png, {}, &error)) << error.toStdString();
    EXPECT_TRUE(testing_support::read_all(path).startsWith("\x89PNG"));
}

// Damaged metafiles of our own kind: cut anywhere, or with sizes that point
// outside the file, they give a clear error and never a picture or a crash.
TEST(ImageCodecSave, DamagedMetafilesAreRefused) {
    for (const auto type : {ImageType::wmf, ImageType::emf}) {
        const QString format = ImageCodec::format_of_type(type);
        const QByteArray good = ImageCodec::encode(distinct_picture(), type, {});
        ASSERT_FALSE(good.isEmpty());
        // The cuts run from an empty file to one that lacks just its last byte; even that one must
        // be refused.
        for (qsizetype cut : {qsizetype(0), qsizetype(10), qsizetype(30), qsizetype(60), qsizetype(100), good.size() - 1}) {
            SCOPED_TRACE(format.toStdString() + " cut at " + std::to_string(cut));
            const auto decoded = ImageCodec::decode(good.left(cut), format);
            EXPECT_FALSE(decoded.ok());
            EXPECT_FALSE(decoded.error.isEmpty());
        }
        QByteArray huge = good;
        // The bitmap's width field: a size far beyond the data.
        const qsizetype dib = huge.indexOf(QByteArray("\x28\x00\x00\x00", 4), type == ImageType::wmf ? 40 : 88);
        // indexOf() gives -1 when nothing is found. The search starts behind the file headers (22
        // + 18 = 40 bytes for WMF, 88 for EMF), so that a 40 in a header isn't taken for the
        // bitmap header's size.
        ASSERT_GT(dib, 0);
        // The width follows the 4-byte size, low byte first, so this is its second byte: width 4
        // becomes 127 * 256 + 4 = 32516.
        huge[dib + 5] = '\x7F';
        EXPECT_TRUE(platform::read_metafile_bitmap(huge).isNull());
        // The untouched bytes still read, so the refusal above comes from the changed width.
        EXPECT_FALSE(platform::read_metafile_bitmap(good).isNull());
    }
}
