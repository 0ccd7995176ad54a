/*
 * Checks that ImageCodec turns picture bytes into the right image, or refuses them with a reason,
 * and that it writes JPEG as expected. Pictures are built in memory by Qt, by ImageMagick or byte
 * by byte, then go in either as a file through load_file or as bytes with a format name through
 * decode. The tests read the answer from DecodedImage: ok, error, size, pixels, type. Small valid
 * pictures prove the formats work, while cut, overwritten or oversized ones prove the refusals.
 * The memory test also relies on a process-wide peak mark, which it must reset before each
 * measurement.
 */
#include "platform/image_codec.h"
#include "platform/image_magick_reader.h"
#include "support/test_env.h"

#include <Magick++.h>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using testing_support::TestPlaces;

namespace {

// 8 x 6: the left half red, the right half blue, so a decoder that swaps
// channels or mirrors the picture is caught.
QImage sample() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter p(&image);
    p.fillRect(0, 0, 4, 6, Qt::red);
    return image;
}

// A failed write is recorded with the writer's own message but does not stop the test, because
// EXPECT is not fatal; the caller then gets whatever bytes reached the buffer.
QByteArray with_qt(const char* format) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(sample())) << format << ": " << writer.errorString().toStdString();
    return buffer.data();
}

// Leaving out the compression keeps the coder's default. ImageMagick is initialised on each call,
// before the first Magick object is made, so tests can use this helper in any order.
QByteArray with_magick(const char* coder, MagickCore::CompressionType compression = MagickCore::UndefinedCompression) {
    init_image_magick();
    const QImage rgb = sample().convertToFormat(QImage::Format_RGB888);
    // The constructor reads tightly packed RGB bytes, while QImage pads each row to a multiple of
    // four. At width 8 a row is 24 bytes and needs no padding, so the two layouts agree; a width
    // of 6 would give 18 bytes padded to 20 and shift every row after the first.
    Magick::Image image(8, 6, "RGB", Magick::CharPixel, rgb.constBits());
    if (compression != MagickCore::UndefinedCompression) image.compressType(compression);
    Magick::Blob blob;
    image.write(&blob, coder);
    // The length is passed because picture bytes may contain zeros, and the bytes are copied
    // because the blob dies with this function.
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

// A one-record Windows metafile with a placeable header: a red filled
// rectangle over a 8 x 6 unit frame at 72 units per inch.
QByteArray small_wmf() {
    QByteArray b;
    // Both writers put the low byte first whatever the machine's own order, as the metafile format
    // demands.
    auto u16 = [&b](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) { u16(quint16(v & 0xFFFF)); u16(quint16(v >> 16)); };
    u32(0x9AC6CDD7u); u16(0); u16(0); u16(0); u16(8); u16(6); u16(72); u32(0);
    quint16 check = 0;
    // The check is the exclusive or of the ten 16-bit words written so far, so it must be computed
    // after all 20 bytes are in place and before anything else is appended.
    for (int i = 0; i < 20; i += 2) check ^= quint16(uchar(b[i]) | (uchar(b[i + 1]) << 8));
    u16(check);
    // Stands at 22, after the placeable header and its check. The size field below counts from
    // here, not from the start of the file.
    const int header_at = b.size();
    u16(1); u16(9); u16(0x0300); u32(0); u16(1); u32(7); u16(0);  // size filled in below
    u32(7); u16(0x02FC); u16(0); u32(0x000000FF); u16(0);         // CreateBrushIndirect, red
    u32(4); u16(0x012D); u16(0);                                   // SelectObject 0
    u32(7); u16(0x041B); u16(6); u16(8); u16(0); u16(0);           // Rectangle
    u32(3); u16(0);                                                // end of file
    // Sizes are in 16-bit words: 9 for the header, then 7, 4, 7 and 3 for the records, 30 in all.
    // A record added or changed above alters this sum by itself, but its own leading length must
    // be set by hand.
    const quint32 words = quint32((b.size() - header_at) / 2);
    // The size field follows three 16-bit fields, hence 6 bytes past the header's start.
    qToLittleEndian<quint32>(words, b.data() + header_at + 6);
    return b;
}

// Its case below expects 1 x 1 and is not marked exact, since the two pixels compared there would
// lie outside so small a picture.
const QByteArray small_gif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

// The maker is a function, not ready bytes, so each picture is built in its own turn of the loop
// and a failed write is reported under that file's name.
struct FormatCase {
    const char* file;
    std::function<QByteArray()> make;
    int width;
    int height;
    bool exact;  // lossless: the sample's colours come back
};

// Compares red, green and blue separately and ignores alpha. A tolerance of 0 asks for equal
// colours.
bool near(QRgb a, QColor b, int tolerance) {
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

QByteArray huge_png() {
    // A valid signature and header claiming 100000 x 100000, then a few bytes.
    QByteArray ihdr("IHDR");
    // PNG stores numbers with the high byte first, unlike the BMP, PCX and TGA fields patched
    // further down.
    char dims[8];
    qToBigEndian<quint32>(100000, dims);
    qToBigEndian<quint32>(100000, dims + 4);
    // The length 5 is given because the text holds zero bytes, at which a plain append would stop.
    // The chunk is now 4 bytes of type and 13 of data.
    ihdr.append(dims, 8).append("\x08\x02\x00\x00\x00", 5);
    // The checksum is the usual CRC-32 taken bit by bit: start with all ones, fold in each byte,
    // invert at the end. It must be right, or a reader could refuse the header as damaged before
    // it looks at the size.
    quint32 crc = 0xFFFFFFFFu;
    for (char c : ihdr) {
        crc ^= uchar(c);
        // The bracket is all ones when the lowest bit is set and zero otherwise, so the polynomial
        // is applied only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    QByteArray out("\x89PNG\r\n\x1A\n", 8);
    char word[4];
    // The length counts the data alone, 13 bytes, while the checksum covers the type as well, 17
    // bytes.
    qToBigEndian<quint32>(13, word);
    out.append(word, 4).append(ihdr);
    qToBigEndian<quint32>(crc, word);
    out.append(word, 4);
    qToBigEndian<quint32>(16, word);  // the start of a data chunk, where reading the header stops
    out.append(word, 4).append("IDAT");
    // The 20 zeros stand for the 16 data bytes just announced and a 4-byte checksum.
    return out + QByteArray(20, '\0');
}

}  // namespace

TEST(ImageCodec, DecodesEveryListedFormatFromAFileOfItsName) {
    TestPlaces places;
    const std::vector<FormatCase> cases = {
        {"a.jpg", [] { return with_qt("jpeg"); }, 8, 6, false},
        {"a.jpeg", [] { return with_qt("jpeg"); }, 8, 6, false},
        {"a.png", [] { return with_qt("png"); }, 8, 6, true},
        {"a.gif", [] { return small_gif; }, 1, 1, false},
        {"a.bmp", [] { return with_qt("bmp"); }, 8, 6, true},
        {"a.dib", [] { return with_qt("bmp"); }, 8, 6, true},
        {"a.rle", [] { return with_magick("BMP", MagickCore::RLECompression); }, 8, 6, true},
        {"a.tif", [] { return with_magick("TIFF"); }, 8, 6, true},
        {"a.tiff", [] { return with_magick("TIFF", MagickCore::LZWCompression); }, 8, 6, true},
        {"zip.tif", [] { return with_magick("TIFF", MagickCore::ZipCompression); }, 8, 6, true},
        {"jpeg.tif", [] { return with_magick("TIFF", MagickCore::JPEGCompression); }, 8, 6, false},
        {"rle.psd", [] { return with_magick("PSD", MagickCore::RLECompression); }, 8, 6, true},
        {"a.tga", [] { return with_magick("TGA"); }, 8, 6, true},
        {"a.icb", [] { return with_magick("TGA", MagickCore::RLECompression); }, 8, 6, true},
        {"a.vda", [] { return with_magick("TGA"); }, 8, 6, true},
        {"a.vst", [] { return with_magick("TGA"); }, 8, 6, true},
        {"a.ico", [] { return with_qt("ico"); }, 8, 6, true},
        {"a.pbm", [] { return with_qt("pbm"); }, 8, 6, false},
        {"a.pgm", [] { return with_qt("pgm"); }, 8, 6, false},
        {"a.ppm", [] { return with_qt("ppm"); }, 8, 6, true},
        {"a.wbmp", [] { return with_qt("wbmp"); }, 8, 6, false},
        {"a.pcx", [] { return with_magick("PCX"); }, 8, 6, true},
        {"a.psd", [] { return with_magick("PSD"); }, 8, 6, true},
        {"a.sgi", [] { return with_magick("SGI"); }, 8, 6, true},
        {"a.wmf", [] { return small_wmf(); }, 8, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = places.write(QString::fromLatin1(c.file), c.make());
        const DecodedImage d = ImageCodec::load_file(path);
        ASSERT_TRUE(d.ok()) << d.error.toStdString();
        EXPECT_EQ(d.image.size(), QSize(c.width, c.height));
        if (c.exact) {
            // One point lies in each half. Swapped red and blue, or a picture mirrored left to
            // right, would exchange the two colours and fail both checks.
            EXPECT_TRUE(near(d.image.pixel(1, 1), Qt::red, 0));
            EXPECT_TRUE(near(d.image.pixel(6, 4), Qt::blue, 0));
        }
    }
}

TEST(ImageCodec, PhotoCdIsReadThroughImageMagick) {
    TestPlaces places;
    const QString path = places.write("a.pcd", with_magick("PCD"));
    const DecodedImage d = ImageCodec::load_file(path);
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    // Only a width above zero is asked for, not the sample's 8 x 6, so the test does not depend on
    // the size this format yields.
    EXPECT_GT(d.image.width(), 0);
    EXPECT_EQ(d.format, "pcd");
}

TEST(ImageCodec, TypeCodesComeFromContentNotTheName) {
    TestPlaces places;
    // PNG bytes under a .jpg name must open and report png; a decoder led by the ending would fail
    // or give the wrong type.
    const DecodedImage png_named_jpg = ImageCodec::load_file(places.write("cover.jpg", with_qt("png")));
    ASSERT_TRUE(png_named_jpg.ok());
    EXPECT_EQ(png_named_jpg.type, ImageType::png);
    const DecodedImage pcx_named_tga = ImageCodec::load_file(places.write("cover.tga", with_magick("PCX")));
    ASSERT_TRUE(pcx_named_tga.ok());
    EXPECT_EQ(pcx_named_tga.type, ImageType::pcx);
    EXPECT_EQ(ImageCodec::load_file(places.write("x.psd", with_magick("PSD"))).type, ImageType::psd);
    EXPECT_EQ(ImageCodec::load_file(places.write("x.wbmp", with_qt("wbmp"))).type, ImageType::wbmp);
}

TEST(ImageCodec, MetafilesAndPaintShopProPicturesAreRefusedWithAReason) {
    TestPlaces places;
    // A bare header, little-endian: record type 1 at the start and the signature at offset 40, the
    // marks by which an EMF is known. The rest stays zero.
    QByteArray emf(88, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    const DecodedImage e = ImageCodec::load_file(places.write("a.emf", emf));
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.error.contains("EMF")) << e.error.toStdString();
    const DecodedImage p = ImageCodec::load_file(places.write("a.psp", QByteArray("Paint Shop Pro Image File\n\x1a") + QByteArray(40, '\0')));
    EXPECT_FALSE(p.ok());
    EXPECT_TRUE(p.error.contains("Paint Shop Pro")) << p.error.toStdString();
    // Refused formats must also be denied when asked by name, so that can_decode and loading
    // agree; pcx shows that the answer is not simply no to everything.
    EXPECT_FALSE(ImageCodec::can_decode("emf"));
    EXPECT_FALSE(ImageCodec::can_decode("psp"));
    EXPECT_TRUE(ImageCodec::can_decode("pcx"));
}

TEST(ImageCodec, DamagedFilesOfEachMainFormatFailCleanly) {
    const std::vector<std::pair<const char*, QByteArray>> good = {
        {"jpeg", with_qt("jpeg")}, {"png", with_qt("png")}, {"bmp", with_qt("bmp")},
        {"tiff", with_magick("TIFF")}, {"tga", with_magick("TGA")}, {"gif", small_gif},
        {"pcx", with_magick("PCX")}, {"psd", with_magick("PSD")}, {"sgi", with_magick("SGI")},
        {"wbmp", with_qt("wbmp")}, {"wmf", small_wmf()},
    };
    for (const auto& [format, bytes] : good) {
        SCOPED_TRACE(format);
        // The signature survives, the rest is cut off or overwritten.
        QList<QByteArray> broken_forms = {bytes.left(qMin(12, int(bytes.size()) / 2)), QByteArray()};
        // A WBMP has no check of its own: after its header any bytes are pixels.
        if (QByteArray(format) != "wbmp") broken_forms << bytes.left(4) + QByteArray(bytes.size(), '\xFF');
        for (const QByteArray& broken : broken_forms) {
            const DecodedImage d = ImageCodec::decode(broken, QString::fromLatin1(format));
            EXPECT_FALSE(d.ok()) << broken.size();
            EXPECT_FALSE(d.error.isEmpty());
        }
    }
    // Content the library would otherwise take for a drawing language stays unread.
    EXPECT_FALSE(ImageCodec::decode("push graphic-context\nviewbox 0 0 8 6\npop graphic-context\n", "tga").ok());
    // The name given is one that can_decode accepts, so the refusal has to come from looking at
    // the content.
    EXPECT_FALSE(ImageCodec::decode("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='6'/>", "pcx").ok());
}

// The refusal names the format with the article it is spoken with.
TEST(ImageCodec, TheDamagedMessageNamesTheFormatWithItsArticle) {
    const struct {
        const char* format;
        const char* says;
    } cases[] = {
        {"icb", "The file is damaged or is not an ICB picture."},
        {"ico", "The file is damaged or is not an ICO picture."},
        {"sgi", "The file is damaged or is not an SGI picture."},
        {"tga", "The file is damaged or is not a TGA picture."},
        {"jpeg", "The file is damaged or is not a JPEG picture."},
        {"pcx", "The file is damaged or is not a PCX picture."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Empty bytes carry no signature, so the format in the message can come only from the name
        // passed in.
        EXPECT_EQ(ImageCodec::decode(QByteArray(), QString::fromLatin1(c.format)).error.toStdString(), c.says);
    }
}

TEST(ImageCodec, HugeDeclaredSizesAreRefusedBeforeDecoding) {
    QByteArray bmp(54, '\0');  // a header claiming 50000 x 50000 at 24 bits
    bmp.replace(0, 2, "BM");
    // Pixel data starts at 54, which is the 14-byte file header plus the 40-byte information
    // header whose size is written next. Consistent fields leave the dimensions as the reason to
    // refuse.
    qToLittleEndian<quint32>(54, bmp.data() + 10);
    qToLittleEndian<quint32>(40, bmp.data() + 14);
    qToLittleEndian<qint32>(50000, bmp.data() + 18);
    qToLittleEndian<qint32>(50000, bmp.data() + 22);
    qToLittleEndian<quint16>(1, bmp.data() + 26);
    qToLittleEndian<quint16>(24, bmp.data() + 28);
    QByteArray pcx = with_magick("PCX");  // window claims 60000 x 60000
    // The window's last column and row are inclusive, so 59999 counted from 0 makes 60000.
    qToLittleEndian<quint16>(59999, pcx.data() + 8);
    qToLittleEndian<quint16>(59999, pcx.data() + 10);
    QByteArray tga = with_magick("TGA");
    // 65535 is the largest value these 16-bit fields can hold.
    qToLittleEndian<quint16>(65535, tga.data() + 12);
    qToLittleEndian<quint16>(65535, tga.data() + 14);
    for (const auto& [format, bytes] : std::vector<std::pair<QString, QByteArray>>{
             {"png", huge_png()}, {"bmp", bmp}, {"pcx", pcx}, {"tga", tga}}) {
        SCOPED_TRACE(format.toStdString());
        const DecodedImage d = ImageCodec::decode(bytes, format);
        EXPECT_FALSE(d.ok());
        // These files also hold far too few bytes for their sizes, yet the message must speak of
        // size, not damage. The limit therefore has to be checked before any test of whether the
        // data could fill the picture.
        EXPECT_TRUE(d.error.contains("too large")) << d.error.toStdString();
    }
}

namespace {

// The header of a Targa file: `type` 2 is true colour, 10 the same in
// run-length packets; 24 bits a pixel.
QByteArray targa_header(int type, int width, int height) {
    // Bytes left at zero mean no identification text and no colour map, so pixel data begins
    // directly at offset 18.
    QByteArray h(18, '\0');
    h[2] = char(type);
    qToLittleEndian<quint16>(quint16(width), h.data() + 12);
    qToLittleEndian<quint16>(quint16(height), h.data() + 14);
    h[16] = 24;
    return h;
}

// This process's most memory in use (VmHWM) since the last reset_peak_memory().
qint64 peak_memory() {
    // The kernel gives the figure in kB, so it is multiplied by 1024. The result is -1 if the file
    // cannot be opened or has no such line.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Writing 5 here makes Linux lower the peak mark to the memory in use now.
bool reset_peak_memory() {
    QFile refs("/proc/self/clear_refs");
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

}  // namespace

// Targa files that claim millions of pixels and hold a few: the library's
// reader would fill every missing pixel, for seconds and a picture's memory.
// A file too short for any picture of its size is refused from its header;
// one that could hold its picture but does not is read in a child process,
// so the program's own memory stays as it was. Either is told as damaged.
TEST(ImageCodec, DamagedTargaFilesAreRefusedWithoutTheProgramsMemory) {
    QByteArray packets = targa_header(10, 4000, 3000);  // enough single-pixel packets to pass for 1/128 of it
    // One packet covers at most 128 pixels, so 12,000,000 pixels need at least 93,750 packets.
    // This writes 93,766 of 4 bytes each, enough to pass a test on length, but a leading 0 means
    // one literal pixel, so only 93,766 pixels are present.
    for (int i = 0; i < 4000 * 3000 / 128 + 16; ++i) packets.append("\x00\x80\x80\x80", 4);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"22 bytes for 6000 x 4000", targa_header(2, 6000, 4000) + QByteArray(4, '\0')},
        {"packets for 1/128 of 4000 x 3000", packets},
    };
    // Asked before measuring, so whatever this call brings into memory is not counted as growth.
    ASSERT_TRUE(ImageCodec::can_decode("tga"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, a higher peak left by an earlier test or case would hide what this
        // decode uses.
        ASSERT_TRUE(reset_peak_memory());
        const qint64 before = peak_memory();
        const DecodedImage d = ImageCodec::decode(c.bytes, "tga");
        const qint64 grown = peak_memory() - before;
        EXPECT_FALSE(d.ok());
        EXPECT_EQ(d.error, "The file is damaged or is not a TGA picture.");
        // The bound is 50,331,648 bytes. Filling 6000 x 4000 in this process at 4 bytes a pixel
        // would take 96,000,000 and break it.
        EXPECT_LT(grown, 48LL << 20) << grown / (1 << 20) << " MB";
    }
    // A whole Targa still opens, through both readers.
    const DecodedImage whole = ImageCodec::decode(with_magick("TGA"), "tga");
    ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
    EXPECT_EQ(whole.image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(whole.image.pixel(7, 5), qRgb(0, 0, 255));
    const QByteArray runs = with_magick("TGA", MagickCore::RLECompression);
    // Confirms that the encoder really wrote run-length packets; otherwise the next decode would
    // only repeat the uncompressed case.
    ASSERT_EQ(uchar(runs[2]), 10);
    const DecodedImage from_runs = ImageCodec::decode(runs, "tga");
    ASSERT_TRUE(from_runs.ok()) << from_runs.error.toStdString();
    EXPECT_EQ(from_runs.image.pixel(7, 5), qRgb(0, 0, 255));
}

TEST(ImageCodec, WritesJpegAtTheGivenQualityAndLaysTransparencyOnWhite) {
    TestPlaces places;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter reference(&buffer, "jpeg");
    reference.setQuality(75);
    ASSERT_TRUE(reference.write(sample()));
    // The bytes must equal those of Qt's own writer at the same quality, so any added metadata or
    // other writer setting that changes the output fails here. The comparison at 30 shows that the
    // quality is really passed on.
    EXPECT_EQ(ImageCodec::encode_jpeg(sample(), 75), buffer.data());
    EXPECT_NE(ImageCodec::encode_jpeg(sample(), 30), buffer.data());

    QImage clear(8, 6, QImage::Format_ARGB32);
    // Qt::transparent is black with alpha 0 and JPEG has no alpha, so merely dropping the alpha
    // would give black.
    clear.fill(Qt::transparent);
    const QString path = places.root() + "/clear.jpg";
    ASSERT_TRUE(ImageCodec::save_jpeg(clear, path, 75));
    const DecodedImage back = ImageCodec::load_file(path);
    ASSERT_TRUE(back.ok());
    // A small tolerance, because JPEG does not promise exact colours.
    EXPECT_TRUE(near(back.image.pixel(3, 3), Qt::white, 4));

    QString error;
    // A null image must fail with a message and leave no file behind.
    EXPECT_FALSE(ImageCodec::save_jpeg(QImage(), places.root() + "/none.jpg", 75, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(places.root() + "/none.jpg"));
}

TEST(ImageCodec, MissingFilesFoldersAndUnknownEndingsAreRefused) {
    TestPlaces places;
    EXPECT_FALSE(ImageCodec::load_file(places.root() + "/missing.png").ok());
    EXPECT_FALSE(ImageCodec::load_file(places.root()).ok());
    const DecodedImage d = ImageCodec::load_file(places.write("notes.txt", "hello"));
    EXPECT_FALSE(d.ok());
    EXPECT_FALSE(d.error.isEmpty());
    // Endings match in any letter case and map to one format name, so TIF gives tiff and rle gives
    // bmp; an unknown ending gives an empty string.
    EXPECT_EQ(ImageCodec::format_for_file_name("Cover.TIF"), "tiff");
    EXPECT_EQ(ImageCodec::format_for_file_name("x.rle"), "bmp");
    EXPECT_EQ(ImageCodec::format_for_file_name("x.txt"), "");
}
