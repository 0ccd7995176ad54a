// FTP folder listings (MLSD facts, Unix and DOS LIST lines) as a server sends
// them, and the listing filter with a pattern from the input.
#include "fuzz_support.h"

#include "foundation/ftp_listing.h"

using namespace tarvex::ftp_listing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QByteArray bytes = fuzz_support::bytes_of(data + 1, size - 1);
    const QDateTime now(QDate(2026, 3, 14), QTime(12, 0));
    const bool mlsd = data[0] & 1;
    const std::vector<Entry> entries = parse_listing(bytes, mlsd, now);
    const qsizetype nl = bytes.indexOf('\n');
    const QString pattern = decode_name(bytes.left(nl < 0 ? 16 : std::min<qsizetype>(nl, 64)));
    for (const Entry& e : entries) {
        if (e.name.isEmpty() || e.name == QLatin1String(".") || e.name == QLatin1String(".."))
            fuzz_support::fail("listing gave an entry without a usable name");
        (void)name_matches(pattern, e.name);
        (void)wildcard_match(pattern, e.name);
    }
    return 0;
}
