/*
 * Compares titles by their lower-case forms, one wanted row at a time. find_needed_covers folds
 * the table's titles once, builds a TitleMatcher for each wanted row that takes part and copies
 * the matching covers into the result until the limit is met. rows_for_arrived_titles goes the
 * other way, from an arrived title back to the row that wanted it. Both only read their arguments
 * and share no state.
 */
#include "options/needed_compare.h"

#include <QStringMatcher>

namespace tarvex {
namespace {

// Every title folded to lower case once, not per comparison: a compare makes
// millions of them.
std::vector<QString> folded_titles(const CoverTable& table) {
    std::vector<QString> folded;
    folded.reserve(size_t(table.count()));
    for (const CoverRow& row : table.rows) folded.push_back(row.title.toLower());
    return folded;
}

// One wanted title against many covers: the matcher's skip table is built once.
class TitleMatcher {
public:
    // Both `wanted` and the covers handed in must be folded already: the equality test and
    // QStringMatcher's default search tell letter cases apart.
    TitleMatcher(const QString& wanted, NeededMatch rule) : wanted_(wanted), rule_(rule), matcher_(wanted) {}
    bool operator()(const QString& cover) const {
        return rule_ == NeededMatch::exact ? cover == wanted_ : matcher_.indexIn(cover) >= 0;
    }

private:
    QString wanted_;
    NeededMatch rule_;
    QStringMatcher matcher_;
};

}  // namespace

NeededMatches find_needed_covers(const std::vector<NeededRow>& wanted, const CoverTable& table, NeededMatch rule,
                                 int limit, const std::function<void(int done)>& after_row) {
    NeededMatches result;
    const std::vector<QString> covers = folded_titles(table);
    int done = 0;
    for (const NeededRow& row : wanted) {
        const bool blank = row.title.trimmed().isEmpty();
        if (!row.is_found() && blank) ++result.skipped_empty;
        if (!row.is_found() && !blank && !result.cut) {
            const TitleMatcher matches(row.title.toLower(), rule);
            for (size_t j = 0; j < covers.size() && !result.cut; ++j) {
                if (!matches(covers[j])) continue;
                // `cut` needs one match beyond the limit: with a limit of 2, two matches leave it
                // false and a third sets it, which ends the search for the later rows too.
                if (result.covers.size() < limit) result.covers.append(table.rows[qsizetype(j)]);
                else result.cut = true;
            }
        }
        // Skipped rows count as well, so the last number reported is wanted.size().
        if (after_row) after_row(++done);
    }
    return result;
}

std::vector<int> rows_for_arrived_titles(const std::vector<NeededRow>& wanted, const QStringList& arrived) {
    std::vector<int> rows;
    for (const QString& title : arrived) {
        const QString folded = title.toLower();
        for (size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i].title.toLower() != folded) continue;
            rows.push_back(int(i));
            break;
        }
    }
    return rows;
}

}  // namespace tarvex
