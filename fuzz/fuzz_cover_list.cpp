// The vendor's cover list: any bytes as cover_list.dat, the first byte picking
// the section key and whether the new covers are asked for.
#include "fuzz_support.h"

#include "platform/cp1252.h"
#include "shell/mod_covers.h"

using namespace tarvex;

namespace {

const char* const keys[] = {"DVD-MOVIE", "JEWEL-PSX", "CD-XBOX", "DVD-PC", "x", ""};

bool has_line_end(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QString key = QLatin1String(keys[(data[0] >> 1) % std::size(keys)]);
    const bool fresh = data[0] & 1;
    const QByteArray text = fuzz_support::bytes_of(data + 1, size - 1);
    (void)holds_whole_sections(text, {key});
    const std::optional<QByteArrayView> block = cut_cover_section(text, key, fresh);
    if (!block) return 0;
    if (block->data() < text.constData() || block->data() + block->size() > text.constData() + text.size())
        fuzz_support::fail("the section lies outside the file");
    const QList<CoverRow> rows = parse_cover_rows(key, *block);
    if (rows.size() > cover_table_rows) fuzz_support::fail("more rows than a table holds");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CoverRow& row = rows[i];
        if (row.title.isEmpty() || row.title == QLatin1String(".")) fuzz_support::fail("an empty title kept");
        if (i > 0 && rows[i - 1].title == row.title) fuzz_support::fail("a repeated title kept");
        if (has_line_end(row.title) || has_line_end(row.size)) fuzz_support::fail("a line end in a row");
        // The list is Windows-1252, one character per byte: a title is the
        // very bytes of its line, also where they would pass for UTF-8.
        bool lossless = false;
        (void)platform::encode_cp1252(row.title, &lossless);
        if (!lossless) fuzz_support::fail("a title that does not go back to its bytes");
    }
    return 0;
}
