#pragma once
#include <QByteArray>
#include <QSize>
#include <optional>

// What the frame header of a JPEG file says, read without decoding it.
namespace platform {

struct JpegFrame {
    QSize size;
    int components = 0;   // 1 grey, 3 YCbCr or RGB, 4 CMYK
    int process = 0;      // the SOF marker's low nibble: 0 baseline, 1 extended, 2 progressive, ...
    int bits = 0;         // sample precision
};

// The first frame header of `jpeg`; nothing when the bytes are not a JPEG or
// end before one.
std::optional<JpegFrame> read_jpeg_frame(const QByteArray& jpeg);

// The orientation the picture's Exif data asks for (1 upright, 2 to 8 the
// mirrored and turned ones; another value is taken as given, as any value but 1
// means the file's bytes are not shown as they are); 1 without Exif data, 0
// when the bytes are not a JPEG whose segments can be read up to its frame.
int jpeg_exif_orientation(const QByteArray& jpeg);

// True when a PDF reader shows the bytes as they are, as our decoder showed
// them: sequential 8-bit grey or colour, with no orientation to apply.
bool jpeg_embeds_as_is(const QByteArray& jpeg, QSize decoded_size);

}  // namespace platform
