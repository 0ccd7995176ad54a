// A registry hive file: parsed, written back, parsed again. Every line the
// parser took must come back, and the second text must equal the first.
#include "fuzz_support.h"

#include "platform/registry_hive_file.h"

using namespace platform::registry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ParsedHive first = parse_hive(fuzz_support::bytes_of(data, size));
    const QByteArray written = serialize_hive(first.root, "HKEY_FUZZ");
    const ParsedHive second = parse_hive(written);
    if (!second.problems.isEmpty()) fuzz_support::fail("the writer wrote a line the reader refuses", second.problems.first());
    if (serialize_hive(second.root, "HKEY_FUZZ") != written) fuzz_support::fail("hive changed on a round trip");
    return 0;
}
