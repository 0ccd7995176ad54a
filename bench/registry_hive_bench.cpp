// Reading a registry hive of many entries: the hive parser on hives of 2,500
// to 40,000 entries (half subkeys under one key, half values in one key), with
// splitting the same bytes into lines as the baseline in the same run, and one
// registry call on the largest hive. The run ends with the parser's time per
// baseline at the smallest and the largest size: a linear parser keeps that
// ratio about the same, a quadratic one multiplies it by the size ratio.
#include "platform/registry_hive_file.h"
#include "platform/registry_store.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>

namespace {

QByteArray wide_hive(int entries) {
    QByteArray out = "# Orlenda registry, HKEY_CURRENT_USER\n";
    for (int i = 0; i < entries / 2; ++i) out += "key\tSoftware\\Wide\\Cover " + QByteArray::number(i) + "\n";
    for (int i = 0; i < entries / 2; ++i)
        out += "sz\tSoftware\\Values\tcover_" + QByteArray::number(i) + "\tC:/covers/" + QByteArray::number(i) + ".jpg\n";
    return out;
}

void BM_SplitLines(benchmark::State& state) {
    const QByteArray bytes = wide_hive(int(state.range(0)));
    for (auto _ : state) {
        qsizetype fields = 0;
        for (const QByteArray& line : bytes.split('\n')) fields += line.split('\t').size();
        benchmark::DoNotOptimize(fields);
    }
    state.SetComplexityN(state.range(0));
}

void BM_ParseHive(benchmark::State& state) {
    const QByteArray bytes = wide_hive(int(state.range(0)));
    for (auto _ : state) {
        platform::registry::ParsedHive parsed = platform::registry::parse_hive(bytes);
        benchmark::DoNotOptimize(parsed.root.subkeys.size());
    }
    state.SetComplexityN(state.range(0));
}

void BM_QueryValueOnLargestHive(benchmark::State& state) {
    testing_support::TestPlaces places;
    const QString path = platform::registry::hive_file(platform::registry::Hive::current_user);
    QDir().mkpath(places.registry_dir());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return state.SkipWithError("cannot write the hive");
    f.write(wide_hive(int(state.range(0))));
    f.close();
    platform::registry::Data data;
    for (auto _ : state) {
        const long status = platform::registry::query_value(platform::registry::Hive::current_user, "software\\values",
                                                            "COVER_7", &data);
        if (status != platform::registry::ok) return state.SkipWithError("value not found");
    }
}

constexpr int smallest = 2500;
constexpr int largest = 40000;

BENCHMARK(BM_SplitLines)->RangeMultiplier(2)->Range(smallest, largest)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ParseHive)->RangeMultiplier(2)->Range(smallest, largest)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_QueryValueOnLargestHive)->Arg(largest)->Unit(benchmark::kMillisecond)->Iterations(5);

// Collects each run's time per iteration so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos) continue;
            const int n = std::stoi(name.substr(slash + 1));
            const std::string base = name.substr(0, slash);
            times_[{base, n}] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto ratio = [&](int n) {
            const double split = times_[{"BM_SplitLines", n}];
            return split > 0 ? times_[{"BM_ParseHive", n}] / split : 0.0;
        };
        const double small = ratio(smallest), large = ratio(largest);
        std::cout << "parse time per line-split time: " << small << " at " << smallest << " entries, " << large
                  << " at " << largest << " entries (growth " << (small > 0 ? large / small : 0.0)
                  << "; linear about 1, quadratic about " << largest / smallest << ")\n";
    }

private:
    std::map<std::pair<std::string, int>, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
