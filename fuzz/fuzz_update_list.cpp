// The vendor's update list as a server (or anyone on the way) may send it.
#include "fuzz_support.h"

#include "common/update_list.h"
#include "common/update_list_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz_support::bytes_of(data, size));
    for (const bool six : {true, false}) {
        const common::UpdateListRules rules{six, six ? 100u : 101u};
        const common::UpdateList list = common::parse_update_list(text, rules);
        if (list.records.size() > rules.max_records) fuzz_support::fail("more records than the cap");
        if (list.page != common::UpdateListPage::records && !list.records.empty())
            fuzz_support::fail("records read from an error page");
        for (const auto& r : list.records) {
            // Every field of a record comes from the text; none is longer than it.
            for (const QString* v : {&r.APP, &r.TITLE, &r.OBJECT, &r.VER, &r.PKG, &r.KB})
                if (v->size() > text.size()) fuzz_support::fail("a value longer than the list");
            if (!six && (!r.PKG.isEmpty() || !r.KB.isEmpty())) fuzz_support::fail("four-field reading took PKG or KB");
            // The server's rules add to those of this machine: a name the one takes, the other takes.
            for (const QString* name : {&r.APP, &r.TITLE, &r.PKG})
                if (common::name_refusal(*name, common::NameUse::vendor_server).isEmpty() &&
                    !common::name_refusal(*name, common::NameUse::here).isEmpty())
                    fuzz_support::fail("a name taken for the vendor's server but not here");
        }
    }
    return 0;
}
