#include "platform/image_resample.h"
#include "platform/magick_module.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using platform::resample_method_count;
using platform::resample_picture;

namespace {

constexpr int triangle = 14, lanczos = 15, point = 2, box = 5, sinc = 17;

QImage resampled(const QImage& picture, int w, int h, int method) {
    QString error;
    QImage out = resample_picture(picture, w, h, method, &error);
    EXPECT_FALSE(out.isNull()) << method << " " << error.toStdString();
    return out;
}

QImage filled(int w, int h, QColor colour) {
    QImage picture(w, h, colour.alpha() < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    picture.fill(colour);
    return picture;
}

// A line whose left half is `left` and right half `right`.
QImage edge(int w, QColor left, QColor right) {
    QImage picture = filled(w, 1, right);
    if (left.alpha() < 255) picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < w / 2; ++x) picture.setPixelColor(x, 0, left);
    return picture;
}

// A picture whose every pixel is different, so a misplaced pixel shows.
QImage numbered(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.setPixelColor(x, y, QColor(x * 20, y * 20, x + y * w));
    return picture;
}

// Smooth shading in every channel and in alpha: no edge for ringing to
// overshoot, where implementations may clip at different stages.
QImage scene(int w, int h, bool alpha) {
    QImage picture(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    const auto wave = [](double t) { return int(127.5 + 127.5 * std::sin(t)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixelColor(x, y, QColor(wave(x * 0.3), wave(y * 0.4 + 1), wave((x + y) * 0.25 + 2),
                                               alpha ? 55 + 200 * y / h : 255));
    return picture;
}

// The largest difference of two pictures in any channel, colours weighed by
// their alpha (the colour of a nearly transparent pixel hardly counts).
int max_difference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            const auto weighed = [](const QColor& c, int v) { return v * c.alpha() / 255.0; };
            for (const auto part : {&QColor::red, &QColor::green, &QColor::blue})
                most = std::max(most, int(std::lround(std::abs(weighed(p, (p.*part)()) - weighed(q, (q.*part)())))));
            most = std::max(most, std::abs(p.alpha() - q.alpha()));
        }
    return most;
}

std::vector<int> reds(const QImage& line) {
    std::vector<int> out;
    for (int x = 0; x < line.width(); ++x) out.push_back(line.pixelColor(x, 0).red());
    return out;
}

void expect_near(const std::vector<int>& got, const std::vector<int>& expected, const char* what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1) << what << " at " << i;
}

}  // namespace

TEST(ImageResample, EveryMethodGivesTheAskedSizeAndKeepsAlpha) {
    const std::vector<std::pair<QSize, QSize>> cases = {
        {{1, 10}, {1, 4}}, {{10, 1}, {4, 1}}, {{3, 3}, {7, 5}}, {{1, 1}, {5, 3}}, {{40, 30}, {13, 31}}, {{5, 9}, {5, 9}}};
    for (int method = 0; method < resample_method_count; ++method)
        for (const auto& [from, to] : cases)
            for (const bool alpha : {false, true}) {
                const QImage out = resampled(filled(from.width(), from.height(), QColor(9, 99, 199, alpha ? 100 : 255)),
                                             to.width(), to.height(), method);
                EXPECT_EQ(out.size(), to) << method;
                EXPECT_EQ(out.hasAlphaChannel(), alpha) << method;
            }
}

TEST(ImageResample, AConstantPictureStaysConstant) {
    const std::vector<QSize> sizes = {{6, 4}, {50, 30}, {29, 3}, {1, 17}};
    for (const QColor colour : {QColor(10, 128, 250), QColor(200, 30, 77, 128)})
        for (int method = 0; method < resample_method_count; ++method)
            for (const QSize size : sizes) {
                const QImage out = resampled(filled(17, 12, colour), size.width(), size.height(), method);
                for (int y = 0; y < out.height(); ++y)
                    for (int x = 0; x < out.width(); ++x)
                        ASSERT_EQ(out.pixelColor(x, y), colour) << method << " at " << x << "," << y;
            }
}

