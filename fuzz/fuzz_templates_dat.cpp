// Templates.dat: any bytes read into the template tables, written back with
// the program's writer and read again. What the writer wrote must read back
// as the tables held it.
#include "fuzz_support.h"

#include "foundation/mod_log.h"
#include "platform/dialogs_scripted.h"
#include "print/mod_templates.h"

using namespace tarvex;

namespace {

// The columns each family writes.
std::vector<int> written_columns(template_type type) {
    switch (type) {
    case template_type::Disc:
        return {col_Template_Name, col_TopX1, col_TopY1, col_TopX2, col_TopY2, col_Circle1, col_Circle2,
                col_Paper_Size, col_Certified};
    case template_type::Jewel:
        return {col_Template_Name, col_TopX1, col_TopY1, col_Height1, col_Width1, col_TopX2,
                col_TopY2,         col_Height2, col_Width2, col_Paper_Size, col_Certified};
    default:
        return {col_Template_Name, col_TopX1, col_TopY1, col_Height1, col_Width1, col_Paper_Size, col_Certified};
    }
}

struct Snapshot {
    std::array<int16_t, template_type_count> counts{};
    std::vector<QString> cells;
};

Snapshot snapshot() {
    Snapshot s;
    for (int t = 0; t < template_type_count; ++t) {
        const auto type = template_type(t);
        s.counts[size_t(t)] = template_count(type);
        for (int row = 1; row <= std::min<int>(template_count(type), template_max_rows); ++row)
            for (int col : written_columns(type)) s.cells.push_back(template_table(type)[size_t(row)][size_t(col)]);
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& places = fuzz_support::places();
    static platform::ScriptedDialogsScope dialogs;
    dialogs.script.clear();
    reset_log();
    template_state() = {};
    places.write("common/Orlenda Shared/Templates.dat", fuzz_support::bytes_of(data, size));
    load_templates_dat();
    if (!save_templates_dat()) fuzz_support::fail("the writer failed");
    const Snapshot saved = snapshot();
    clear_template_tables();
    load_templates_dat();
    const Snapshot read_back = snapshot();
    if (saved.counts != read_back.counts) fuzz_support::fail("template counts changed on a round trip");
    for (size_t i = 0; i < saved.cells.size(); ++i)
        if (saved.cells[i] != read_back.cells[i])
            fuzz_support::fail("a value changed on a round trip", saved.cells[i] + QStringLiteral(" -> ") + read_back.cells[i]);
    return 0;
}
