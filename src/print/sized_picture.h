#pragma once
#include <QImage>
#include <QSize>
#include <functional>

// A picture that has a size and no pixels read: its memory is read-only zero
// pages that take no room until read. A page layout needs only a picture's size
// when the printer passes the file's own bytes through; what paints pixels must
// read the real picture first (picture_pixels).
namespace tarvex {

// Black RGB32 pixels of `size`; a null image when the address space is short.
// `released` runs when the last copy of the picture goes.
QImage sized_picture(QSize size, std::function<void()> released = {});

}  // namespace tarvex
