#include "platform/image_resample_passes.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace platform {
namespace {

// One pixel's four channels; RGB pictures leave the fourth at zero.
using Pixel = float __attribute__((vector_size(16)));

// Filtered rows a thread keeps at most: a strong reduction of the height is
// done in strips of columns so that its many rows in flight stay this small.
constexpr qsizetype ring_budget = qsizetype(8) << 20;
// Below this many multiplications threads cost more than they save.
constexpr qint64 threading_threshold = qint64(1) << 20;

struct Plan {
    int width, height;  // of the result
    int strip_width, strips;
    int band_height, bands;
};

Plan plan_of(const ResampleRows& job, int threads) {
    Plan p;
    p.width = int(job.across->first.size());
    p.height = int(job.down->first.size());
    p.strip_width = int(std::clamp<qsizetype>(ring_budget / (qsizetype(job.down->taps) * qsizetype(sizeof(Pixel))), 1, p.width));
    p.strips = (p.width + p.strip_width - 1) / p.strip_width;
    // A few bands a thread, so that a thread slowed by other work holds no one up.
    p.band_height = std::max(8, (p.height + threads * 3 - 1) / (threads * 3));
    p.bands = (p.height + p.band_height - 1) / p.band_height;
    return p;
}

uchar to_byte(float v) {
    v = std::clamp(v, 0.0f, 255.0f);
    return uchar(int(v + 0.5f));
}

void store_rgb(Pixel v, uchar* p, int) {
    p[0] = to_byte(v[0]);
    p[1] = to_byte(v[1]);
    p[2] = to_byte(v[2]);
}

// The sums are premultiplied by alpha; the picture is not.
void store_rgba(Pixel v, uchar* p, int alpha) {
    const float a = v[alpha];
    if (a < 0.5f) {
        std::fill_n(p, 4, uchar(0));
        return;
    }
    const Pixel colour = v * (255.0f / a);
    for (int c = 0; c < 4; ++c) p[c] = c == alpha ? to_byte(a) : to_byte(colour[c]);
}

class Worker {
public:
    Worker(const ResampleRows& job, const Plan& plan)
        : job_(job), plan_(plan), ring_(qsizetype(job.down->taps) * plan.strip_width), rows_(job.down->taps) {}

    void run(int strip, int band);

private:
    void load(int row);
    void filter_across(Pixel* out) const;
    void make_rows(int first, int end);
    Pixel* slot(int row) { return ring_.data() + qsizetype(row % job_.down->taps) * plan_.strip_width; }
    template <class Store> void combine_down(int y, Store store);

    const ResampleRows& job_;
    const Plan& plan_;
    std::vector<Pixel> line_;  // one source row, premultiplied
    std::vector<Pixel> ring_;  // source rows filtered across, by row number modulo the taps
    std::vector<const Pixel*> rows_;
    int x0_ = 0, x1_ = 0;  // the output columns of the strip
    int from_ = 0, to_ = 0;  // the source columns they take
    int valid_from_ = 0, next_ = 0;  // the filtered rows at hand
};

void Worker::load(int row) {
    const int channels = job_.channels;
    const uchar* p = job_.source + qsizetype(row) * job_.source_line + qsizetype(from_) * channels;
    Pixel* out = line_.data();
    if (channels == 3) {
        for (int j = from_; j < to_; ++j, p += 3) *out++ = Pixel{float(p[0]), float(p[1]), float(p[2]), 0.0f};
        return;
    }
    const int alpha = job_.alpha;
    for (int j = from_; j < to_; ++j, p += 4) {
        Pixel v = Pixel{float(p[0]), float(p[1]), float(p[2]), float(p[3])} * (float(p[alpha]) / 255.0f);
        v[alpha] = p[alpha];
        *out++ = v;
    }
}

void Worker::filter_across(Pixel* out) const {
    const AxisWeights& across = *job_.across;
    for (int x = x0_; x < x1_; ++x) {
        const float* w = across.of(x);
        const Pixel* s = line_.data() + (across.first[x] - from_);
        Pixel sum = {};
        for (int k = 0, n = across.count[x]; k < n; ++k) sum += s[k] * w[k];
        *out++ = sum;
    }
}

// Brings the filtered source rows [first, end) into the ring, keeping those
// already there.
void Worker::make_rows(int first, int end) {
    if (first < valid_from_ || first > next_) valid_from_ = next_ = first;
    for (int r = next_; r < end; ++r) {
        load(r);
        filter_across(slot(r));
    }
    next_ = std::max(next_, end);
    valid_from_ = std::max(valid_from_, next_ - job_.down->taps);
}

template <class Store>
void Worker::combine_down(int y, Store store) {
    const AxisWeights& down = *job_.down;
    const int first = down.first[y], n = down.count[y];
    const float* w = down.of(y);
    for (int k = 0; k < n; ++k) rows_[k] = slot(first + k);
    const int size = job_.channels;
    uchar* p = job_.target + qsizetype(y) * job_.target_line + qsizetype(x0_) * size;
    for (int x = 0; x < x1_ - x0_; ++x, p += size) {
        Pixel sum = {};
        for (int k = 0; k < n; ++k) sum += rows_[k][x] * w[k];
        store(sum, p, job_.alpha);
    }
}

void Worker::run(int strip, int band) {
    const AxisWeights& across = *job_.across;
    x0_ = strip * plan_.strip_width;
    x1_ = std::min(plan_.width, x0_ + plan_.strip_width);
    from_ = across.first[x0_];
    to_ = 0;
    for (int x = x0_; x < x1_; ++x) {
        from_ = std::min(from_, across.first[x]);
        to_ = std::max(to_, across.end(x));
    }
    if (line_.size() < size_t(to_ - from_)) line_.resize(to_ - from_);
    valid_from_ = next_ = -1;
    const int y1 = std::min(plan_.height, (band + 1) * plan_.band_height);
    for (int y = band * plan_.band_height; y < y1; ++y) {
        make_rows(job_.down->first[y], job_.down->end(y));
        if (job_.channels == 3) combine_down(y, store_rgb);
        else combine_down(y, store_rgba);
    }
}

}  // namespace

void resample_rows(const ResampleRows& job) {
    const qint64 width = qint64(job.across->first.size()), height = qint64(job.down->first.size());
    if (width == 0 || height == 0) return;
    const qint64 work = width * height * (job.across->taps + job.down->taps);
    int threads = work < threading_threshold ? 1 : int(std::max(1u, std::thread::hardware_concurrency()));
    const Plan plan = plan_of(job, threads);
    const int units = plan.strips * plan.bands;
    threads = std::min(threads, units);
    std::atomic<int> next{0};
    const auto work_off = [&] {
        Worker worker(job, plan);
        for (int u; (u = next++) < units;) worker.run(u % plan.strips, u / plan.strips);
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work_off);
        } catch (const std::system_error&) {
            break;  // the threads there are do the rest
        }
    }
    work_off();
    for (std::thread& t : helpers) t.join();
}

}  // namespace platform
