/*
 * Holds the weight functions of the resize filters and the table that pairs each with its name and
 * support. A KernelId picks the entry, and the caller evaluates the weight at a distance from the
 * filter's centre. The weights need not sum to 1 here; axis_weights() divides by their sum.
 */
#include "platform/image_resample_kernels.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double pi = std::numbers::pi;

double sinc(double x) {
    // The limit at zero, where the quotient below would be 0/0.
    if (x == 0) return 1;
    return std::sin(pi * x) / (pi * x);
}

// Half-open, so that neighbouring windows neither overlap nor leave gaps.
double box(double x) { return x > -0.5 && x <= 0.5 ? 1 : 0; }
double triangle(double x) { return std::max(0.0, 1 - std::abs(x)); }

double quadratic(double x) {
    x = std::abs(x);
    if (x < 0.5) return 0.75 - x * x;
    if (x < 1.5) return 0.5 * (x - 1.5) * (x - 1.5);
    return 0;
}

// The two-parameter family of cubics (Mitchell and Netravali).
double bc_cubic(double b, double c, double x) {
    x = std::abs(x);
    // At x = 0 this is (6 - 2b) / 6: 1 for hermite and catrom, but 2/3 for b_spline, which gives
    // 1/6 to each neighbour and so softens even at unchanged size.
    if (x < 1) return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6;
    if (x < 2) return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x + (8 * b + 24 * c)) / 6;
    return 0;
}

double hermite(double x) { return bc_cubic(0, 0, x); }
double b_spline(double x) { return bc_cubic(1, 0, x); }
double catrom(double x) { return bc_cubic(0, 0.5, x); }
double mitchell(double x) { return bc_cubic(1.0 / 3, 1.0 / 3, x); }

// Sigma 1/2.
double gaussian(double x) { return std::exp(-2 * x * x); }

// Windowed sincs; the window spans the support.
constexpr double window_support = 4;
double hanning(double x) { return sinc(x) * (0.5 + 0.5 * std::cos(pi * x / window_support)); }
double hamming(double x) { return sinc(x) * (0.54 + 0.46 * std::cos(pi * x / window_support)); }
double lanczos(double x) { return sinc(x) * sinc(x / 3); }

// Indexed by the value of KernelId, so the order must match the enum: box is 1 and finds "Box".
const ResampleKernel kernels[] = {
    {"Point", 0, box},
    {"Box", 0.5, box},
    {"Triangle", 1, triangle},
    {"Hermite", 1, hermite},
    {"Quadratic", 1.5, quadratic},
    {"Cubic", 2, b_spline},
    {"Spline", 2, b_spline},
    {"Catrom", 2, catrom},
    {"Mitchell", 2, mitchell},
    {"Gaussian", 2, gaussian},
    {"Hanning", window_support, hanning},
    {"Hamming", window_support, hamming},
    {"Lanczos", 3, lanczos},
    {"Sinc", 4, sinc},
};

}  // namespace

const ResampleKernel& resample_kernel(KernelId id) { return kernels[int(id)]; }

}  // namespace platform
