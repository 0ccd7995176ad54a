#include "platform/image_resample.h"

#include "platform/image_resample_passes.h"

#include <array>

namespace platform {
namespace {

// The filter of each method. The four "Triangle Filter" entries of the list
// all mean triangle; "Decimate" and "Simple" keep single pixels; "Bell" is the
// quadratic filter.
constexpr std::array<KernelId, resample_method_count> methods = [] {
    using enum KernelId;
    return std::array{
        triangle, cubic,    point,    point,   mitchell, box,      triangle, hamming,  triangle, gaussian, quadratic,
        spline,   cubic,    catrom,   triangle, lanczos, mitchell, sinc,     hermite,  triangle, hanning,  catrom,
    };
}();

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr int alpha_byte = 3;  // ARGB32 lies in memory as B, G, R, A
#else
constexpr int alpha_byte = 0;
#endif

}  // namespace

QString resample_filter_name(int method) {
    return method >= 0 && method < resample_method_count ? QLatin1String(resample_kernel(methods[method]).name)
                                                         : QString();
}

QImage resample_picture(const QImage& picture, int w, int h, int method, QString* error) {
    if (method < 0 || method >= resample_method_count) {
        if (error) *error = QStringLiteral("Unknown resize method %1.").arg(method);
        return {};
    }
    const bool alpha = picture.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888;
    const QImage source = picture.convertToFormat(format);
    QImage out(w, h, format);
    if (source.isNull() || out.isNull()) {
        if (error) *error = QStringLiteral("There is not enough memory to resize the picture.");
        return {};
    }
    const ResampleKernel& kernel = resample_kernel(methods[method]);
    const AxisWeights across = axis_weights(source.width(), w, kernel);
    const AxisWeights down = axis_weights(source.height(), h, kernel);
    resample_rows({source.constBits(), source.bytesPerLine(), out.bits(), out.bytesPerLine(), alpha ? 4 : 3,
                   alpha_byte, &across, &down});
    return out;
}

}  // namespace platform
