#pragma once
// JPEG files of the kinds a printer may or may not pass through as they are.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace layout_testing {

inline QByteArray jpeg_bytes(const QImage& image, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// The JPEG with an EXIF block saying "turn a quarter clockwise".
inline QByteArray with_exif_orientation(const QByteArray& jpeg) {
    const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray("\0\x01", 2) +
                            QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12) + QByteArray(4, '\0');
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(body.size()) + 2;
    QByteArray app1("\xFF\xE1", 2);
    app1.append(char(length >> 8)).append(char(length & 0xFF)).append(body);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

}  // namespace layout_testing
