/*
 * Turns a picture into a WMF or EMF holding one bitmap record, and finds the first such record in
 * bytes read back. Both writers share make_dib, which yields an opaque 24-bit bitmap, and work out
 * the record sizes before writing, as the headers state them up front. Both readers walk the
 * records by their stated sizes, checking each against the bytes left, and hand the bitmap to
 * decode_dib. WMF sizes count 16-bit words, EMF sizes count bytes.
 */
#include "platform/image_metafile.h"

#include <QDataStream>
#include <QtEndian>
#include <QIODevice>

#include <cstring>

namespace platform {
namespace {

constexpr quint32 srccopy = 0x00CC0020;
constexpr quint16 meta_setwindoworg = 0x020B;
constexpr quint16 meta_setwindowext = 0x020C;
constexpr quint16 meta_stretchdib = 0x0F43;
constexpr quint32 emr_header = 1;
constexpr quint32 emr_eof = 14;
constexpr quint32 emr_stretchdibits = 81;
constexpr int dib_header_size = 40;

// A 24-bit bottom-up DIB: header and pixels; transparent parts lie on white.
struct Dib {
    QByteArray header;
    QByteArray bits;
};

Dib make_dib(const QImage& image) {
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    if (image.hasAlphaChannel()) {
        QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uchar* dst = flat.scanLine(y);
            for (int x = 0; x < argb.width(); ++x) {
                const int a = qAlpha(src[x]);
                // Blends onto white, with 127 added to round to nearest: black at alpha 128 gives
                // (0 + 255 * 127 + 127) / 255 = 127.
                dst[3 * x] = uchar((qRed(src[x]) * a + 255 * (255 - a) + 127) / 255);
                dst[3 * x + 1] = uchar((qGreen(src[x]) * a + 255 * (255 - a) + 127) / 255);
                dst[3 * x + 2] = uchar((qBlue(src[x]) * a + 255 * (255 - a) + 127) / 255);
            }
        }
    } else {
        flat = image.convertToFormat(QImage::Format_RGB888);
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, so the stride is 16. The
    // padding keeps the zeros that bits is filled with.
    const int stride = (flat.width() * 3 + 3) & ~3;
    Dib dib;
    dib.bits = QByteArray(qsizetype(stride) * flat.height(), '\0');
    for (int y = 0; y < flat.height(); ++y) {
        const uchar* src = flat.constScanLine(y);
        // The first picture row lands in the last stride, since a positive height in the header
        // means bottom-up.
        char* dst = dib.bits.data() + qsizetype(flat.height() - 1 - y) * stride;
        for (int x = 0; x < flat.width(); ++x) {  // RGB to the DIB's BGR
            dst[3 * x] = char(src[3 * x + 2]);
            dst[3 * x + 1] = char(src[3 * x + 1]);
            dst[3 * x + 2] = char(src[3 * x]);
        }
    }
    QDataStream h(&dib.header, QIODevice::WriteOnly);
    h.setByteOrder(QDataStream::LittleEndian);
    h << quint32(dib_header_size) << qint32(flat.width()) << qint32(flat.height()) << quint16(1) << quint16(24)
      << quint32(0) << quint32(dib.bits.size()) << qint32(3780) << qint32(3780) << quint32(0) << quint32(0);
    return dib;
}

// Copies instead of casting, as `at` may be unaligned. No bounds are checked here; callers make
// sure that 4 bytes are there.
quint32 u32(const QByteArray& b, qsizetype at) {
    quint32 v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return qFromLittleEndian(v);
}
quint16 u16(const QByteArray& b, qsizetype at) {
    quint16 v = 0;
    std::memcpy(&v, b.constData() + at, 2);
    return qFromLittleEndian(v);
}

// The picture of a DIB whose header starts at `header` and pixels at `bits`.
QImage decode_dib(const QByteArray& b, qsizetype header, qsizetype header_bytes, qsizetype bits, qsizetype bits_bytes) {
    if (header < 0 || header_bytes < dib_header_size || header + header_bytes > b.size()) return {};
    if (bits < 0 || bits_bytes < 0 || bits + bits_bytes > b.size()) return {};
    const qint32 width = qint32(u32(b, header + 4));
    const qint32 signed_height = qint32(u32(b, header + 8));
    const quint16 depth = u16(b, header + 14);
    const quint32 compression = u32(b, header + 16);
    if (compression != 0 || (depth != 24 && depth != 32)) return {};
    // Widened before negating, because the lowest 32-bit value has no positive counterpart. A
    // negative height marks a top-down bitmap.
    const qint64 height = signed_height < 0 ? -qint64(signed_height) : signed_height;
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return {};
    const qint64 stride = (qint64(width) * (depth / 8) + 3) & ~qint64(3);
    // The rows must fit the bytes given before the output is allocated, so a header cannot claim
    // more pixels than the file holds.
    if (stride * height > bits_bytes) return {};
    QImage out(width, int(height), QImage::Format_RGB32);
    if (out.isNull()) return {};
    const int step = depth / 8;
    for (int y = 0; y < height; ++y) {
        const qint64 row = signed_height < 0 ? y : height - 1 - y;
        const auto* src = reinterpret_cast<const uchar*>(b.constData() + bits + row * stride);
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The fourth byte of a 32-bit pixel is skipped, so the result is opaque.
        for (int x = 0; x < width; ++x) dst[x] = qRgb(src[step * x + 2], src[step * x + 1], src[step * x]);
    }
    return out;
}

QImage read_wmf(const QByteArray& b) {
    qsizetype at = 0;
    // The placeable header is optional; later offsets count from the metafile header behind it.
    if (b.size() >= 22 && u32(b, 0) == 0x9AC6CDD7u) at = 22;
    if (b.size() < at + 18) return {};
    const quint16 header_words = u16(b, at + 2);
    // A file shorter than its header says was cut off.
    if (header_words != 9 || qint64(u32(b, at + 6)) * 2 > b.size() - at) return {};
    at += 18;
    while (at + 6 <= b.size()) {
        const qint64 words = u32(b, at);
        const quint16 function = u16(b, at + 4);
        // A size below 3 words would not cover the record's own size and function fields, and 0
        // would keep the loop on the spot.
        if (words < 3 || at + words * 2 > b.size()) return {};
        if (function == 0) return {};
        if (function == meta_stretchdib) {
            // The bitmap follows 28 bytes: size and function (6), raster operation (4), colour
            // usage (2) and eight coordinates (16).
            const qsizetype dib = at + 6 + 4 + 2 + 8 * 2;
            const qsizetype end = at + words * 2;
            if (dib + dib_header_size > end) return {};
            const qsizetype header_bytes = u32(b, dib);
            // A header size that runs past the record's end makes the last argument negative,
            // which decode_dib refuses.
            return decode_dib(b, dib, header_bytes, dib + header_bytes, end - dib - header_bytes);
        }
        at += words * 2;
    }
    return {};
}

QImage read_emf(const QByteArray& b) {
    if (b.size() < 88 || u32(b, 0) != emr_header || std::memcmp(b.constData() + 40, " EMF", 4) != 0) return {};
    if (qint64(u32(b, 48)) > b.size()) return {};  // cut off
    qsizetype at = 0;
    while (at + 8 <= b.size()) {
        const quint32 type = u32(b, at);
        const qint64 size = u32(b, at + 4);
        if (size < 8 || size % 4 != 0 || at + size > b.size()) return {};
        if (type == emr_eof) return {};
        if (type == emr_stretchdibits && size >= 80) {
            // Taken out as an array of its own, so the offsets in it count from the record's start
            // and cannot reach into other records.
            const auto record = b.mid(at, size);
            return decode_dib(record, u32(record, 48), u32(record, 52), u32(record, 56), u32(record, 60));
        }
        at += size;
    }
    return {};
}

}  // namespace

QByteArray write_wmf(const QImage& image, bool placeable) {
    if (image.isNull() || image.width() > 32767 || image.height() > 32767) return {};
    const Dib dib = make_dib(image);
    const qint16 w = qint16(image.width());
    const qint16 h = qint16(image.height());
    // A 1 x 1 picture has 40 header and 4 pixel bytes, so this record is (28 + 40 + 4) / 2 = 36
    // words and the metafile 9 + 5 + 5 + 36 + 3 = 58. The placeable header is not counted, as
    // read_wmf expects.
    const quint32 stretch_words = quint32((6 + 4 + 2 + 16 + dib.header.size() + dib.bits.size()) / 2);
    const quint32 total_words = 9 + 5 + 5 + stretch_words + 3;

    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    if (placeable) {
        // Bounds in units of 96 per inch: one unit per pixel.
        const quint16 words[] = {0xCDD7, 0x9AC6, 0, 0, 0, quint16(w), quint16(h), 96, 0, 0};
        quint16 checksum = 0;
        for (quint16 word : words) {
            s << word;
            checksum ^= word;
        }
        s << checksum;
    }
    s << quint16(1) << quint16(9) << quint16(0x0300) << total_words << quint16(0) << stretch_words << quint16(0);
    s << quint32(5) << meta_setwindoworg << qint16(0) << qint16(0);
    // Height comes before width, because WMF records hold the parameters of a call in reverse
    // order.
    s << quint32(5) << meta_setwindowext << h << w;
    s << stretch_words << meta_stretchdib << srccopy << quint16(0)  // DIB_RGB_COLORS
      << h << w << qint16(0) << qint16(0)                          // source height, width, y, x
      << h << w << qint16(0) << qint16(0);                         // destination height, width, y, x
    s.writeRawData(dib.header.constData(), int(dib.header.size()));
    s.writeRawData(dib.bits.constData(), int(dib.bits.size()));
    s << quint32(3) << quint16(0);
    return out;
}

QByteArray write_emf(const QImage& image) {
    if (image.isNull()) return {};
    const Dib dib = make_dib(image);
    const qint32 w = image.width();
    const qint32 h = image.height();
    constexpr quint32 header_size = 88;
    constexpr quint32 stretch_fixed = 80;
    // For a 1 x 1 picture this is 80 + 40 + 4 = 124 bytes, and the whole file 88 + 124 + 20 = 232.
    const quint32 stretch_size = quint32(stretch_fixed + dib.header.size() + dib.bits.size());
    constexpr quint32 eof_size = 20;
    const quint32 total = header_size + stretch_size + eof_size;

    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // Frame in hundredths of a millimetre at 96 pixels per inch.
    const auto hundredths = [](qint32 pixels) { return qint32(qint64(pixels) * 2540 / 96); };
    s << emr_header << header_size << qint32(0) << qint32(0) << qint32(w - 1) << qint32(h - 1)
      << qint32(0) << qint32(0) << hundredths(w) << hundredths(h)
      << quint32(0x464D4520) << quint32(0x10000) << total << quint32(3) << quint16(1) << quint16(0)
      << quint32(0) << quint32(0) << quint32(0) << qint32(1024) << qint32(768) << qint32(271) << qint32(203);
    // The bitmap header starts 80 bytes into the record and the pixels follow it at 120; read_emf
    // goes by these stated offsets.
    s << emr_stretchdibits << stretch_size << qint32(0) << qint32(0) << qint32(w - 1) << qint32(h - 1)
      << qint32(0) << qint32(0) << qint32(0) << qint32(0) << w << h
      << stretch_fixed << quint32(dib.header.size()) << quint32(stretch_fixed + dib.header.size())
      << quint32(dib.bits.size()) << quint32(0) << srccopy << w << h;
    s.writeRawData(dib.header.constData(), int(dib.header.size()));
    s.writeRawData(dib.bits.constData(), int(dib.bits.size()));
    s << emr_eof << eof_size << quint32(0) << quint32(16) << eof_size;
    return out;
}

QImage read_metafile_bitmap(const QByteArray& bytes) {
    // The size test comes first, so the signature at byte 40 is not sought past the end. Bytes
    // without it go to read_wmf, which gives a null image when they do not fit.
    if (bytes.size() >= 44 && std::memcmp(bytes.constData() + 40, " EMF", 4) == 0) return read_emf(bytes);
    return read_wmf(bytes);
}

}  // namespace platform
