// Comparing a covers-needed list of 2,000 wanted titles with a full section
// of the cover list (20,000 covers), partial matching: a user waits for this
// between pressing Compare and seeing the matches.
#include "options/needed_compare.h"
#include "ratio_reporter.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr int section_covers = 20000;
constexpr int wanted_titles = 2000;

// Titles of two to four words, the same every run.
QString made_up_title(quint32& seed) {
    static const QStringList words = {"Night", "Train", "Alien", "Heat", "Return", "Of", "The", "Last", "Star",
                                      "River", "Dark", "City", "Lost", "Empire", "Storm", "Garden", "Silent",
                                      "Island", "Fire", "Winter", "Blue", "Moon", "King", "Edge", "Road"};
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    QStringList parts;
    const int count = 2 + int(next() >> 16) % 3;
    for (int i = 0; i < count; ++i) parts << words[int(next() >> 16) % words.size()];
    return parts.join(u' ') + QStringLiteral(" %1").arg(next() % 1000);
}

const tarvex::CoverTable& section() {
    static const tarvex::CoverTable table = [] {
        tarvex::CoverTable t;
        quint32 seed = 7;
        for (int i = 0; i < section_covers; ++i) t.rows.append(tarvex::CoverRow{made_up_title(seed), "40"});
        return t;
    }();
    return table;
}

// Half the wanted titles are parts of covers in the section, half are not there.
const std::vector<tarvex::NeededRow>& wanted() {
    static const std::vector<tarvex::NeededRow> rows = [] {
        std::vector<tarvex::NeededRow> r;
        quint32 seed = 11;
        for (int i = 0; i < wanted_titles; ++i) {
            const QString title = i % 2 == 0 ? section().rows[(i * 9) % section_covers].title.section(u' ', 1).toUpper()
                                             : QStringLiteral("Missing ") + made_up_title(seed);
            r.push_back({QString::number(i + 1), title, QString()});
        }
        return r;
    }();
    return rows;
}

void BM_ComparePartial(benchmark::State& state) {
    int found = 0;
    for (auto _ : state) {
        const tarvex::NeededMatches m =
            tarvex::find_needed_covers(wanted(), section(), tarvex::NeededMatch::partial, tarvex::cover_table_rows);
        found = int(m.covers.size());
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = found;
}
BENCHMARK(BM_ComparePartial)->Unit(benchmark::kMillisecond);

void BM_CompareExact(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tarvex::find_needed_covers(wanted(), section(), tarvex::NeededMatch::exact, tarvex::cover_table_rows));
}
BENCHMARK(BM_CompareExact)->Unit(benchmark::kMillisecond);

// Baseline: one pass lower-casing every title of the section and of the list.
void BM_LowerCaseTitlesOnce(benchmark::State& state) {
    for (auto _ : state) {
        for (const tarvex::CoverRow& row : section().rows) benchmark::DoNotOptimize(row.title.toLower());
        for (const tarvex::NeededRow& row : wanted()) benchmark::DoNotOptimize(row.title.toLower());
    }
}
BENCHMARK(BM_LowerCaseTitlesOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::run_with_ratios(
        argc, argv, {{"BM_ComparePartial", "BM_LowerCaseTitlesOnce", "partial compare per lower-casing pass", 0},
                     {"BM_CompareExact", "BM_LowerCaseTitlesOnce", "exact compare per lower-casing pass", 0}});
}
