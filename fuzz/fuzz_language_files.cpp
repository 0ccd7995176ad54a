// language.dat and Filtercovers.dat as the program loads them at start-up:
// the first half of the input is one file, the rest the other. Every text of
// every listed language is looked up, and the cover filter asked about titles
// from the input.
#include "fuzz_support.h"

#include "foundation/mod_languages.h"
#include "platform/dialogs_scripted.h"

using namespace tarvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& places = fuzz_support::places();
    static platform::ScriptedDialogsScope dialogs;  // a damaged file is reported in a message box
    dialogs.script.clear();
    const QByteArray bytes = fuzz_support::bytes_of(data, size);
    const qsizetype half = bytes.size() / 2;
    places.write("program/language.dat", bytes.left(half));
    places.write("common/Orlenda Shared/Filtercovers.dat", bytes.mid(half));

    reset_languages();
    load_languages();
    load_filtercovers();
    LanguageState& s = language_state();
    if (s.language_count >= language_slots || s.filter_count >= language_slots)
        fuzz_support::fail("more languages than the table holds");
    for (int i = 0; i <= s.language_count; ++i) {
        s.current_language = s.language_list[size_t(i)];
        for (int id : {1000, 1001, 1075, 2301, 2501, 3001}) (void)get_text(id);
    }
    for (const QByteArray& title : bytes.left(512).split('\n')) (void)language_filter_allows(QString::fromUtf8(title));
    return 0;
}
