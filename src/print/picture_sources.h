#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// The file a cover picture was decoded from, so printing can hand a JPEG's own
// bytes to the page instead of encoding the pixels again. A picture is known
// only while its pixels are untouched (an edited copy has another cache key),
// and the file only while it is the one that was read.
namespace tarvex {

void remember_picture_source(const QImage& picture, const QString& path);
void forget_picture_sources();

// The bytes of the picture's file when it is a JPEG that shows as decoded;
// nothing otherwise (not from a file, the file changed, another format).
std::optional<QByteArray> embeddable_jpeg(const QImage& picture);

}  // namespace tarvex
