#pragma once

// The reconstruction filters a resize can use, each from its published
// formula, with the support ImageMagick gives the filter of the same name.
namespace platform {

struct ResampleKernel {
    const char* name;  // ImageMagick's name of the same filter ("Lanczos")
    double support;    // weights are zero from this distance on; 0: the nearest pixel alone
    double (*weight)(double x);  // at a distance of x source pixels (unscaled)
};

enum class KernelId { point, box, triangle, hermite, quadratic, cubic, spline, catrom, mitchell, gaussian,
                      hanning, hamming, lanczos, sinc };

const ResampleKernel& resample_kernel(KernelId id);

}  // namespace platform
