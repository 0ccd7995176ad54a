#pragma once
// A console reporter that ends a benchmark run with the ratios of chosen
// benchmarks to their baselines measured in the same run.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench_support {

struct Ratio {
    std::string measured;
    std::string baseline;
    std::string label;
    double goal = 0;  // the largest ratio that meets the goal; 0: none
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios)
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& r : ratios_) {
            const auto m = times_.find(r.measured);
            const auto b = times_.find(r.baseline);
            if (m == times_.end() || b == times_.end() || b->second <= 0) continue;
            const double ratio = m->second / b->second;
            std::cout << r.label << ": " << ratio;
            if (r.goal > 0) std::cout << (ratio <= r.goal ? " (goal met)" : " (goal missed)");
            std::cout << "\n";
        }
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> times_;  // last time per iteration of each benchmark
};

// Runs the benchmarks of the program with the ratios reported at the end.
inline int run_with_ratios(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
