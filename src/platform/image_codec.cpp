#include "platform/image_codec.h"

#include "platform/atomic_file.h"
#include "platform/diagnostics.h"
#include "platform/image_magick_reader.h"
#include "platform/image_magick_writer.h"
#include "platform/image_metafile.h"
#include "platform/jpeg_header.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <mutex>

namespace platform {
namespace {

// One row per format name: Qt's reader, ImageMagick's coder (tried when Qt
// has no reader or its reader fails), and the imaging control's type code.
struct FormatRow {
    const char* name;
    const char* qt;
    const char* magick;
    ImageType type;
};

constexpr std::array<FormatRow, 21> format_rows{{
    {"jpeg", "jpeg", nullptr, ImageType::jpeg},
    {"png", "png", nullptr, ImageType::png},
    {"gif", "gif", nullptr, ImageType::other},
    {"bmp", "bmp", "BMP", ImageType::bmp},
    // TIFF only through ImageMagick: libtiff keeps one error handler for the
    // whole process, and ImageMagick's handler must never see Qt's reads.
    {"tiff", nullptr, "TIFF", ImageType::tiff},
    {"tga", "tga", "TGA", ImageType::tga},
    // Targa files under the names other programs gave them.
    {"icb", "tga", "TGA", ImageType::tga},
    {"vda", "tga", "TGA", ImageType::tga},
    {"vst", "tga", "TGA", ImageType::tga},
    {"ico", "ico", nullptr, ImageType::other},
    {"pbm", "pbm", nullptr, ImageType::other},
    {"pgm", "pgm", nullptr, ImageType::other},
    {"ppm", "ppm", nullptr, ImageType::other},
    {"wbmp", "wbmp", "WBMP", ImageType::wbmp},
    {"pcx", nullptr, "PCX", ImageType::pcx},
    {"psd", nullptr, "PSD", ImageType::psd},
    {"pcd", nullptr, "PCD", ImageType::other},
    {"sgi", nullptr, "SGI", ImageType::other},
    {"wmf", nullptr, "WMF", ImageType::wmf},
    // No reader exists for these on this system.
    {"emf", nullptr, nullptr, ImageType::emf},
    {"psp", nullptr, nullptr, ImageType::other},
}};

const FormatRow* row_of(const QString& format) {
    for (const auto& row : format_rows)
        if (format == QLatin1String(row.name)) return &row;
    return nullptr;
}

struct Ending {
    const char* ending;
    const char* format;
};

constexpr std::array<Ending, 25> endings{{
    {"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"jpe", "jpeg"}, {"png", "png"}, {"gif", "gif"},
    {"bmp", "bmp"}, {"dib", "bmp"}, {"rle", "bmp"},  // .dib and .rle are Windows bitmaps
    {"tif", "tiff"}, {"tiff", "tiff"}, {"tga", "tga"}, {"icb", "icb"}, {"vda", "vda"},
    {"vst", "vst"}, {"ico", "ico"}, {"pbm", "pbm"}, {"pgm", "pgm"}, {"ppm", "ppm"},
    {"wbmp", "wbmp"}, {"pcx", "pcx"}, {"psd", "psd"}, {"pcd", "pcd"}, {"sgi", "sgi"},
    {"wmf", "wmf"}, {"emf", "emf"},
}};

bool starts_with(const QByteArray& bytes, const char* signature, int length, int offset = 0) {
    return bytes.size() >= offset + length && std::memcmp(bytes.constData() + offset, signature, length) == 0;
}

uchar byte_at(const QByteArray& bytes, int i) { return i < bytes.size() ? uchar(bytes[i]) : 0; }

// The refusal of a picture by its size, with the limits, for the user.
DecodedImage refused_size(qint64 width, qint64 height) {
    const auto& l = ImageCodec::limits();
    const QString size = width > 0 && height > 0 ? QStringLiteral(" (%1 x %2 pixels)").arg(width).arg(height) : QString();
    DecodedImage result;
    result.too_large = true;
    result.error = QStringLiteral("The picture is too large to open%1: the limit is %2 pixels on a side and %3 pixels "
                                  "in all.")
                       .arg(size, QString::number(l.max_side), QLocale(QLocale::English).toString(l.max_pixels));
    return result;
}

// The formats are named by their letters: "an" before those spoken with a
// vowel first (ICB, ICO, SGI, EMF), "a" before the others.
QString damaged_text(const QString& format) {
    const QString name = format.toUpper();
    const bool vowel_sound = !name.isEmpty() && QStringLiteral("AEFHILMNORSX").contains(name.front());
    return QStringLiteral("The file is damaged or is not %1 %2 picture.")
        .arg(vowel_sound ? QStringLiteral("an") : QStringLiteral("a"), name);
}

bool within_limits(qint64 width, qint64 height) {
    const auto& l = ImageCodec::limits();
    return width > 0 && height > 0 && width <= l.max_side && height <= l.max_side &&
           width * height <= l.max_pixels;
}

void init_qt_reader_limit() {
    static std::once_flag once;
    std::call_once(once, [] {
        QImageReader::setAllocationLimit(int(ImageCodec::limits().max_pixels * 4 / (1024 * 1024)));
    });
}

// True when Qt has a reader for `format`. Asking for that one reader loads at
// most its own plugin; the list of all supported formats would load every
// image plugin installed.
bool qt_reads(const char* format) {
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader reader(&nothing, format);
    reader.setAutoDetectImageFormat(false);
    reader.supportsOption(QImageIOHandler::Size);  // finds the reader, reads nothing
    return reader.error() != QImageReader::UnsupportedFormatError;
}

// The JPEG reader scales by 1/2, 1/4 or 1/8 while it decodes: the smallest
// of these that still covers `shown_at` either way, or the whole picture.
QSize reduced_jpeg_size(QSize full, QSize shown_at) {
    for (int d : {8, 4, 2}) {
        const QSize reduced((full.width() + d - 1) / d, (full.height() + d - 1) / d);
        if (reduced.width() >= shown_at.width() && reduced.height() >= shown_at.height()) return reduced;
    }
    return full;
}

// A JPEG only to be sized, at a size its reduced read will cover: its frame
// header says how large it is, without loading an image reader. Nothing when
// the header does not tell or the reader would read it whole now anyway.
std::optional<DecodedImage> size_jpeg_only(const QByteArray& bytes, QSize shown_at) {
    const std::optional<JpegFrame> frame = read_jpeg_frame(bytes);
    if (!frame || !shown_at.isValid() || frame->bits != 8) return std::nullopt;
    if (!within_limits(frame->size.width(), frame->size.height()))
        return refused_size(frame->size.width(), frame->size.height());
    DecodedImage result;
    const QSize reduced = reduced_jpeg_size(frame->size, shown_at);
    if (reduced == frame->size) return std::nullopt;
    result.full_size = frame->size;
    result.unread_size = reduced;
    return result;
}

DecodedImage decode_with_qt(const QByteArray& bytes, const FormatRow& row, QSize shown_at, PixelRead read) {
    init_qt_reader_limit();
    DecodedImage result;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, row.qt);
    reader.setAutoDetectImageFormat(false);  // the named reader or none
    reader.setAutoTransform(false);          // pictures are shown as stored
    if (!reader.canRead()) {
        result.error = damaged_text(QLatin1String(row.name));
        return result;
    }
    const QSize declared = reader.size();
    if (declared.isValid() && !within_limits(declared.width(), declared.height()))
        return refused_size(declared.width(), declared.height());
    result.full_size = declared;
    if (row.type == ImageType::jpeg && declared.isValid() && shown_at.isValid()) {
        const QSize reduced = reduced_jpeg_size(declared, shown_at);
        if (read == PixelRead::later && reduced != declared) {
            result.unread_size = reduced;
            return result;
        }
        reader.setScaledSize(reduced);
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        report(Severity::debug, QStringLiteral("Qt reader (%1): %2").arg(QLatin1String(row.qt), reader.errorString()));
        result.error = damaged_text(QLatin1String(row.name));
        return result;
    }
    if (!within_limits(image.width(), image.height())) return refused_size(image.width(), image.height());
    if (!result.full_size.isValid()) result.full_size = image.size();
    result.image = std::move(image);
    return result;
}

// Qt's JPEG reader fills what a cut-off file lacks with grey and reports
// success, so the end marker is looked for here: it must follow the last scan.
// Entropy-coded data cannot hold it (0xFF is stuffed there), while a thumbnail
// in the header does not count because the main image's scans come later.
// The end marker is looked for from the end and the scans from the start, so
// a whole file is not searched through.
bool jpeg_is_complete(const QByteArray& bytes) {
    const QByteArrayView scan("\xFF\xDA", 2);
    const qsizetype end = bytes.lastIndexOf(QByteArrayView("\xFF\xD9", 2));
    if (end < 0) return false;
    const qsizetype first_scan = bytes.indexOf(scan);
    return first_scan >= 0 && first_scan < end && bytes.indexOf(scan, end) < 0;
}

// True when a Targa file is too short for the picture its header claims:
// each pixel stored whole, or in run-length packets of at most 128 pixels.
// Both readers would otherwise fill the missing pixels one by one, which for
// a few bytes claiming millions of pixels takes seconds and a picture's memory.
bool targa_too_short(const QByteArray& b) {
    if (b.size() < 18) return false;  // the readers refuse it at once
    const int type = byte_at(b, 2);
    const bool runs = type == 9 || type == 10 || type == 11;
    if (!runs && type != 1 && type != 2 && type != 3) return false;
    const qint64 colour_map = byte_at(b, 1) ? (byte_at(b, 5) | byte_at(b, 6) << 8) * ((byte_at(b, 7) + 7) / 8) : 0;
    const qint64 width = byte_at(b, 12) | byte_at(b, 13) << 8;
    const qint64 height = byte_at(b, 14) | byte_at(b, 15) << 8;
    if (!within_limits(width, height)) return false;  // the readers refuse it for its size
    const qint64 pixels = width * height;
    const qint64 pixel_bytes = std::max(1, (byte_at(b, 16) + 7) / 8);
    const qint64 data = runs ? (pixels + 127) / 128 * (1 + pixel_bytes) : pixels * pixel_bytes;
    return 18 + byte_at(b, 0) + colour_map + data > b.size();
}

QString unreadable_text(const QString& format) {
    if (format == QLatin1String("emf"))
        return QStringLiteral("Windows enhanced metafiles (EMF) cannot be read on this system.");
    if (format == QLatin1String("psp"))
        return QStringLiteral("Paint Shop Pro pictures (PSP) cannot be read on this system.");
    return QStringLiteral("This type of picture cannot be read on this system.");
}

}  // namespace

const ImageLimits& ImageCodec::limits() {
    static const ImageLimits limits;
    return limits;
}

QString ImageCodec::format_for_file_name(const QString& file_name) {
    const QString suffix = QFileInfo(file_name).suffix().toLower();
    for (const auto& e : endings)
        if (suffix == QLatin1String(e.ending)) return QLatin1String(e.format);
    if (suffix == QLatin1String("psp")) return QStringLiteral("psp");
    return {};
}

QString ImageCodec::sniff_format(const QByteArray& b) {
    if (starts_with(b, "\xFF\xD8\xFF", 3)) return QStringLiteral("jpeg");
    if (starts_with(b, "\x89PNG\r\n\x1A\n", 8)) return QStringLiteral("png");
    if (starts_with(b, "GIF87a", 6) || starts_with(b, "GIF89a", 6)) return QStringLiteral("gif");
    if (starts_with(b, "BM", 2)) {
        const uchar header = byte_at(b, 14);  // size of the info header
        if (byte_at(b, 15) == 0 && (header == 12 || header == 40 || header == 52 || header == 56 ||
                                    header == 64 || header == 108 || header == 124))
            return QStringLiteral("bmp");
    }
    if (starts_with(b, "II*\0", 4) || starts_with(b, "MM\0*", 4)) return QStringLiteral("tiff");
    if (starts_with(b, "8BPS", 4)) return QStringLiteral("psd");
    if (starts_with(b, "\xD7\xCD\xC6\x9A", 4)) return QStringLiteral("wmf");  // placeable header
    if ((starts_with(b, "\x01\x00\x09\x00", 4) || starts_with(b, "\x02\x00\x09\x00", 4)) &&
        (byte_at(b, 4) == 0x00 && (byte_at(b, 5) == 0x01 || byte_at(b, 5) == 0x03)))
        return QStringLiteral("wmf");
    if (starts_with(b, "\x01\x00\x00\x00", 4) && starts_with(b, " EMF", 4, 40)) return QStringLiteral("emf");
    if (starts_with(b, "\x01\xDA", 2) && byte_at(b, 2) <= 1 && (byte_at(b, 3) == 1 || byte_at(b, 3) == 2))
        return QStringLiteral("sgi");
    if (starts_with(b, "PCD_IPI", 7, 2048)) return QStringLiteral("pcd");
    if (starts_with(b, "Paint Shop Pro Image File", 25)) return QStringLiteral("psp");
    if (b.size() > 2 && b[0] == 'P' && QByteArray(" \t\r\n").contains(b[2])) {
        switch (b[1]) {
        case '1': case '4': return QStringLiteral("pbm");
        case '2': case '5': return QStringLiteral("pgm");
        case '3': case '6': return QStringLiteral("ppm");
        default: break;
        }
    }
    const uchar pcx_version = byte_at(b, 1);
    if (byte_at(b, 0) == 0x0A && (pcx_version <= 5 && pcx_version != 1) && byte_at(b, 2) == 1 &&
        QByteArray("\x01\x02\x04\x08", 4).contains(char(byte_at(b, 3))))
        return QStringLiteral("pcx");
    return {};
}

ImageType ImageCodec::type_of_format(const QString& format) {
    const FormatRow* row = row_of(format);
    return row ? row->type : ImageType::other;
}

bool ImageCodec::can_decode(const QString& format) {
    const FormatRow* row = row_of(format);
    if (!row) return false;
    if (row->magick && magick_can_read(QLatin1String(row->magick))) return true;
    return row->qt && qt_reads(row->qt);
}

DecodedImage ImageCodec::decode(const QByteArray& bytes, const QString& format, QSize shown_at, PixelRead read) {
    DecodedImage result;
    const FormatRow* row = row_of(format);
    // Metafiles this program wrote are read back by its own reader first.
    if (row && (row->type == ImageType::wmf || row->type == ImageType::emf)) {
        QImage own = read_metafile_bitmap(bytes);
        if (!own.isNull() && within_limits(own.width(), own.height())) {
            result.full_size = own.size();
            result.image = std::move(own);
            result.format = format;
            result.type = row->type;
            return result;
        }
    }
    if (!row || (!row->qt && !row->magick)) {
        result.error = unreadable_text(format);
        return result;
    }
    if (bytes.isEmpty()) {
        result.error = damaged_text(format);
        return result;
    }
    if ((row->type == ImageType::jpeg && !jpeg_is_complete(bytes)) ||
        (row->type == ImageType::tga && targa_too_short(bytes))) {
        result.error = damaged_text(format);
        return result;
    }
    if (row->type == ImageType::jpeg && read == PixelRead::later)
        if (std::optional<DecodedImage> sized = size_jpeg_only(bytes, shown_at)) {
            if (sized->unread_size.isValid()) {
                sized->format = format;
                sized->type = row->type;
            }
            return *sized;  // sized, or refused by its size
        }
    const bool qt_has_reader = row->qt && qt_reads(row->qt);
    if (qt_has_reader) result = decode_with_qt(bytes, *row, shown_at, read);
    if (result.unread_size.isValid()) {
        result.format = format;
        result.type = row->type;
        return result;
    }
    // A refused size is final; a damaged file gets the second reader's chance.
    if (!result.ok() && !result.too_large && row->magick) {
        MagickResult m = magick_decode(bytes, QLatin1String(row->magick), limits());
        if (!m.image.isNull()) {
            result.image = std::move(m.image);
            result.full_size = result.image.size();
            result.error.clear();
        } else if (m.too_large) {
            result = refused_size(m.width, m.height);
        } else if (!qt_has_reader) {
            result.error = damaged_text(format);
        }
    }
    if (!result.ok() && result.error.isEmpty()) result.error = damaged_text(format);
    if (result.ok()) {
        result.format = format;
        result.type = row->type;
    }
    return result;
}

DecodedImage ImageCodec::load_file(const QString& path, QSize shown_at, PixelRead read) {
    DecodedImage result;
    const QFileInfo info(path);
    if (!info.isFile()) {
        result.error = QStringLiteral("The picture file does not exist.");
        return result;
    }
    QString error;
    const auto bytes = read_file_capped(path, limits().max_file_bytes, &error);
    if (!bytes) {
        report(Severity::warning, error);
        result.too_large = info.size() > limits().max_file_bytes;
        result.error = result.too_large ? QStringLiteral("The picture file is too large to open: the limit is %1 MB.")
                                              .arg(limits().max_file_bytes / (1024 * 1024))
                                        : QStringLiteral("The picture file could not be read.");
        return result;
    }
    QString format = sniff_format(*bytes);
    if (format.isEmpty()) format = format_for_file_name(path);
    if (format.isEmpty()) {
        result.error = QStringLiteral("The file is not a picture of a known type.");
        return result;
    }
    result = decode(*bytes, format, shown_at, read);
    if (result.ok() || result.unread_size.isValid()) result.bytes = *bytes;
    return result;
}

QString SaveSettings::invalid_reason() const {
    if (jpeg_quality < 1 || jpeg_quality > 100) return QStringLiteral("The JPEG quality must be 1 to 100.");
    if (jpeg_smoothing < 0 || jpeg_smoothing > 100) return QStringLiteral("The JPEG smoothing must be 0 to 100.");
    if (tiff_compression < 0 || tiff_compression > 6) return QStringLiteral("The TIFF compression must be 0 to 6.");
    return {};
}

QString ImageCodec::format_of_type(ImageType type) {
    switch (type) {
    case ImageType::jpeg: return QStringLiteral("jpeg");
    case ImageType::png: return QStringLiteral("png");
    case ImageType::tiff: return QStringLiteral("tiff");
    case ImageType::pcx: return QStringLiteral("pcx");
    case ImageType::tga: return QStringLiteral("tga");
    case ImageType::bmp: return QStringLiteral("bmp");
    case ImageType::wmf: return QStringLiteral("wmf");
    case ImageType::emf: return QStringLiteral("emf");
    case ImageType::psd: return QStringLiteral("psd");
    case ImageType::wbmp: return QStringLiteral("wbmp");
    case ImageType::other: break;
    }
    return {};
}

namespace {

QByteArray encode_with_qt(const QImage& image, const char* format, QString* error,
                          const std::function<void(QImageWriter&)>& setup = {}) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (setup) setup(writer);
    if (!writer.write(image)) {
        if (error) *error = writer.errorString();
        return {};
    }
    return buffer.data();
}

// At most 256 different colours, so the picture fits a colour table.
bool fits_palette(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> seen;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            seen.insert(line[x]);
            if (seen.size() > 256) return false;
        }
    }
    return true;
}

}  // namespace

