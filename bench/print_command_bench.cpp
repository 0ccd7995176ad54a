// The whole `tarvex /p cover.jpg` of a 12-megapixel JPEG to "Print to PDF" at
// 600 dpi, process start to PDF closed, against `djpeg` decoding the same JPEG
// alone and `img2pdf` placing it on the same page. The three run in turn, the
// order turning about each round, and the medians give the ratios. Goals:
// tarvex_per_djpeg <= 1.0 and tarvex_per_img2pdf < 1.0. A second benchmark
// takes the peak memory of printing a 48-megapixel cover.
// Run inside a benchmark installation:
//   eval "$(bench/whole_process/sandbox.sh BUILD_DIR SANDBOX_DIR)"; BUILD_DIR/bench/print_command_bench
#include "bench_cover_jpeg.h"
#include "process_run.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using bench_support::median;
using bench_support::run_process;

// The environment names the benchmark installation; empty when there is none.
QString tarvex_dir() {
    const QString dir = qEnvironmentVariable("TARVEX_PROGRAM_DIR");
    return QFile::exists(dir + QStringLiteral("/tarvex")) ? dir : QString();
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

constexpr const char* not_installed =
    "not in a benchmark installation: eval \"$(bench/whole_process/sandbox.sh ...)\" first";

void BM_PrintCommandVsDjpegVsImg2pdf(benchmark::State& state) {
    const QString program_dir = tarvex_dir();
    if (program_dir.isEmpty()) {
        state.SkipWithError(not_installed);
        return;
    }
    QTemporaryDir dir;
    const QString jpeg_path = dir.path() + QStringLiteral("/cover.jpg");
    if (!write_file(jpeg_path, bench_support::cover_jpeg(4000, 3000))) {
        state.SkipWithError("cannot write the cover");
        return;
    }
    // Where "Print to PDF" puts a command-line cover: named after the picture.
    const QString tarvex_pdf = program_dir + QStringLiteral("/Covers/PDF/cover.jpg.pdf");
    const std::string jpg = jpeg_path.toStdString();
    const std::array<std::vector<std::string>, 3> commands = {{
        {(program_dir + QStringLiteral("/tarvex")).toStdString(), "/p", jpg},
        {"djpeg", "-outfile", "/dev/null", jpg},
        // Legal landscape with the 10.75 x 7.25 inch cover in its middle, as tarvex prints it.
        {"img2pdf", "--pagesize", "Legal^T", "--imgsize", "10.75inx7.25in", "-o",
         (dir.path() + QStringLiteral("/img2pdf.pdf")).toStdString(), jpg},
    }};
    std::array<std::vector<double>, 3> times;
    int round = 0;
    for (auto _ : state) {
        QFile::remove(tarvex_pdf);
        for (int k = 0; k < 3; ++k) {
            const int which = (round + k) % 3;
            const double s = run_process(commands[size_t(which)]).seconds;
            if (s < 0) {
                state.SkipWithError((commands[size_t(which)][0] + " failed").c_str());
                return;
            }
            times[size_t(which)].push_back(s);
        }
        ++round;
        state.SetIterationTime(times[0].back());
        if (!QFile::exists(tarvex_pdf)) {
            state.SkipWithError("tarvex wrote no PDF");
            return;
        }
    }
    const double t = median(times[0]), d = median(times[1]), i = median(times[2]);
    state.counters["tarvex_ms"] = t * 1000;
    state.counters["djpeg_ms"] = d * 1000;
    state.counters["img2pdf_ms"] = i * 1000;
    state.counters["tarvex_per_djpeg"] = t / d;
    state.counters["tarvex_per_img2pdf"] = t / i;
}

// A 48-megapixel cover opened and printed at 600 dpi, where the picture is
// larger than its panel: the process's peak memory against one decoded picture.
// Goal: peak_over_picture_mib <= 64.
void BM_PrintCommand48MPPeakMemory(benchmark::State& state) {
    const QString program_dir = tarvex_dir();
    if (program_dir.isEmpty()) {
        state.SkipWithError(not_installed);
        return;
    }
    const QSize size(8000, 6000);
    QTemporaryDir dir;
    const QString jpeg_path = dir.path() + QStringLiteral("/cover48.jpg");
    if (!write_file(jpeg_path, bench_support::cover_jpeg(size.width(), size.height()))) {
        state.SkipWithError("cannot write the cover");
        return;
    }
    const std::vector<std::string> command = {(program_dir + QStringLiteral("/tarvex")).toStdString(), "/p",
                                              jpeg_path.toStdString()};
    std::vector<double> peaks;
    for (auto _ : state) {
        const bench_support::ProcessRun r = run_process(command);
        if (r.seconds < 0) {
            state.SkipWithError("tarvex failed");
            return;
        }
        state.SetIterationTime(r.seconds);
        peaks.push_back(r.peak_mib);
    }
    const double picture_mib = double(size.width()) * size.height() * 4 / (1024.0 * 1024.0);
    state.counters["peak_mib"] = median(peaks);
    state.counters["picture_mib"] = picture_mib;
    state.counters["peak_over_picture_mib"] = median(peaks) - picture_mib;
}

BENCHMARK(BM_PrintCommandVsDjpegVsImg2pdf)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintCommand48MPPeakMemory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Only for making the cover picture.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
