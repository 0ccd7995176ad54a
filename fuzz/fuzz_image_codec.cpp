// The image codec's public decoder: a first line naming the format (or a
// first byte choosing one of those some reader here decodes), then the file. Also the
// signature sniffing that picks a format for a file.
#include "fuzz_support.h"

#include "platform/image_codec.h"

using platform::ImageCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::places();
    static const QStringList formats = [] {
        QStringList out;
        for (const char* f : {"jpeg", "png", "bmp", "gif", "tiff", "pcx", "psd", "tga", "wbmp", "ico", "pbm", "pgm",
                              "ppm", "sgi", "pcd", "wmf", "xpm", "webp"})
            if (ImageCodec::can_decode(QString::fromLatin1(f))) out << QString::fromLatin1(f);
        return out;
    }();
    if (formats.isEmpty()) return 0;
    // "name\n" first names the format; otherwise the first byte picks one.
    QByteArray bytes = fuzz_support::bytes_of(data, size);
    QString format;
    const qsizetype nl = bytes.indexOf('\n');
    if (nl > 0 && nl <= 8 && formats.contains(QString::fromLatin1(bytes.left(nl)))) {
        format = QString::fromLatin1(bytes.left(nl));
        bytes.remove(0, nl + 1);
    } else if (!bytes.isEmpty()) {
        format = formats[uchar(bytes[0]) % formats.size()];
        bytes.remove(0, 1);
    } else {
        return 0;
    }
    (void)ImageCodec::sniff_format(bytes);
    const platform::DecodedImage decoded = ImageCodec::decode(bytes, format);
    const auto& limits = ImageCodec::limits();
    if (decoded.ok() && (decoded.image.width() > limits.max_side || decoded.image.height() > limits.max_side))
        fuzz_support::fail("a picture larger than the limits");
    return 0;
}
