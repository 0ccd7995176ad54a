#include "platform/jpeg_header.h"

#include <algorithm>

namespace platform {

namespace {

int jpeg_byte(const QByteArray& b, qsizetype i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : -1; }
int word_at(const QByteArray& b, qsizetype i) {
    const int hi = jpeg_byte(b, i), lo = jpeg_byte(b, i + 1);
    return hi < 0 || lo < 0 ? -1 : hi << 8 | lo;
}

// Start-of-frame markers: C0-CF without DHT (C4), JPG (C8) and DAC (CC).
bool is_frame_marker(int m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// Calls `segment(marker, at, length)` for each marker segment before the
// image data (`at` is the marker's 0xFF, `length` the segment's own length
// field) until it returns false. False when the bytes are no JPEG or a
// segment is cut or malformed before then.
template <typename Segment>
bool walk_segments(const QByteArray& jpeg, Segment segment) {
    if (word_at(jpeg, 0) != 0xFFD8) return false;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (jpeg_byte(jpeg, at) != 0xFF) return false;
        const int marker = jpeg_byte(jpeg, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame
        const int length = word_at(jpeg, at + 2);
        if (length < 2 || at + 2 + length > jpeg.size()) return false;
        if (!segment(marker, at, length)) return true;
        at += 2 + length;
    }
    return false;
}

// The orientation tag (0x0112) in IFD0 of an Exif APP1 body, 1 (upright)
// when it has none; 0 when the body cannot be read.
int tiff_orientation(const QByteArray& tiff) {
    const bool big = tiff.startsWith("MM");
    if (!big && !tiff.startsWith("II")) return 0;
    const auto number = [&](qsizetype at, int bytes) -> qint64 {
        if (at < 0 || at + bytes > tiff.size()) return -1;
        qint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= qint64(static_cast<unsigned char>(tiff[at + (big ? i : bytes - 1 - i)])) << (8 * (bytes - 1 - i));
        return value;
    };
    if (number(2, 2) != 42) return 0;
    const qint64 ifd = number(4, 4);
    const qint64 entries = number(ifd, 2);
    if (entries < 0) return 0;
    for (qint64 i = 0; i < entries; ++i) {
        const qsizetype entry = ifd + 2 + i * 12;
        const qint64 tag = number(entry, 2);
        if (tag < 0) return 0;
        if (tag == 0x0112) return number(entry + 2, 2) == 3 ? int(std::max<qint64>(number(entry + 8, 2), 0)) : 0;
    }
    return 1;
}

}  // namespace

std::optional<JpegFrame> read_jpeg_frame(const QByteArray& jpeg) {
    std::optional<JpegFrame> frame;
    walk_segments(jpeg, [&](int marker, qsizetype at, int length) {
        if (!is_frame_marker(marker)) return true;
        if (length >= 8) {
            JpegFrame f;
            f.bits = jpeg_byte(jpeg, at + 4);
            f.size = QSize(word_at(jpeg, at + 7), word_at(jpeg, at + 5));
            f.components = jpeg_byte(jpeg, at + 9);
            f.process = marker & 0x0F;
            frame = f;
        }
        return false;
    });
    return frame;
}

int jpeg_exif_orientation(const QByteArray& jpeg) {
    int orientation = 1;
    const bool whole = walk_segments(jpeg, [&](int marker, qsizetype at, int length) {
        if (is_frame_marker(marker)) return false;
        if (marker != 0xE1) return true;
        const QByteArray body = jpeg.mid(at + 4, length - 2);
        if (body.startsWith(QByteArrayView("Exif\0\0", 6))) {
            const int found = tiff_orientation(body.mid(6));
            if (found != 1) orientation = found;  // any Exif block that turns the picture counts
        }
        return true;
    });
    return whole ? orientation : 0;
}

bool jpeg_embeds_as_is(const QByteArray& jpeg, QSize decoded_size) {
    const auto frame = read_jpeg_frame(jpeg);
    if (!frame || frame->size != decoded_size || frame->bits != 8) return false;
    if (frame->process > 1 || (frame->components != 1 && frame->components != 3)) return false;
    return jpeg_exif_orientation(jpeg) == 1;
}

}  // namespace platform
