// A very long title made into a file name (a hostile cover list can hold
// one): the name is cut to its 200 bytes in one pass, so a name ten times
// longer costs about ten times as much. Measured: one name of 160,000
// characters of mixed UTF-8 widths. Baseline, in the same run: ten names of
// 16,000 characters each, the same work if the cost grows with the length.
// Goal: at most 3 times the baseline (a cost growing with the square of the
// length gives about 8 to 10; a loaded machine moves a linear one up to 3).
#include "ratio_reporter.h"

#include "platform/safe_file_name.h"

#include <benchmark/benchmark.h>

namespace {

QString long_title(int length) {
    const QString pattern = QString::fromUtf8("Am\xC3\xA9lie \xE2\x82\xAC \xF0\x9F\x8E\xAC/");
    QString out;
    out.reserve(length + pattern.size());
    while (out.size() < length) out += pattern;
    out.truncate(length);
    return out;
}

void BM_OneLongName(benchmark::State& state) {
    const QString title = long_title(160000);
    for (auto _ : state) benchmark::DoNotOptimize(platform::safe_file_name(title));
}
BENCHMARK(BM_OneLongName)->Unit(benchmark::kMicrosecond);

void BM_TenTenthNames(benchmark::State& state) {
    const QString title = long_title(16000);
    for (auto _ : state)
        for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(platform::safe_file_name(title));
}
BENCHMARK(BM_TenTenthNames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::run_with_ratios(
        argc, argv, {{"BM_OneLongName", "BM_TenTenthNames", "one long name per ten names a tenth as long", 3.0}});
}
