// settings.dat as it lies on disk: deciphered under the settings key (the
// frame, its length and padding all come from the input), the text decoded
// and the settings record filled from whatever survived.
#include "fuzz_support.h"

#include "common/UniFunctions.h"
#include "foundation/clsBlowfish.h"
#include "foundation/mod_secure.h"

using namespace tarvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::places();
    static fuzz_support::LanguageFlags flags;
    static const CoverLanguageFlagsScope installed(flags);
    static clsBlowfish cipher(SboxLayout::interleaved);
    static const bool keyed = (cipher.Key(QString::fromLatin1(settings_key)), true);
    (void)keyed;

    QByteArray bytes = fuzz_support::bytes_of(data, size);
    const DecryptStatus status = cipher.DecryptByte(bytes, QString::fromLatin1(settings_key));
    if (status == DecryptStatus::ok && bytes.size() > qsizetype(size)) fuzz_support::fail("plain text longer than its frame");
    reset_program_settings();
    secure_state().settings_text = common::utf8_to_string(bytes);
    read_settings();
    return 0;
}
