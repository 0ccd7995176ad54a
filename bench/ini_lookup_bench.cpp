// Interface-text lookups as the windows make them: get_text with the
// languages loaded from a language file of about 300 KB in the program folder.
// The same lookups made straight through the profile reader, in the same run,
// are the baseline, and one system call the floor; the run ends with
// get_text's time per baseline lookup and per system call.
// Goal: at least one million get_text lookups per second.
#include "ratio_reporter.h"

#include "foundation/mod_languages.h"
#include "platform/ini_reader.h"
#include "platform/names.h"
#include "support/test_env.h"

#include <QStringList>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

constexpr int texts_per_language = 2500;

QByteArray language_file() {
    const char* languages[] = {"English", "German", "French"};
    QByteArray out = "[LANGUAGE_INFO]\r\nVersion=2.0.0\r\n\r\n[Language_Count]\r\nCount=3\r\n\r\n";
    for (int i = 0; i < 3; ++i) out += "[" + QByteArray::number(i + 1) + "]\r\nCover=" + languages[i] + "\r\n\r\n";
    for (const char* language : languages) {
        out += QByteArray("[") + language + "]\r\n";
        for (int id = 1000; id < 1000 + texts_per_language; ++id)
            out += QByteArray::number(id) + "=" + language + " interface text number " + QByteArray::number(id) + "\r\n";
        out += "\r\n";
    }
    return out;
}

// A program folder holding language.dat, with the languages loaded and
// English chosen, as after start-up.
struct LoadedLanguages {
    testing_support::TestPlaces places;
    QString path = places.write(QStringLiteral("program/") + platform::names::language_file, language_file());
    QStringList ids;

    LoadedLanguages() {
        tarvex::reset_languages();
        tarvex::load_languages();
        tarvex::language_state().current_language = QStringLiteral("English");
        for (int i = 0; i < 512; ++i) ids << QString::number(1000 + (i * 37) % texts_per_language);
    }
    ~LoadedLanguages() { tarvex::reset_languages(); }
    bool ready() const { return tarvex::language_state().language_count == 2 && !tarvex::get_text("1000").isEmpty(); }
};

void BM_ProfileStringLookup(benchmark::State& state) {
    LoadedLanguages run;
    if (!run.ready()) return state.SkipWithError("the languages did not load");
    const QString section = QStringLiteral("English");
    qsizetype i = 0;
    for (auto _ : state) {
        QString text = platform::profile_string(run.path, section, run.ids[i]);
        benchmark::DoNotOptimize(text);
        i = (i + 1) & 511;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProfileStringLookup);

void BM_GetTextLookup(benchmark::State& state) {
    LoadedLanguages run;
    if (!run.ready()) return state.SkipWithError("the languages did not load");
    qsizetype i = 0;
    for (auto _ : state) {
        QString text = tarvex::get_text(run.ids[i]);
        benchmark::DoNotOptimize(text);
        i = (i + 1) & 511;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetTextLookup);

// The floor under both: each lookup asks the folder watch whether anything
// changed, which is one system call.
void BM_SystemCall(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(::getppid());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SystemCall);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::run_with_ratios(argc, argv,
                                          {{"BM_GetTextLookup", "BM_ProfileStringLookup", "get_text per profile_string lookup"},
                                           {"BM_GetTextLookup", "BM_SystemCall", "get_text per system call"}});
}