// The expected values come from the kernels' formulas: each output pixel is
// centred between two source pixels, the kernel stretched twice as wide.
TEST(ImageResample, ASharpEdgeHalvedGivesTheKernelsValues) {
    const QImage line = edge(16, QColor(0, 0, 0), QColor(255, 255, 255));
    expect_near(reds(resampled(line, 8, 1, triangle)), {0, 0, 0, 32, 223, 255, 255, 255}, "triangle");
    // Lanczos rings: its negative lobes are clipped at black and white.
    expect_near(reds(resampled(line, 8, 1, lanczos)), {0, 1, 0, 14, 241, 255, 254, 255}, "lanczos");
}

// Filtering premultiplied: transparent pixels darken nothing.
TEST(ImageResample, AlphaIsFilteredWithoutDarkFringes) {
    const QImage out = resampled(edge(16, QColor(0, 0, 0, 0), QColor(255, 0, 0)), 8, 1, triangle);
    const std::vector<int> alphas = {0, 0, 0, 32, 223, 255, 255, 255};
    for (int x = 0; x < 8; ++x) {
        EXPECT_NEAR(out.pixelColor(x, 0).alpha(), alphas[x], 1) << x;
        if (alphas[x] > 0) { EXPECT_EQ(out.pixelColor(x, 0).rgb(), qRgb(255, 0, 0)) << x; }
    }
}

TEST(ImageResample, PointKeepsSinglePixels) {
    const QImage source = numbered(9, 6);
    const QImage smaller = resampled(source, 3, 2, point);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(smaller.pixelColor(x, y), source.pixelColor(3 * x + 1, 3 * y + 1));
    const QImage small = numbered(3, 3);
    const QImage larger = resampled(small, 7, 5, point);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(larger.pixelColor(x, y), small.pixelColor((2 * x + 1) * 3 / 14, (2 * y + 1) * 3 / 10)) << x << "," << y;
}

// So many source rows make each output row that the work goes in strips of
// columns; each column keeps its own colour.
TEST(ImageResample, AStrongReductionOfTheHeightKeepsEachColumn) {
    QImage stripes(2000, 400, QImage::Format_RGB888);
    for (int x = 0; x < stripes.width(); ++x) {
        const QColor colour(x % 256, x / 8 % 256, 7);
        for (int y = 0; y < stripes.height(); ++y) stripes.setPixelColor(x, y, colour);
    }
    const QImage line = resampled(stripes, 2000, 1, box);
    for (int x = 0; x < line.width(); ++x) ASSERT_EQ(line.pixelColor(x, 0), stripes.pixelColor(x, 0)) << x;
}

// ImageMagick's filters of the same names agree to within rounding; a sinc
// cut off at 4 and the box differ in how they treat their last pixels.
TEST(ImageResample, AgreesWithImageMagick) {
    const platform::MagickModule* magick = platform::magick_module();
    ASSERT_NE(magick, nullptr);
    for (const bool alpha : {false, true})
        for (const QSize size : {QSize(12, 9), QSize(16, 12), QSize(37, 29), QSize(7, 40)})
            for (int method = 0; method < resample_method_count; ++method) {
                const QImage picture = scene(24, 18, alpha);
                QString error;
                const QImage theirs = magick->resample(picture, size.width(), size.height(),
                                                       platform::resample_filter_name(method), &error);
                ASSERT_FALSE(theirs.isNull()) << error.toStdString();
                const int tolerance = method == sinc ? 3 : method == box ? 2 : 1;
                EXPECT_LE(max_difference(resampled(picture, size.width(), size.height(), method), theirs), tolerance)
                    << platform::resample_filter_name(method).toStdString() << " to " << size.width() << "x"
                    << size.height() << (alpha ? " with alpha" : "");
            }
}
