#pragma once
#include <QImage>
#include <QString>

// Resampling a picture to a new size with one of the image tool's 22 methods,
// each a separable filter (image_resample_kernels.h).
namespace platform {

inline constexpr int resample_method_count = 22;

// ImageMagick's name of the filter a method position 0-21 uses ("Lanczos");
// "" outside that range.
QString resample_filter_name(int method);

// `picture` resampled to w x h; null with `error` set when the method is
// unknown or memory runs out. The size is the caller's to check. Pictures
// with alpha come back as ARGB32, filtered premultiplied; others as RGB888.
QImage resample_picture(const QImage& picture, int w, int h, int method, QString* error);

}  // namespace platform
