// Version texts as the update list gives them, compared with installed ones.
#include "fuzz_support.h"

#include "common/versions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz_support::bytes_of(data, size));
    const qsizetype cut = text.indexOf(QLatin1Char('\n'));
    const QString installed = cut < 0 ? text : text.left(cut);
    const QString offered = cut < 0 ? QString() : text.mid(cut + 1);
    if (common::compare_versions(installed, offered) && common::compare_versions(offered, installed))
        fuzz_support::fail("each of two versions newer than the other");
    if (common::compare_versions(installed, installed)) fuzz_support::fail("a version newer than itself");
    return 0;
}
