#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// Writing the formats Qt has no writer for (PSD, PCX, Targa, TIFF with its
// compressions, run-length BMP) through ImageMagick, from memory into memory
// with the coder named by us.
namespace platform {

struct MagickEncodeOptions {
    QString compression;  // "", "LZW", "Fax", "Group4", "JPEG", "RLE", "Zip"
    bool bilevel = false;  // reduce to black and white first (fax compressions)
    bool palette = false;  // write with a colour table (needed for run-length BMP)
    int quality = 0;       // JPEG quality inside TIFF; 0 keeps the coder's default
};

// The encoded bytes, or empty with `error` set.
QByteArray magick_encode(const QImage& image, const QString& coder, const MagickEncodeOptions& options,
                         QString* error);

}  // namespace platform
