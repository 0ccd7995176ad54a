#include "platform/image_resample.h"

#include "platform/magick_module.h"

namespace platform {
namespace {

// ImageMagick's filter for each method. The four "Triangle Filter" entries of
// the list all mean triangle; "Decimate" and "Simple" keep single pixels;
// "Bell" is ImageMagick's quadratic filter.
const char* const filters[resample_method_count] = {
    "Triangle", "Cubic",   "Point",    "Point",   "Mitchell", "Box",      "Triangle", "Hamming",
    "Triangle", "Gaussian", "Quadratic", "Spline", "Cubic",   "Catrom",   "Triangle", "Lanczos",
    "Mitchell", "Sinc",     "Hermite",  "Triangle", "Hanning", "Catrom",
};

}  // namespace

QString resample_filter_name(int method) {
    return method >= 0 && method < resample_method_count ? QLatin1String(filters[method]) : QString();
}

QImage resample_picture(const QImage& picture, int w, int h, int method, QString* error) {
    if (method < 0 || method >= resample_method_count) {
        if (error) *error = QStringLiteral("Unknown resize method %1.").arg(method);
        return {};
    }
    const MagickModule* magick = magick_module();
    if (!magick) {
        if (error) *error = QStringLiteral("The picture could not be resized: ImageMagick is not available.");
        return {};
    }
    return magick->resample(picture, w, h, resample_filter_name(method), error);
}

}  // namespace platform
