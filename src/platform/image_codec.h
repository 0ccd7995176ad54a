#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reading pictures of every format the program accepts, and writing the ten
// types of the image tool (JPEG for the covers).
// Qt's readers come first; ImageMagick serves what Qt cannot read (PCX, PSD,
// PCD, SGI, WMF, Targa variants). Every decode works on bytes already in
// memory with a format named by us, never guessed by a library, and under
// fixed limits, so a file that claims a huge size is refused before any
// pixel memory is taken.
namespace platform {

// The imaging control's file type codes; 0 for formats it has no code for.
enum class ImageType : int {
    other = 0, jpeg = 1, png = 2, tiff = 3, pcx = 4, tga = 5, bmp = 6, wmf = 7, emf = 8, psd = 9, wbmp = 10,
};

struct ImageLimits {
    qint64 max_file_bytes = 256LL * 1024 * 1024;
    int max_side = 16000;                      // pixels, either way
    qint64 max_pixels = 64LL * 1024 * 1024;    // 256 MiB as 32-bit pixels
};

// How pictures are written; the image tool's save settings.
struct SaveSettings {
    int jpeg_quality = 80;         // 1-100
    int jpeg_smoothing = 0;        // 0-100; kept for the settings dialog, the JPEG writer has no smoothing
    bool jpeg_progressive = false;
    int tiff_compression = 0;      // 0 none, 1 G3 fax, 2 G4 fax, 3 JPEG, 4 PackBits, 5 Deflate, 6 LZW
    bool bmp_rle = false;          // run-length BMP when the picture has at most 256 colours
    bool wmf_placeable = true;     // the 22-byte placeable header

    // Why the settings cannot be used; empty when they can.
    QString invalid_reason() const;
};

struct DecodedImage {
    QImage image;       // null when decoding failed
    QString format;     // the format that was decoded ("png", "pcx", ...)
    ImageType type = ImageType::other;
    QString error;      // for the user: why the picture could not be read
    bool too_large = false;  // refused for its size; `error` then names the limit
    QSize full_size;    // the picture's own size; larger than image's when read reduced
    QByteArray bytes;   // the file as read (load_file only)
    // PixelRead::later: the picture was checked and would be read reduced to
    // this size; its pixels are not read (image stays null, ok() false).
    QSize unread_size;
    bool ok() const { return !image.isNull(); }
    bool reduced() const { return ok() && image.size() != full_size; }
};

// When a picture's pixels are read: now, or, for a JPEG that would be read
// reduced, later by whoever shows it (the file is checked now all the same).
enum class PixelRead { now, later };

class ImageCodec {
public:
    static const ImageLimits& limits();

    // Our format name for a file name's ending ("cover.TIF" gives "tiff",
    // ".dib" and ".rle" give "bmp"); "" when the ending is not a picture type.
    static QString format_for_file_name(const QString& file_name);
    // The format whose signature the bytes start with; "" when none is
    // certain. Formats without a reliable signature (Targa, WBMP, ICO) never
    // come from here.
    static QString sniff_format(const QByteArray& bytes);
    static ImageType type_of_format(const QString& format);
    // True when some reader here can decode the format; EMF and PSP never.
    static bool can_decode(const QString& format);

    // Decodes `bytes` as `format` (one of our format names). With `shown_at`
    // (device pixels) a JPEG is read at the smallest of 1/2, 1/4 and 1/8 of
    // its size that still covers it, which costs a fraction of a full read;
    // other formats are always read whole.
    static DecodedImage decode(const QByteArray& bytes, const QString& format, QSize shown_at = {},
                               PixelRead read = PixelRead::now);
    // Reads a regular file (within the size limit) and decodes it: by its
    // signature when it has a certain one, else by its file name's ending.
    static DecodedImage load_file(const QString& path, QSize shown_at = {}, PixelRead read = PixelRead::now);

    // The format name of a type code ("jpeg" for 1); "" for codes outside 1-10.
    static QString format_of_type(ImageType type);
    // `image` as a file of type `type` (1-10). Empty, with `error` set, when
    // the type or the settings are not valid or the encoder fails.
    static QByteArray encode(const QImage& image, ImageType type, const SaveSettings& settings,
                             QString* error = nullptr);
    // encode() written over `path` atomically: the old file stays whole on failure.
    static bool save_file(const QImage& image, const QString& path, ImageType type, const SaveSettings& settings,
                          QString* error = nullptr);

    // A baseline JPEG at `quality` (1-100). Transparent parts are laid on white.
    static QByteArray encode_jpeg(const QImage& image, int quality, QString* error = nullptr);
    // encode_jpeg written over `path` atomically.
    static bool save_jpeg(const QImage& image, const QString& path, int quality, QString* error = nullptr);
};

}  // namespace platform
