#include "print/mod_cover_queue.h"
#include "print/mod_cover.h"

namespace tarvex {

CoverQueueState& cover_queue_state() {
    // Set up at load time: its thousands of empty cells cost the start nothing.
    static constinit CoverQueueState queue;
    return queue;
}

void reset_cover_queue() {
    CoverQueueState& q = cover_queue_state();
    for (auto& row : q.cover_queue) row.fill(QString());
    for (auto& row : q.cover_queue_spare) row.fill(QString());
    q.count = 0;
    q.index = 0;
    q.use = q.shown_for = QueueUse::none;
}

void empty_cover_queue_rows() {
    CoverQueueState& q = cover_queue_state();
    for (CoverQueueTable* table : {&q.cover_queue, &q.cover_queue_spare})
        for (int row = 1; row <= cover_queue_rows; ++row) {
            (*table)[size_t(row)][column_title].clear();
            (*table)[size_t(row)][column_path].clear();
        }
    q.count = 0;
}

bool serve_cover_queue(QueueUse use) {
    CoverQueueState& q = cover_queue_state();
    q.shown_for = use;
    if (use == QueueUse::none || q.count == 0) return false;
    if (q.use == QueueUse::none) q.use = use;
    if (q.use == use) return false;
    empty_cover_queue_rows();
    q.use = use;
    return true;
}

bool cover_queue_append(const QString& title, const QString& path, const QString& extra) {
    CoverQueueState& q = cover_queue_state();
    if (q.count >= cover_queue_rows) return false;
    if (q.count == 0) q.use = q.shown_for;
    ++q.count;
    q.cover_queue[q.count] = {title, path, extra};
    return true;
}

}  // namespace tarvex
