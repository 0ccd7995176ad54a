/*
 * Decodes a JPEG line by line straight into a smaller image, so the full-size picture is never
 * held in memory. read_jpeg_reduced drives libjpeg and hands each RGB line to a Reducer, which
 * spreads it over the output pixels by the area it covers. Lines must arrive from top to bottom,
 * since finished output rows are written and dropped on the way. Errors inside libjpeg come back
 * by longjmp and give a null image.
 */
#include "print/jpeg_reduced_read.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace tarvex {

namespace {

struct ErrorExit {
    // Must stay the first member: leave_on_error casts the pointer to it back to the whole
    // ErrorExit.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void leave_on_error(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1); }
void no_message(j_common_ptr) {}

// Where source pixel i of n lands among m output pixels (n >= m): the output
// pixel it starts in and the share of its width that falls there.
struct Share {
    int to = 0;
    float first = 1;  // the rest, 1 - first, goes to `to + 1`
};

// As n >= m, a source pixel touches at most two output pixels. With n = 3 and m = 2, pixel 1
// covers 0.67 to 1.33, so half goes to output 0 and half to output 1.
std::vector<Share> shares(int n, int m) {
    std::vector<Share> out(static_cast<size_t>(n));
    const double k = double(m) / n;
    for (int i = 0; i < n; ++i) {
        const double a = i * k, b = (i + 1) * k;
        const int to = std::min(int(std::floor(a)), m - 1);
        // The test against m keeps rounding from sending a rest past the last output pixel.
        out[size_t(i)] = {to, float(b <= to + 1 || to + 1 >= m ? 1.0 : (to + 1 - a) / (b - a))};
    }
    return out;
}

class Reducer {
public:
    Reducer(QSize from, QSize to)
        : to_(to), across_(shares(from.width(), to.width())), down_(shares(from.height(), to.height())),
          row_(size_t(to.width()) * 3), acc_{std::vector<float>(row_.size()), std::vector<float>(row_.size())},
          image_(to, QImage::Format_RGB32) {
        // Each output pixel covers from/to source pixels either way.
        scale_ = float(double(to.width()) * to.height() / (double(from.width()) * from.height()));
    }
    bool ok() const { return !image_.isNull(); }

    void add_line(const JSAMPLE* rgb, int y) {
        std::fill(row_.begin(), row_.end(), 0.f);
        for (size_t x = 0; x < across_.size(); ++x, rgb += 3) {
            const Share s = across_[x];
            for (int c = 0; c < 3; ++c) {
                row_[size_t(s.to) * 3 + c] += rgb[c] * s.first;
                if (s.first < 1) row_[size_t(s.to + 1) * 3 + c] += rgb[c] * (1 - s.first);
            }
        }
        // Once a line starts in a later output row, the earlier rows can gain nothing more and are
        // flushed.
        const Share s = down_[size_t(y)];
        while (done_ < s.to) flush();
        add(acc_[0], s.first);
        if (s.first < 1) add(acc_[1], 1 - s.first);
    }
    QImage finish() {
        while (done_ < to_.height()) flush();
        return image_;
    }

private:
    void add(std::vector<float>& acc, float w) {
        for (size_t i = 0; i < acc.size(); ++i) acc[i] += row_[i] * w;
    }
    void flush() {
        auto* out = reinterpret_cast<QRgb*>(image_.scanLine(done_));
        const std::vector<float>& a = acc_[0];
        for (int x = 0; x < to_.width(); ++x) {
            const auto v = [&](int c) { return std::clamp(int(std::lround(a[size_t(x) * 3 + c] * scale_)), 0, 255); };
            out[x] = qRgb(v(0), v(1), v(2));
        }
        // The next row keeps what lines crossing the border already gave it.
        std::swap(acc_[0], acc_[1]);
        std::fill(acc_[1].begin(), acc_[1].end(), 0.f);
        ++done_;
    }

    QSize to_;
    std::vector<Share> across_, down_;
    std::vector<float> row_;
    // Sums for output row done_ and for the one after it.
    std::vector<float> acc_[2];
    QImage image_;
    // Turns sums into averages: from 3x3 to 2x2 each output pixel gathers 2.25 source pixels, so
    // the factor is 4/9.
    float scale_ = 1;
    int done_ = 0;  // output rows written
};

}  // namespace

QImage read_jpeg_reduced(const QByteArray& jpeg, QSize size) {
    jpeg_decompress_struct info{};
    ErrorExit error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = leave_on_error;
    error.manager.output_message = no_message;
    // Declared before the jump point, so a jump back leaves nothing behind.
    std::unique_ptr<Reducer> reducer;
    std::vector<JSAMPLE> line;
    // Errors raised by the libjpeg calls below land here with a nonzero result.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    const QSize from(int(info.image_width), int(info.image_height));
    // Enlarging is refused because shares needs at least as many source as output pixels.
    if (size.isEmpty() || size.width() > from.width() || size.height() > from.height()) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    // add_line reads three samples per pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    reducer = std::make_unique<Reducer>(from, size);
    if (!reducer->ok()) std::longjmp(error.jump, 1);
    line.resize(size_t(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        // Read first, because jpeg_read_scanlines advances the counter.
        const int y = int(info.output_scanline);
        JSAMPROW rows[1] = {line.data()};
        jpeg_read_scanlines(&info, rows, 1);
        reducer->add_line(line.data(), y);
    }
    jpeg_finish_decompress(&info);
    // A cut or damaged file reads with warnings and grey in place of what it lacks.
    const bool damaged = error.manager.num_warnings > 0;
    jpeg_destroy_decompress(&info);
    return damaged ? QImage() : reducer->finish();
}

}  // namespace tarvex
