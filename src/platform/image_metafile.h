#pragma once
#include <QByteArray>
#include <QImage>

// Windows metafiles as this program writes them: the picture as one
// device-independent bitmap record, nothing else. No library on this system
// writes either kind, and none reads EMF, so the reader understands exactly
// what the writer produces (one bitmap record) and refuses everything else.
namespace platform {

// A WMF: the 22-byte placeable header when `placeable`, the metafile header,
// the window origin and extent, one META_STRETCHDIB record and the end record.
// Empty when the picture is empty or too large for a metafile (sides above 32767).
QByteArray write_wmf(const QImage& image, bool placeable);
// An EMF: the header, one EMR_STRETCHDIBITS record and the end record.
QByteArray write_emf(const QImage& image);

// The bitmap of a metafile holding a stretch-DIB record with an uncompressed
// 24- or 32-bit bitmap; a null image for anything else.
QImage read_metafile_bitmap(const QByteArray& bytes);

}  // namespace platform
