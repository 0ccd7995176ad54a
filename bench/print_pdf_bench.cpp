// Printing a DVD full cover from a 12-megapixel JPEG to "Print to PDF" at 600 dpi
// through the real path (file opened, print_cover, layout, PDF written), against
// decoding the same JPEG alone in the same run. Goals: the print step of a loaded
// cover takes at most 0.1 times the decode (time_per_decode); the PDF is at most
// 1.02 times the source JPEG (pdf_per_source_jpeg), whose bytes it carries.
#include "bench_cover_jpeg.h"
#include "foundation/mod_settings.h"
#include "print/mod_print.h"
#include "print/mod_printer_setup.h"
#include "print/mod_templates.h"
#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "support/print_world.h"
#include "print/qprinter_surface.h"

#include <QApplication>
#include <algorithm>
#include <vector>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int picture_width = 4000;  // 12 megapixels
constexpr int picture_height = 3000;

using bench_support::jpeg_of;

const QByteArray& cover_jpeg() {
    static const QByteArray bytes = bench_support::cover_jpeg(picture_width, picture_height);
    return bytes;
}

QImage decode(const QByteArray& jpeg) { return QImage::fromData(jpeg, "JPEG"); }

void BM_DecodeJpeg12MP(benchmark::State& state) {
    const QByteArray& jpeg = cover_jpeg();
    for (auto _ : state) {
        QImage image = decode(jpeg);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["jpeg_kb"] = double(jpeg.size()) / 1024.0;
}

struct PrintSetUp {
    QTemporaryDir dir;
    print_testing::MemoryPrintHost host;
    tarvex::MainWindowScope main_window{host};
    tarvex::OnlineScope online{host};

    PrintSetUp() {
        qputenv("TARVEX_PROGRAM_DIR", dir.path().toUtf8());
        tarvex::set_printers(nullptr);
        tarvex::ProgramSettings& s = tarvex::program_settings();
        s.Covers_Path = dir.path() + QStringLiteral("/covers/");
        s.Selected_Printer = tarvex::QPrinterSurface::pdf_printer_name();
        s.Mode = QStringLiteral("DVD Full Cover");
        s.Case_Type = QStringLiteral("1 or 2 Disc Case");
        s.paper_code = 5;  // legal: the whole 10.75 x 7.25 inch cover fits
        s.Quality = QStringLiteral("600");
        s.Print_Copies = 1;
        s.CutLines = true;
        s.FoldLines = true;
        print_testing::use_template(tarvex::template_type::DVD, print_testing::area_template(QStringLiteral("DVD Case")));
        tarvex::cover_state().cover_title = QStringLiteral("Bench Cover");
    }
};

// Median time of decoding the JPEG alone, the baseline of this run's ratios.
double decode_seconds(const QByteArray& jpeg) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const QImage image = decode(jpeg);
        times.push_back(double(t.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(image.constBits());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The cover opened as the user opens it: the file read, decoded and remembered as the picture's source.
bool open_cover_file(const QString& path) {
    tarvex::clear_current_cover();
    tarvex::add_file_to_list(path);
    return tarvex::cover_state().picture_loaded;
}

// With `with_decode` the cover file is opened in every round (opening and printing);
// without, it is opened once, as the main window holds it when Print is pressed.
void print_to_pdf(benchmark::State& state, bool with_decode) {
    PrintSetUp setup;
    const QByteArray& jpeg = cover_jpeg();
    const QString file = setup.dir.path() + QStringLiteral("/cover.jpg");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size()) {
        state.SkipWithError("cannot write the cover file");
        return;
    }
    out.close();
    const double decode_s = decode_seconds(jpeg);
    if (!open_cover_file(file)) {
        state.SkipWithError("the cover file did not open");
        return;
    }
    const QImage loaded = tarvex::cover_state().pictures.img_full;
    qint64 pdf_bytes = 0;
    double print_s = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (with_decode && !open_cover_file(file)) {
            state.SkipWithError("the cover file did not open");
            return;
        }
        if (tarvex::print_cover() != tarvex::PrintOutcome::printed) {
            state.SkipWithError("the cover was not printed");
            return;
        }
        print_s += double(t.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        const QString pdf = tarvex::printer_state().output_file;
        pdf_bytes = QFileInfo(pdf).size();
        QFile::remove(pdf);
        state.ResumeTiming();
    }
    state.counters["decode_ms"] = decode_s * 1000;
    state.counters["time_per_decode"] = print_s / double(state.iterations()) / decode_s;
    // The picture as Qt's writer would embed it: scaled down to its panel at 600 dpi when larger.
    const QSize panel(int(10.75 * 600), int(7.25 * 600));
    const QImage embedded = loaded.width() > panel.width() || loaded.height() > panel.height()
                                ? loaded.scaled(panel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                : loaded;
    state.counters["pdf_kb"] = double(pdf_bytes) / 1024.0;
    state.counters["pdf_per_source_jpeg"] = double(pdf_bytes) / double(jpeg.size());
    // What the PDF weighed when Qt re-encoded the picture at its fixed quality 94.
    state.counters["q94_reencode_per_source_jpeg"] = double(jpeg_of(embedded, 94).size()) / double(jpeg.size());
}

void BM_PrintLoadedCoverToPdf600dpi(benchmark::State& state) { print_to_pdf(state, false); }
void BM_DecodeAndPrintCoverToPdf600dpi(benchmark::State& state) { print_to_pdf(state, true); }

BENCHMARK(BM_DecodeJpeg12MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintLoadedCoverToPdf600dpi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndPrintCoverToPdf600dpi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
