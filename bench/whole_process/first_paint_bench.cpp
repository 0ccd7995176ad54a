// Start-up to first paint: tarvex against an empty QMainWindow program started
// the same way (the first-paint probe preloaded, the same platform, output
// discarded), turn about, compared by their medians; the same window with one
// label is timed beside them as the floor of a window that shows text. Also
// with a 12-megapixel picture named on tarvex's command line. Run inside a sandbox installation,
// after its first start has set it up:
//   eval "$(bench/whole_process/sandbox.sh BUILD_DIR /tmp/box)"
//   BUILD_DIR/bench/first_paint_bench
#include "../bench_cover_jpeg.h"
#include "../process_run.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <string>
#include <vector>


namespace {

constexpr int start_timeout_ms = 30000;
constexpr double goal = 1.2;

struct Program {
    std::string path;
    std::vector<std::string> arguments;
};

std::string beside_this_program(const char* name) {
    return (QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name)).toStdString();
}

std::vector<std::string> environment_with_probe() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("LD_PRELOAD=", 0) != 0) env.emplace_back(*e);
    env.push_back("LD_PRELOAD=" + beside_this_program("libfirst_paint_probe.so"));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) env.emplace_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

// Milliseconds from the spawn until the process ended; negative when it
// could not start, failed, or outlived the timeout.
double start_to_first_paint_ms(const Program& program) {
    static const std::vector<std::string> env = environment_with_probe();
    std::vector<std::string> args{program.path};
    args.insert(args.end(), program.arguments.begin(), program.arguments.end());
    const double seconds = bench_support::run_process(args, env, start_timeout_ms).seconds;
    return seconds < 0 ? -1 : seconds * 1000;
}

using bench_support::median;

// The 12-megapixel cover of the print benchmarks, written once.
std::string twelve_megapixel_jpeg() {
    static const std::string path = [] {
        QFile file(QDir::tempPath() + QStringLiteral("/first_paint_bench_12mp.jpg"));
        const QByteArray bytes = bench_support::cover_jpeg(4000, 3000);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        return written ? file.fileName().toStdString() : std::string();
    }();
    return path;
}

void first_paint(benchmark::State& state, bool with_picture) {
    const QByteArray program_dir = qgetenv("TARVEX_PROGRAM_DIR");
    if (program_dir.isEmpty()) {
        state.SkipWithError("TARVEX_PROGRAM_DIR is not set: run inside bench/whole_process/sandbox.sh's environment");
        return;
    }
    Program tarvex{program_dir.toStdString() + "/tarvex", {}};
    if (with_picture) {
        const std::string picture = twelve_megapixel_jpeg();
        if (picture.empty()) {
            state.SkipWithError("the 12-megapixel picture could not be written");
            return;
        }
        tarvex.arguments.push_back(picture);
    }
    const Program empty{beside_this_program("empty_main_window"), {}};
    const Program one_label{beside_this_program("empty_main_window"), {"--one-label"}};
    const Program* programs[] = {&tarvex, &empty, &one_label};
    // Untimed starts: the caches warm and a first start's set-up is over.
    for (const Program* p : programs)
        if (start_to_first_paint_ms(*p) < 0) {
            state.SkipWithError(("did not paint and end by itself: " + p->path).c_str());
            return;
        }
    std::vector<double> tarvex_ms, empty_ms, one_label_ms;
    int failed = 0;
    int turn = 0;
    for (auto _ : state) {
        // Each round starts the three in another order.
        double ms[3];
        for (int i = 0; i < 3; ++i) {
            const int p = (turn + i) % 3;
            ms[p] = start_to_first_paint_ms(*programs[p]);
        }
        ++turn;
        // A round with a failed start is left out; many failures void the run.
        if (ms[0] < 0 || ms[1] < 0 || ms[2] < 0) {
            if (++failed * 4 > int(state.max_iterations)) {
                state.SkipWithError("starts failed or timed out");
                return;
            }
            state.SetIterationTime(0);
            continue;
        }
        tarvex_ms.push_back(ms[0]);
        empty_ms.push_back(ms[1]);
        one_label_ms.push_back(ms[2]);
        state.SetIterationTime(ms[0] / 1000);
    }
    const double ratio = median(tarvex_ms) / median(empty_ms);
    state.counters["tarvex_ms"] = median(tarvex_ms);
    state.counters["empty_ms"] = median(empty_ms);
    state.counters["ratio"] = ratio;
    state.counters["goal_met"] = ratio <= goal ? 1 : 0;
    // What one word of text costs the empty window: the floor of any window
    // that shows text, against the same yardstick.
    state.counters["one_label_ms"] = median(one_label_ms);
    state.counters["one_label_ratio"] = median(one_label_ms) / median(empty_ms);
    state.counters["failed_rounds"] = failed;
}

}  // namespace

BENCHMARK_CAPTURE(first_paint, empty_command_line, false)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(first_paint, picture_12mp, true)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the image plugins for the test picture
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
