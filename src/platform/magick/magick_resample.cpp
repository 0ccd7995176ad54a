/*
 * Resizes a QImage through ImageMagick: the pixels are handed over as plain bytes, resized with
 * the named filter and copied into a new QImage. Pictures with an alpha channel travel as four
 * bytes a pixel, others as three. The helpers throw on failure, and resample turns that into a log
 * line, a fixed error text and a null image.
 */
#include "platform/magick/magick_host.h"

#include <Magick++.h>

#include <cstring>
#include <stdexcept>

namespace tarvex_magick {
namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// Format_ARGB32 holds each pixel as one 32-bit word with alpha on top, so blue is the first byte
// in little-endian memory.
const char* const argb_map = "BGRA";
#else
const char* const argb_map = "ARGB";
#endif

// Rows of a picture without alpha, packed as ImageMagick takes them ("RGB",
// no padding at the line ends). A picture whose lines have no padding is
// passed as it is, without a copy.
QByteArray packed_rgb(const QImage& rgb) {
    const qsizetype line = qsizetype(rgb.width()) * 3;
    // The result borrows the pixels, so the image passed in must outlive it. QImage pads lines to
    // four bytes: a width of 4 gives 12 bytes and no copy, while 5 gives 15, padded to 16.
    if (rgb.bytesPerLine() == line) return QByteArray::fromRawData(reinterpret_cast<const char*>(rgb.constBits()), line * rgb.height());
    QByteArray out(line * rgb.height(), Qt::Uninitialized);
    for (int y = 0; y < rgb.height(); ++y) std::memcpy(out.data() + y * line, rgb.constScanLine(y), size_t(line));
    return out;
}

QImage read_back(Magick::Image& m, int w, int h, bool alpha) {
    if (alpha) {
        QImage out(w, h, QImage::Format_ARGB32);
        if (out.isNull()) throw std::runtime_error("no memory for the result");
        m.write(0, 0, size_t(w), size_t(h), argb_map, Magick::CharPixel, out.bits());
        return out;
    }
    QImage out(w, h, QImage::Format_RGB888);
    if (out.isNull()) throw std::runtime_error("no memory for the result");
    const qsizetype line = qsizetype(w) * 3;
    // ImageMagick writes rows without gaps, so padded lines need the detour through a packed
    // buffer.
    if (out.bytesPerLine() == line) {
        m.write(0, 0, size_t(w), size_t(h), "RGB", Magick::CharPixel, out.bits());
        return out;
    }
    QByteArray packed(line * h, Qt::Uninitialized);
    m.write(0, 0, size_t(w), size_t(h), "RGB", Magick::CharPixel, packed.data());
    for (int y = 0; y < h; ++y) std::memcpy(out.scanLine(y), packed.constData() + y * line, size_t(line));
    return out;
}

Magick::FilterTypes filter_of(const QString& name) {
    const ssize_t filter =
        MagickCore::ParseCommandOption(MagickCore::MagickFilterOptions, MagickCore::MagickFalse, name.toLatin1().constData());
    // An unknown name comes back as a negative number.
    if (filter < 0) throw std::runtime_error("unknown filter");
    return Magick::FilterTypes(filter);
}

}  // namespace

QImage resample(const QImage& picture, int w, int h, const QString& filter, QString* error) {
    // Decided by the pixel format, so an opaque picture in an alpha format still takes the
    // four-byte route.
    const bool alpha = picture.hasAlphaChannel();
    try {
        // Pictures without alpha go over as three bytes a pixel: no conversion to 32 bits and back.
        const QImage source = alpha ? picture.convertToFormat(QImage::Format_ARGB32)
                                    : picture.convertToFormat(QImage::Format_RGB888);
        const QByteArray rgb = alpha ? QByteArray() : packed_rgb(source);
        Magick::Image m(size_t(source.width()), size_t(source.height()), alpha ? argb_map : "RGB", Magick::CharPixel,
                        alpha ? static_cast<const void*>(source.constBits()) : rgb.constData());
        m.quiet(true);
        m.filterType(filter_of(filter));
        Magick::Geometry size{size_t(w), size_t(h)};
        size.aspect(true);  // exactly w x h, whatever the proportions
        m.resize(size);
        // read_back sizes its buffers and the region it asks for from w and h, not from the image.
        if (m.columns() != size_t(w) || m.rows() != size_t(h)) throw std::runtime_error("unexpected size");
        return read_back(m, w, h, alpha);
    } catch (const std::exception& e) {
        log_line(platform::Severity::debug, QStringLiteral("ImageMagick resize: %1").arg(QString::fromLocal8Bit(e.what())));
        if (error) *error = QStringLiteral("The picture could not be resized.");
        return {};
    }
}

}  // namespace tarvex_magick
