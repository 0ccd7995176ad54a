#include "jpeg_variants.h"
#include "pdf_raster.h"
#include "platform/image_codec.h"
#include "platform/jpeg_header.h"
#include "print/pdf_jpeg_embed.h"
#include "print/picture_sources.h"
#include "print/qprinter_surface.h"
#include "support/test_env.h"

#include <Magick++.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

using namespace layout_testing;

namespace {

// Left half red, right half blue: where each lands shows the picture's placement.
QImage two_colour_picture(int width = 120, int height = 80) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

QByteArray cmyk_jpeg(const QImage& image) {
    const QByteArray rgb = jpeg_bytes(image);
    Magick::Blob in(rgb.constData(), size_t(rgb.size()));
    Magick::Image m(in);
    m.colorSpace(MagickCore::CMYKColorspace);
    m.magick("JPEG");
    Magick::Blob out;
    m.write(&out);
    return QByteArray(static_cast<const char*>(out.data()), qsizetype(out.length()));
}

QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of the page's images as pdfimages extracts them (JPEGs unchanged).
QList<QByteArray> embedded_images(const QString& pdf) {
    const QString prefix = pdf + QStringLiteral(".img");
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-all"), pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    QList<QByteArray> images;
    const QFileInfo base(prefix);
    for (const QString& name : QDir(base.path()).entryList({base.fileName() + QStringLiteral("*")}, QDir::Files,
                                                           QDir::Name))
        images.append(read_all(base.path() + QLatin1Char('/') + name));
    return images;
}

struct Printed {
    QList<QByteArray> images;
    QImage page;  // at 72 dpi: one pixel per 20 twips
};

// The file's picture as the cover holds it, painted on a PDF page at 300 dpi.
Printed print_picture_file(const QString& dir, const QString& name, const QByteArray& bytes,
                           const platform::SourceRect& source, double width_twips) {
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    const platform::DecodedImage picture = platform::ImageCodec::load_file(path);
    EXPECT_TRUE(picture.ok()) << picture.error.toStdString();
    tarvex::remember_picture_source(picture.image, path);
    const QString pdf = path + QStringLiteral(".pdf");
    auto surface = tarvex::QPrinterSurface::pdf(pdf, 0);
    EXPECT_TRUE(surface->setPrintQuality(300));
    surface->PaintPicture(picture.image, 1440, 1440, width_twips, width_twips * 2 / 3, source);
    EXPECT_TRUE(surface->EndDoc()) << surface->error_text().toStdString();
    return {embedded_images(pdf), rasterise_pdf(pdf, 72)};
}

}  // namespace

TEST(JpegHeader, ReadsTheFrameOrNothing) {
    const QByteArray baseline = jpeg_bytes(two_colour_picture(120, 80));
    const auto frame = platform::read_jpeg_frame(baseline);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size, QSize(120, 80));
    EXPECT_EQ(frame->components, 3);
    EXPECT_EQ(frame->process, 0);
    EXPECT_EQ(platform::read_jpeg_frame(jpeg_bytes(two_colour_picture(), true))->process, 2);
    for (const QByteArray& bad : {QByteArray(), QByteArray("\xFF\xD8", 2), baseline.left(20),
                                  QByteArray("\xFF\xD8\xFF\xE0\x00\x01", 6), QByteArray("PNG image")})
        EXPECT_FALSE(platform::read_jpeg_frame(bad));
}

