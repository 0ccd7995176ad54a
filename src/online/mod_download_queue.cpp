/*
 * Maps a cover mode to file endings, turns file names into titles, and keeps the rows of a
 * CoverQueueState in step with a list. Rows count from 1, and q.count is the last live one.
 * Whatever moves a row moves its entry in row_state too, so files and state stay with their title.
 */
#include "online/mod_download_queue.h"
#include "print/cover_type.h"

#include <algorithm>

namespace tarvex {

QStringList cover_file_suffixes(const QString& mode) {
    const cover_type_info* row = find_cover_type(mode);
    if (!row) return {};
    switch (row->type) {
    case cover_type::dvd_full: return {QStringLiteral("_full.jpg")};
    case cover_type::jewel_case: return {QStringLiteral("-back.jpg"), QStringLiteral("-front.jpg")};
    case cover_type::disc_label: return {QStringLiteral("-cd.jpg")};
    default: return {};
    }
}

QString queue_title_from_file(const QString& file_name) {
    QString title = file_name;
    // The long ending must go first: taking ".jpg" off "My_Film_full.jpg" would leave "My Film
    // full" instead of "My Film".
    title.remove(QStringLiteral("_full.jpg"));
    title.remove(QStringLiteral(".jpg"));
    return title.replace(QLatin1Char('_'), QLatin1Char(' '));
}

void sync_queue_with_list(CoverQueueState& q, const QStringList& list_titles) {
    const int count = q.count;
    // Keeps the old states, since the loop overwrites row_state[i] while later rows still need the
    // state at their old place j.
    const auto states = q.row_state;
    for (int i = 1; i <= count; ++i) std::swap(q.cover_queue_spare[i], q.cover_queue[i]);
    std::vector<bool> used(count + 1, false);
    for (int i = 1; i <= count; ++i) {
        const QString title = i <= list_titles.size() ? list_titles[i - 1] : QString();
        q.cover_queue[i][column_title] = title;
        q.row_state[i] = RowState::queued;
        for (int j = 1; j <= count; ++j) {
            // With old titles A, B, A and the list A, A, B, the new rows take old rows 1, 3 and 2.
            if (used[j] || q.cover_queue_spare[j][column_title] != title) continue;
            used[j] = true;
            q.cover_queue[i][column_path] = q.cover_queue_spare[j][column_path];
            q.cover_queue[i][column_extra] = q.cover_queue_spare[j][column_extra];
            q.row_state[i] = states[j];
            break;
        }
    }
    for (int i = 1; i <= count; ++i) q.cover_queue_spare[i] = {};
}

void remove_queue_rows(CoverQueueState& q, std::vector<int> rows) {
    // Descending order keeps the filler row a wanted one. For rows 2 and 5 of 5, row 5 goes first
    // and row 4 then fills row 2; ascending, row 5 would move into row 2 and survive.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row < 1 || row > q.count) continue;
        q.cover_queue[row] = q.cover_queue[q.count];
        q.row_state[row] = q.row_state[q.count];
        q.cover_queue[q.count] = {};
        q.row_state[q.count] = RowState::queued;
        --q.count;
    }
}

QStringList queue_titles(const CoverQueueState& q) {
    QStringList titles;
    for (int i = 1; i <= q.count; ++i) titles.append(q.cover_queue[i][column_title]);
    return titles;
}

}  // namespace tarvex
