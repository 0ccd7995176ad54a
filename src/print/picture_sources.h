#pragma once
#include "platform/image_codec.h"
#include "print/mod_print_layout.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// The file a cover picture was decoded from, so printing can hand a JPEG's own
// bytes to the page instead of encoding the pixels again. A picture is known
// only while its pixels are untouched (an edited copy has another cache key),
// and the file only while it is the one that was read.
// The main window shows pictures read at about the size it shows them; such a
// picture keeps its file's bytes, and printing reads those whole.
namespace tarvex {

void remember_picture_source(const QImage& picture, const QString& path);
// A picture as read for the cover; one read reduced keeps the bytes it came
// from, so what prints is what was shown even when the file changes later.
void remember_picture_source(const platform::DecodedImage& decoded, const QString& path);
// A cover picture from `path`, read as for showing at the shown size (below).
// A JPEG that would be read reduced is only checked and sized: shown_pixels
// reads it when the window first shows it, and printing passes its bytes on,
// so a cover opened and printed at once is never decoded.
platform::DecodedImage load_cover_picture(const QString& path);
// The pixels that show `picture`: those of a picture only sized are read
// now, once; a null image when they cannot be read after all (logged).
QImage shown_pixels(const QImage& picture);
// How many pictures only sized were read for showing since the start (tests
// and benchmarks look).
int shown_picture_reads();
// A fresh start: nothing known, pictures read whole.
void forget_picture_sources();

// The size, in device pixels, that cover pictures are read at for showing;
// empty (the default) reads them whole.
void set_shown_picture_size(QSize pixels);
QSize shown_picture_size();

// The picture at its own size: a whole read of the bytes of a picture that was
// read reduced, otherwise `picture` itself.
QImage full_picture(const QImage& picture);
// The cover's pictures as printing and the preview draw them.
CoverPictures full_pictures(const CoverPictures& shown);

// The cover's pictures as the printer draws them: as full_pictures, except that
// a JPEG read reduced whose bytes go to the page as they are is not read again
// but only sized (its header says how large); picture_pixels reads it whole
// if the page needs its pixels after all.
CoverPictures print_pictures(const CoverPictures& shown);
// The pixels of a printed picture: a picture only sized is read now, whole or,
// when `reduced_to` is smaller either way and larger neither, at that size.
QImage picture_pixels(const QImage& picture, QSize reduced_to = {});
// How many times pictures read reduced were read whole for the page or the
// preview since the start (tests and benchmarks look).
int whole_picture_reads();

// The bytes of the picture's file when it is a JPEG that shows as decoded;
// nothing otherwise (not from a file, the file changed, another format).
std::optional<QByteArray> embeddable_jpeg(const QImage& picture);

}  // namespace tarvex
