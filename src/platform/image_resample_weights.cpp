#include "platform/image_resample_weights.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The output pixel at `center` takes the source pixel it falls on.
void nearest(AxisWeights& w, int i, double center, int source) {
    w.first[i] = std::clamp(int(std::floor(center)), 0, source - 1);
    w.count[i] = 1;
    w.weight[qsizetype(i) * w.stride] = 1;
}

}  // namespace

AxisWeights axis_weights(int source, int target, const ResampleKernel& kernel) {
    const double scale = double(source) / target;  // source pixels per output pixel
    const double widen = std::max(scale, 1.0);
    const double reach = kernel.support * widen;
    AxisWeights w;
    w.stride = int(2 * reach) + 2;
    w.first.resize(target);
    w.count.resize(target);
    w.weight.assign(qsizetype(target) * w.stride, 0.0f);
    std::vector<double> row(w.stride);
    for (int i = 0; i < target; ++i) {
        const double center = (i + 0.5) * scale;
        // The source pixels whose centres lie in (center - reach, center + reach].
        const int lo = std::max(int(std::floor(center - reach - 0.5)) + 1, 0);
        const int hi = std::min(int(std::floor(center + reach - 0.5)), source - 1);
        double sum = 0;
        for (int j = lo; j <= hi; ++j) sum += row[j - lo] = kernel.weight((j + 0.5 - center) / widen);
        // Point sampling, or a gap between the pixels a narrow kernel reaches.
        if (kernel.support == 0 || hi < lo || std::abs(sum) < 1e-9) {
            nearest(w, i, center, source);
        } else {
            w.first[i] = lo;
            w.count[i] = hi - lo + 1;
            float* out = w.weight.data() + qsizetype(i) * w.stride;
            for (int j = lo; j <= hi; ++j) out[j - lo] = float(row[j - lo] / sum);
        }
        w.taps = std::max(w.taps, w.count[i]);
    }
    return w;
}

}  // namespace platform
