/*
 * Finds a JPEG's frame header without decoding the picture and judges whether the file can be
 * embedded unchanged. read_jpeg_frame walks the marker segments up to the first frame.
 * jpeg_embeds_as_is checks that frame against the decoded size and refuses pictures that need
 * turning.
 */
#include "print/jpeg_header.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>

namespace tarvex {

namespace {

// Past the end this gives -1, which fails the marker and length checks.
int byte_at(const QByteArray& b, qsizetype i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : -1; }
int word_at(const QByteArray& b, qsizetype i) {
    const int hi = byte_at(b, i), lo = byte_at(b, i + 1);
    return hi < 0 || lo < 0 ? -1 : hi << 8 | lo;
}

// Start-of-frame markers: C0-CF without DHT (C4), JPG (C8) and DAC (CC).
bool is_frame_marker(int m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

}  // namespace

std::optional<JpegFrame> read_jpeg_frame(const QByteArray& jpeg) {
    if (word_at(jpeg, 0) != 0xFFD8) return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byte_at(jpeg, at) != 0xFF) return std::nullopt;
        const int marker = byte_at(jpeg, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
        const int length = word_at(jpeg, at + 2);
        if (length < 2) return std::nullopt;
        if (is_frame_marker(marker)) {
            // The length counts its own two bytes, so 8 reaches the component count at offset 9.
            if (length < 8 || at + 2 + length > jpeg.size()) return std::nullopt;
            JpegFrame f;
            f.bits = byte_at(jpeg, at + 4);
            f.size = QSize(word_at(jpeg, at + 7), word_at(jpeg, at + 5));
            f.components = byte_at(jpeg, at + 9);
            f.process = marker & 0x0F;
            return f;
        }
        // A segment at 2 with length 16 puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

bool jpeg_embeds_as_is(const QByteArray& jpeg, QSize decoded_size) {
    const auto frame = read_jpeg_frame(jpeg);
    if (!frame || frame->size != decoded_size || frame->bits != 8) return false;
    // Process 0 is baseline and 1 extended sequential; progressive, 2, is refused.
    if (frame->process > 1 || (frame->components != 1 && frame->components != 3)) return false;
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "jpeg");
    return reader.transformation() == QImageIOHandler::TransformationNone;
}

}  // namespace tarvex
