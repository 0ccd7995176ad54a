#pragma once
#include "options/needed_list_file.h"
#include "shell/mod_covers.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

// Comparing a covers-needed list with a section of the vendor's cover list,
// and marking the wanted titles whose covers arrived. Pure: no window, no log.
namespace tarvex {

enum class NeededMatch { partial, exact };

struct NeededMatches {
    QList<CoverRow> covers;  // wanted row by wanted row, each in table order
    int skipped_empty = 0;   // wanted rows without a title, which take no part
    bool cut = false;        // the limit was reached; later matches are left out
};

// The covers each wanted row brings, in any letter case: with `exact` the
// whole title equals the wanted one, else the wanted title occurs in it. Rows
// already found take no part, and neither do rows whose title is blank (it
// would bring every cover). A cover matching several rows comes several
// times. At most `limit` covers; `after_row` is told the number of wanted rows
// done after each one.
NeededMatches find_needed_covers(const std::vector<NeededRow>& wanted, const CoverTable& table, NeededMatch rule,
                                 int limit, const std::function<void(int done)>& after_row = {});

// For each title in `arrived`, the first wanted row with that title in any
// letter case (found or not): the indexes into `wanted`, one per title that
// has one, in the order of `arrived`.
std::vector<int> rows_for_arrived_titles(const std::vector<NeededRow>& wanted, const QStringList& arrived);

}  // namespace tarvex
