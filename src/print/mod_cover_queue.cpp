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
}

bool cover_queue_append(const QString& title, const QString& path, const QString& extra) {
    CoverQueueState& q = cover_queue_state();
    if (q.count >= cover_queue_rows) return false;
    ++q.count;
    q.cover_queue[q.count] = {title, path, extra};
    return true;
}

}  // namespace tarvex
