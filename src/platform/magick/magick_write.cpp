#include "platform/magick/magick_host.h"

#include <Magick++.h>

namespace tarvex_magick {

using platform::Severity;
namespace {

Magick::CompressionType compression_of(const QString& name) {
    if (name == QLatin1String("LZW")) return Magick::LZWCompression;
    if (name == QLatin1String("Fax")) return Magick::FaxCompression;
    if (name == QLatin1String("Group4")) return Magick::Group4Compression;
    if (name == QLatin1String("JPEG")) return Magick::JPEGCompression;
    if (name == QLatin1String("RLE")) return Magick::RLECompression;
    if (name == QLatin1String("Zip")) return Magick::ZipCompression;
    return Magick::NoCompression;
}

}  // namespace

QByteArray encode(const QImage& image, const QString& coder, const platform::MagickEncodeOptions& options,
                  QString* error) {
    if (!allowed(coder)) {
        if (error) *error = QStringLiteral("No writer for this type of picture.");
        return {};
    }
    const bool alpha = image.hasAlphaChannel();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const char* map = "BGRA";
#else
    const char* map = "ARGB";
#endif
    try {
        Magick::Image m(size_t(argb.width()), size_t(argb.height()), map, Magick::CharPixel, argb.constBits());
        m.quiet(true);
        if (!alpha) m.matte(false);
        if (options.bilevel) m.type(Magick::BilevelType);
        else if (options.palette) m.type(alpha ? Magick::PaletteMatteType : Magick::PaletteType);
        if (!options.compression.isEmpty()) m.compressType(compression_of(options.compression));
        if (options.quality > 0) m.quality(size_t(options.quality));
        m.magick(coder.toStdString());
        Magick::Blob blob;
        m.write(&blob);
        if (blob.length() == 0) {
            if (error) *error = QStringLiteral("The picture could not be encoded.");
            return {};
        }
        return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    } catch (const std::exception& e) {
        log_line(Severity::debug, QStringLiteral("ImageMagick (%1) write: %2").arg(coder, QString::fromLocal8Bit(e.what())));
        if (error) *error = QStringLiteral("The picture could not be encoded.");
        return {};
    }
}

}  // namespace tarvex_magick
