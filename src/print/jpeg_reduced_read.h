#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>

// A JPEG read straight to a smaller size, a few rows at a time, so that a
// picture larger than its place on the page never lies whole in memory: each
// pixel is the average of the area of the picture it covers.
namespace tarvex {

// `jpeg` at `size` (no larger than the picture either way) as RGB32; a null
// image when the bytes are damaged or the size is not a reduction.
QImage read_jpeg_reduced(const QByteArray& jpeg, QSize size);

}  // namespace tarvex
