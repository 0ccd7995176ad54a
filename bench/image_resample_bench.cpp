// Resizing a 12-megapixel picture to half its size with the Lanczos and the
// Triangle method, as the image tool's Resize does it, against ImageMagick's
// own `convert -filter <name> -resize 50%` on the same picture in the same run.
// Goal: time_per_convert at most 1 (the program is no slower than the tool
// doing the same: picture in, half-size picture out). time_per_convert_resize
// compares with the tool's resize alone (its reading and writing taken off).
#include "platform/image_document.h"
#include "platform/image_resample.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int picture_width = 4000;  // 12 megapixels
constexpr int picture_height = 3000;

const QImage& photo() {
    static const QImage image = [] {
        QImage out(picture_width, picture_height, QImage::Format_RGB888);
        QPainter p(&out);
        QLinearGradient g(0, 0, picture_width, picture_height);
        g.setColorAt(0, QColor(20, 40, 90));
        g.setColorAt(1, QColor(200, 120, 60));
        p.fillRect(out.rect(), g);
        QRandomGenerator rng(7);
        for (int i = 0; i < 300; ++i) {
            p.setBrush(QColor::fromRgb(rng.generate()));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(rng.bounded(picture_width), rng.bounded(picture_height)), rng.bounded(250.0),
                          rng.bounded(250.0));
        }
        return out;
    }();
    return image;
}

// ImageMagick's command-line tool, not a stand-in of the same name.
QString convert_program() {
    for (const char* name : {"/usr/bin/convert-im6.q16", "/usr/bin/convert-im6", "/usr/bin/convert"})
        if (QFile::exists(QLatin1String(name))) return QLatin1String(name);
    return {};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct ConvertTimes {
    double command = 0;  // the whole command, reading and writing included
    double resize = 0;   // the command less a plain copy of the same file
};

// The picture goes over as PPM, the format quickest to read and write.
std::optional<ConvertTimes> convert_seconds(const QString& input, const QString& filter, const QString& dir) {
    const QString program = convert_program();
    if (program.isEmpty()) return std::nullopt;
    const auto run = [&](const QStringList& args) -> std::optional<double> {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(120000) || p.exitCode() != 0) return std::nullopt;
        return double(t.nsecsElapsed()) / 1e9;
    };
    std::vector<double> resize, copy;
    for (int i = 0; i < 3; ++i) {
        const auto r = run({input, QStringLiteral("-filter"), filter, QStringLiteral("-resize"), QStringLiteral("50%"),
                            dir + QStringLiteral("/out.ppm")});
        const auto c = run({input, dir + QStringLiteral("/copy.ppm")});
        if (!r || !c) return std::nullopt;
        resize.push_back(*r);
        copy.push_back(*c);
    }
    return ConvertTimes{median(resize), std::max(1e-3, median(resize) - median(copy))};
}

void resize_half(benchmark::State& state, int method, const char* filter) {
    QTemporaryDir dir;
    const QString input = dir.path() + QStringLiteral("/in.ppm");
    if (!photo().save(input, "PPM")) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    const auto baseline = convert_seconds(input, QLatin1String(filter), dir.path());
    if (!baseline) {
        state.SkipWithError("ImageMagick's convert is not installed or did not finish");
        return;
    }
    platform::ImageDocument document;
    document.set_undo_budget({0, 0});  // no steps kept: only the resize is measured
    std::vector<double> ours;
    for (auto _ : state) {
        document.load(photo(), QLatin1String(platform::no_undo), QStringLiteral("Load"));
        QElapsedTimer t;
        t.start();
        QString error;
        if (!document.resample(picture_width / 2, picture_height / 2, method, QString(), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        ours.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["convert_s"] = baseline->command;
    state.counters["ours_s"] = median(ours);
    state.counters["time_per_convert"] = median(ours) / baseline->command;
    state.counters["time_per_convert_resize"] = median(ours) / baseline->resize;
}

void BM_ResizeHalfLanczos(benchmark::State& state) { resize_half(state, 15, "Lanczos"); }
void BM_ResizeHalfTriangle(benchmark::State& state) { resize_half(state, 14, "Triangle"); }

}  // namespace

BENCHMARK(BM_ResizeHalfLanczos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ResizeHalfTriangle)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