QByteArray ImageCodec::encode(const QImage& image, ImageType type, const SaveSettings& settings, QString* error) {
    if (image.isNull()) {
        if (error) *error = QStringLiteral("There is no picture to save.");
        return {};
    }
    const QString invalid = settings.invalid_reason();
    if (!invalid.isEmpty()) {
        if (error) *error = invalid;
        return {};
    }
    QByteArray bytes;
    QString why;
    switch (type) {
    case ImageType::jpeg:
        bytes = encode_jpeg(image, settings.jpeg_quality, &why);
        if (settings.jpeg_progressive && !bytes.isEmpty()) {
            QImage flat(image.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter(&flat).drawImage(0, 0, image);
            bytes = encode_with_qt(flat, "jpeg", &why, [&](QImageWriter& w) {
                w.setQuality(settings.jpeg_quality);
                w.setProgressiveScanWrite(true);
            });
        }
        break;
    case ImageType::png: bytes = encode_with_qt(image, "png", &why); break;
    case ImageType::wbmp: bytes = encode_with_qt(image, "wbmp", &why); break;
    case ImageType::bmp:
        if (settings.bmp_rle && fits_palette(image)) {
            MagickEncodeOptions o;
            o.compression = QStringLiteral("RLE");
            o.palette = true;
            bytes = magick_encode(image.convertToFormat(QImage::Format_RGB32), QStringLiteral("BMP"), o, &why);
        } else {
            bytes = encode_with_qt(image, "bmp", &why);
        }
        break;
    case ImageType::tiff: {
        static const char* const names[] = {"", "Fax", "Group4", "JPEG", "RLE", "Zip", "LZW"};
        MagickEncodeOptions o;
        o.compression = QLatin1String(names[settings.tiff_compression]);
        o.bilevel = settings.tiff_compression == 1 || settings.tiff_compression == 2;
        if (settings.tiff_compression == 3) o.quality = settings.jpeg_quality;
        bytes = magick_encode(image, QStringLiteral("TIFF"), o, &why);
        break;
    }
    case ImageType::pcx: bytes = magick_encode(image, QStringLiteral("PCX"), {}, &why); break;
    case ImageType::tga: bytes = magick_encode(image, QStringLiteral("TGA"), {}, &why); break;
    case ImageType::psd: bytes = magick_encode(image, QStringLiteral("PSD"), {}, &why); break;
    case ImageType::wmf:
        bytes = write_wmf(image, settings.wmf_placeable);
        if (bytes.isEmpty()) why = QStringLiteral("The picture is too large for a Windows metafile.");
        break;
    case ImageType::emf: bytes = write_emf(image); break;
    case ImageType::other: why = QStringLiteral("This type of picture cannot be saved."); break;
    }
    if (bytes.isEmpty()) {
        if (error) *error = why.isEmpty() ? QStringLiteral("The picture could not be encoded.") : why;
        return {};
    }
    return bytes;
}

bool ImageCodec::save_file(const QImage& image, const QString& path, ImageType type, const SaveSettings& settings,
                           QString* error) {
    const QByteArray bytes = encode(image, type, settings, error);
    return !bytes.isEmpty() && write_file_atomic(path, bytes, error);
}

QByteArray ImageCodec::encode_jpeg(const QImage& image, int quality, QString* error) {
    if (image.isNull()) {
        if (error) *error = QStringLiteral("There is no picture to save.");
        return {};
    }
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(quality, 1, 100));
    if (!writer.write(flat)) {
        if (error) *error = writer.errorString();
        return {};
    }
    return buffer.data();
}

bool ImageCodec::save_jpeg(const QImage& image, const QString& path, int quality, QString* error) {
    const QByteArray bytes = encode_jpeg(image, quality, error);
    return !bytes.isEmpty() && write_file_atomic(path, bytes, error);
}

}  // namespace platform
