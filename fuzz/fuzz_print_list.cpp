// Print lists (.zpl): any bytes, with the existence of a first-line file
// decided by the input, and the title of every entry.
#include "fuzz_support.h"

#include "print/mod_loadsave.h"

using namespace tarvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool exists = data[0] & 1;
    const PrintList list =
        parse_print_list(fuzz_support::bytes_of(data + 1, size - 1), [exists](const QString&) { return exists; });
    if (list.entries.size() > print_list_max_entries) fuzz_support::fail("more entries than the list takes");
    for (const QString& entry : list.entries) {
        if (entry.isEmpty()) fuzz_support::fail("an empty entry");
        (void)queue_title(entry, list.download_form);
        (void)path_ending(entry);
        (void)file_part(entry);
    }
    return 0;
}