// The orientation a file's Exif data gives, in either byte order; anything
// unreadable is not taken as upright.
TEST(JpegHeader, ReadsTheExifOrientation) {
    const QByteArray plain = jpeg_bytes(two_colour_picture(120, 80));
    const auto with_app1 = [&](const QByteArray& body) {
        const int length = int(body.size()) + 2;
        return plain.left(2) + QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body + plain.mid(2);
    };
    const auto exif = [&](const QByteArray& tiff) { return with_app1(QByteArray("Exif\0\0", 6) + tiff); };
    const QByteArray ifd_le_3 = QByteArray("II*\0\x08\0\0\0\x01\0", 10) + QByteArray("\x12\x01\x03\0\x01\0\0\0\x03\0\0\0", 12);
    const QByteArray ifd_le_1 = QByteArray("II*\0\x08\0\0\0\x01\0", 10) + QByteArray("\x12\x01\x03\0\x01\0\0\0\x01\0\0\0", 12);
    const QByteArray no_tag = QByteArray("II*\0\x08\0\0\0\x01\0", 10) + QByteArray("\x0F\x01\x02\0\x01\0\0\0\0\0\0\0", 12);
    const struct {
        const char* what;
        QByteArray jpeg;
        int orientation;
    } cases[] = {
        {"no Exif data", plain, 1},
        {"big-endian, turned", layout_testing::with_exif_orientation(plain), 6},
        {"little-endian, upside down", exif(ifd_le_3), 3},
        {"little-endian, upright", exif(ifd_le_1), 1},
        {"Exif without the tag", exif(no_tag), 1},
        {"an APP1 that is not Exif", with_app1("http://ns.adobe.com/xap/1.0/"), 1},
        {"cut Exif data", exif(ifd_le_3.left(14)), 0},
        {"no byte order", exif(QByteArray("XX*\0\x08\0\0\0", 8)), 0},
        {"cut before the frame", plain.left(30), 0},
        {"not a JPEG", QByteArray("PNG image"), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::jpeg_exif_orientation(c.jpeg), c.orientation) << c.what;
}

// A JPEG drawn whole and not shrunk goes into the PDF byte for byte; every other
// picture is drawn from its pixels. Either way the page shows it in its place.
TEST(JpegInPdf, OwnBytesWhereTheyShowAsDecodedElseThePixels) {
    testing_support::TestPlaces places;
    const QImage picture = two_colour_picture();
    QByteArray grey_jpeg = jpeg_bytes(picture.convertToFormat(QImage::Format_Grayscale8));
    struct Case {
        const char* what;
        const char* name;
        QByteArray bytes;
        platform::SourceRect source;
        double width_twips;
        bool own_bytes;
        bool grey = false;
    };
    const Case cases[] = {
        {"baseline colour JPEG", "c.jpg", jpeg_bytes(picture), {}, 3600, true},
        {"grey JPEG", "g.jpg", grey_jpeg, {}, 3600, true, true},
        {"JPEG shrunk to its panel", "s.jpg", jpeg_bytes(picture), {}, 360, false},
        {"progressive JPEG", "p.jpg", jpeg_bytes(picture, true), {}, 3600, false},
        {"CMYK JPEG", "k.jpg", cmyk_jpeg(picture), {}, 3600, false},
        {"JPEG with an orientation", "o.jpg", with_exif_orientation(jpeg_bytes(picture)), {}, 3600, false},
        {"PNG", "n.png", [&] {
             QByteArray b;
             QBuffer buf(&b);
             buf.open(QIODevice::WriteOnly);
             picture.save(&buf, "PNG");
             return b;
         }(), {}, 3600, false},
        {"strip of a JPEG", "t.jpg", jpeg_bytes(picture), {0.0, 0.0, 120 * 15.0, 80 * 15.0 - 1}, 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Printed printed = print_picture_file(places.root(), c.name, c.bytes, c.source, c.width_twips);
        ASSERT_EQ(printed.images.size(), 1);
        EXPECT_EQ(printed.images[0] == c.bytes, c.own_bytes);
        ASSERT_FALSE(printed.page.isNull());
        // 1440 twips = 72 pixels from the corner; a quarter in from each side of the target.
        const int w = int(c.width_twips / 20), h = w * 2 / 3;
        const QColor left = printed.page.pixelColor(72 + w / 4, 72 + h / 2);
        const QColor right = printed.page.pixelColor(72 + 3 * w / 4, 72 + h / 2);
        if (c.grey) {
            EXPECT_GT(left.lightness(), right.lightness()) << "red is lighter than blue in grey";
        } else {
            EXPECT_TRUE(near_colour(left, Qt::red)) << left.name().toStdString();
            EXPECT_TRUE(near_colour(right, Qt::blue)) << right.name().toStdString();
        }
    }
}

bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// A JPEG that goes in as it is costs no image plugin: asked for a JPEG
// encoder, Qt's PDF writer would load every plugin installed.
TEST(JpegInPdf, APictureKeptAsItIsLoadsNoOtherImagePlugin) {
    if (mapped("libqtiff") || mapped("libqgif")) GTEST_SKIP() << "an earlier test in this process loaded them";
    testing_support::TestPlaces places;
    // Made without Qt's image writer, which would load the plugins itself.
    const QImage picture = two_colour_picture().convertToFormat(QImage::Format_RGB888);
    QByteArray ppm = QByteArray("P6\n") + QByteArray::number(picture.width()) + ' ' +
                     QByteArray::number(picture.height()) + "\n255\n";
    for (int y = 0; y < picture.height(); ++y)
        ppm.append(reinterpret_cast<const char*>(picture.constScanLine(y)), picture.width() * 3);
    QProcess cjpeg;
    cjpeg.start(QStringLiteral("cjpeg"), {QStringLiteral("-quality"), QStringLiteral("90")});
    ASSERT_TRUE(cjpeg.waitForStarted(10000));
    cjpeg.write(ppm);
    cjpeg.closeWriteChannel();
    ASSERT_TRUE(cjpeg.waitForFinished(30000));
    const QByteArray jpeg = cjpeg.readAllStandardOutput();
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    const QString path = places.write("c.jpg", jpeg);
    const platform::DecodedImage loaded = platform::ImageCodec::load_file(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    tarvex::remember_picture_source(loaded.image, path);
    auto surface = tarvex::QPrinterSurface::pdf(path + ".pdf", 0);
    surface->PaintPicture(loaded.image, 1440, 1440, 3600, 2400, {});
    ASSERT_TRUE(surface->EndDoc()) << surface->error_text().toStdString();
    EXPECT_FALSE(mapped("libqtiff"));
    EXPECT_FALSE(mapped("libqgif"));
    EXPECT_EQ(embedded_images(path + ".pdf"), QList<QByteArray>{jpeg});
}

// A picture whose pixels changed after loading is not its file any more.
TEST(JpegInPdf, AnEditedPictureIsDrawnFromItsPixels) {
    testing_support::TestPlaces places;
    const QString path = places.root() + QStringLiteral("/e.jpg");
    const QByteArray bytes = jpeg_bytes(two_colour_picture());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QImage picture = platform::ImageCodec::load_file(path).image;
    tarvex::remember_picture_source(picture, path);
    ASSERT_TRUE(tarvex::embeddable_jpeg(picture));
    picture.setPixel(0, 0, qRgb(0, 255, 0));
    EXPECT_FALSE(tarvex::embeddable_jpeg(picture));
}

TEST(JpegInPdf, APdfWithoutTheStandInIsRefused) {
    tarvex::PdfJpegEmbedder embedder({});
    embedder.stand_in(jpeg_bytes(two_colour_picture()));
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawLine(0, 0, 100, 100);
    }
    EXPECT_FALSE(embedder.embed(pdf));
    EXPECT_FALSE(embedder.embed(QByteArray("%PDF-1.4\nnot a pdf")));
}

// A stand-in never has the size of another picture on the page, so only it is replaced.
TEST(JpegInPdf, StandInsAvoidTheSizesOfThePagesPictures) {
    tarvex::PdfJpegEmbedder embedder({QSize(1, 1), QSize(1, 3), QSize(40, 30)});
    const QByteArray jpeg = jpeg_bytes(two_colour_picture());
    EXPECT_EQ(embedder.stand_in(jpeg).size(), QSize(1, 2));
    EXPECT_EQ(embedder.stand_in(jpeg).size(), QSize(1, 4));
}
