#pragma once
#include "platform/image_resample_kernels.h"

#include <QtGlobal>

#include <vector>

// Which source pixels make each pixel of a resized line, and how much each
// counts. Computed once per axis, before any pixel is touched.
namespace platform {

struct AxisWeights {
    std::vector<int> first;     // first source pixel of each output pixel
    std::vector<int> count;     // how many source pixels from `first` on
    std::vector<float> weight;  // `stride` a pixel, the first `count` of them used; they sum to 1
    int stride = 0;
    int taps = 0;  // the largest count

    const float* of(int i) const { return weight.data() + qsizetype(i) * stride; }
    int end(int i) const { return first[i] + count[i]; }
};

// A line of `source` pixels made `target` long. Reductions widen the kernel by
// the reduction factor so that every source pixel is counted.
AxisWeights axis_weights(int source, int target, const ResampleKernel& kernel);

}  // namespace platform
