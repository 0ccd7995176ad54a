// The cover list of a large service: about 60,000 lines in 18 sections, the
// largest with more covers than a table holds. Measured: cutting that largest
// section out of the file in memory, parsing it into the table and filling
// the list's model with every row, as "Complete List" shows it. Baseline, in
// the same run: counting the lines of the same file in memory, read as text
// line by line. Goal: the parse and fill take at most 3 times the baseline.
#include "ratio_reporter.h"

#include "foundation/mod_settings.h"
#include "shell/cover_list_model.h"
#include "shell/mod_covers.h"

#include <QIODevice>
#include <QTextStream>
#include <benchmark/benchmark.h>


namespace {

constexpr int largest_count = 20350;

const char* const words[] = {"Silent", "Broken", "Harbor", "Empire", "Witness", "Garden", "Horizon", "Signal",
                             "Kingdom", "Mirror", "Shadow", "Voyage", "Island", "Machine", "Golden", "Frozen"};

QByteArray title(int n) {
    return QByteArray(words[n % 16]) + '_' + words[(n / 16) % 16] + '_' + QByteArray::number(n);
}

void section(QByteArray& out, const QByteArray& key, int count, std::initializer_list<const char*> suffixes) {
    out += "[" + key + "]\n";
    for (int i = 0; i < count; ++i)
        for (const char* suffix : suffixes) out += QByteArray::number(24 + i % 400) + "k\t./" + title(i) + suffix + "\n";
    out += "[/" + key + "]\n[NEW" + key + "]\n";
    for (int i = 0; i < 8; ++i) out += "40k\t./" + title(count + i) + suffixes.begin()[0] + "\n";
    out += "[/NEW" + key + "]\n";
}

QByteArray cover_list() {
    QByteArray out;
    for (const char* key : {"CD-DREAMCAST", "CD-MOVIE", "CD-PC", "CD-PSX", "CD-PSX2", "CD-VCD", "CD-XBOX"})
        section(out, key, 1500, {"-cd.jpg"});
    for (const char* key : {"DVD-AUDIO", "DVD-MOVIE", "DVD-PC", "DVD-PSX2", "DVD-XBOX"})
        section(out, key, QByteArray(key) == "DVD-MOVIE" ? largest_count : 1500, {"_full.jpg"});
    for (const char* key : {"JEWEL-AUDIO", "JEWEL-DREAMCAST", "JEWEL-PC", "JEWEL-PSX", "JEWEL-VCD", "JEWEL-XBOX"})
        section(out, key, 1200, {"-back.jpg", "-front.jpg"});
    return out;
}

const QByteArray& file() {
    static const QByteArray bytes = cover_list();
    return bytes;
}

void BM_CountLines(benchmark::State& state) {
    qint64 lines = 0;
    for (auto _ : state) {
        QTextStream in(file(), QIODevice::ReadOnly);
        in.setEncoding(QStringConverter::Latin1);
        QString line;
        lines = 0;
        while (in.readLineInto(&line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CountLines)->Unit(benchmark::kMillisecond);

void BM_ParseAndFillLargestSection(benchmark::State& state) {
    tarvex::CoverListModel model;
    tarvex::program_settings().Cover_Segment = QStringLiteral("Complete List");
    const QString key = QStringLiteral("DVD-MOVIE");
    for (auto _ : state) {
        const std::optional<QByteArrayView> block = tarvex::cut_cover_section(file(), key, false);
        if (!block) return state.SkipWithError("no section");
        tarvex::parse_cover_list(key, *block, QStringLiteral("Current"));
        tarvex::fill_cover_list(key);
        benchmark::DoNotOptimize(model.rowCount());
    }
    if (model.rowCount() != tarvex::cover_table_rows) state.SkipWithError("the model does not hold a full table");
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_ParseAndFillLargestSection)->Unit(benchmark::kMillisecond);

// The parts on their own: cutting, parsing, filling.
void BM_CutSection(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::cut_cover_section(file(), QStringLiteral("DVD-MOVIE"), false));
}
BENCHMARK(BM_CutSection)->Unit(benchmark::kMillisecond);

void BM_ParseSection(benchmark::State& state) {
    const QByteArrayView block = *tarvex::cut_cover_section(file(), QStringLiteral("DVD-MOVIE"), false);
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::parse_cover_rows(QStringLiteral("DVD-MOVIE"), block));
}
BENCHMARK(BM_ParseSection)->Unit(benchmark::kMillisecond);

void BM_FillModel(benchmark::State& state) {
    tarvex::CoverListModel model;
    tarvex::program_settings().Cover_Segment = QStringLiteral("Complete List");
    const QByteArrayView block = *tarvex::cut_cover_section(file(), QStringLiteral("DVD-MOVIE"), false);
    tarvex::parse_cover_list(QStringLiteral("DVD-MOVIE"), block, QStringLiteral("Current"));
    for (auto _ : state) tarvex::fill_cover_list(QStringLiteral("DVD-MOVIE"));
}
BENCHMARK(BM_FillModel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::run_with_ratios(
        argc, argv, {{"BM_ParseAndFillLargestSection", "BM_CountLines", "parse and fill per line count", 3.0}});
}
