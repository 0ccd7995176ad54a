#pragma once
#include "platform/image_codec.h"

// The ImageMagick side of the image codec. ImageMagick is set up once per
// process: its own limits on memory, pixel count, side length, time and
// frames, no disk cache, no delegates (outside programs), and only the coders
// the codec names may run. Callers always name the coder; the library never
// picks one from the content. Every file is decoded in a child process with
// bounded memory and time, so no damaged file can hold up or swell the program.
namespace platform {

// The coders the program may use through ImageMagick, for reading and writing.
inline constexpr const char* magick_coders = "BMP,TIFF,TGA,WBMP,PCX,PSD,PCD,SGI,WMF";

// Sets ImageMagick up (idempotent). Everything below calls it first.
void init_image_magick();

bool magick_can_read(const QString& coder);

struct MagickResult {
    QImage image;            // null on failure
    bool too_large = false;  // refused for its declared size
    qint64 width = 0;        // the declared size, when known
    qint64 height = 0;
};

// The first frame of `bytes` read by `coder` (upper case, one of magick_coders).
MagickResult magick_decode(const QByteArray& bytes, const QString& coder, const ImageLimits& limits);

}  // namespace platform
