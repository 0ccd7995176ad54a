#include "print/mod_cover_queue.h"
#include "foundation/mod_languages.h"
#include "print/mod_cover.h"

namespace tarvex {

namespace {

constexpr std::size_t queue_uses = 4;

struct CoverQueues {
    std::array<CoverQueueState, queue_uses> tables;
    QueueUse shown = QueueUse::none;
};

CoverQueues& queues() {
    // Set up at load time: its thousands of empty cells cost the start nothing.
    static constinit CoverQueues all;
    return all;
}

}  // namespace

QString row_state_text(RowState state) {
    switch (state) {
    case RowState::queued: return {};
    case RowState::opening: return get_text(1054);
    case RowState::printed: return get_text(1031);
    case RowState::not_printed: return get_text(1064);
    case RowState::uploaded: return get_text(1055);
    case RowState::not_uploaded: return get_text(1081) + QStringLiteral(" Quandrel");
    }
    return {};
}

CoverQueueState& cover_queue_of(QueueUse use) { return queues().tables[std::size_t(use)]; }

CoverQueueState& cover_queue_state() { return cover_queue_of(queues().shown); }

QueueUse shown_cover_queue() { return queues().shown; }

void show_cover_queue(QueueUse use) {
    if (queues().shown == use) return;
    queues().shown = use;
    emit cover_events().rows_replaced();
}

void reset_cover_queue() {
    for (CoverQueueState& q : queues().tables) {
        for (auto& row : q.cover_queue) row.fill(QString());
        for (auto& row : q.cover_queue_spare) row.fill(QString());
        q.row_state.fill(RowState::queued);
        q.count = 0;
        q.index = 0;
    }
    queues().shown = QueueUse::none;
}

void empty_cover_queue_rows() { empty_cover_queue_rows(queues().shown); }

void empty_cover_queue_rows(QueueUse use) {
    CoverQueueState& q = cover_queue_of(use);
    for (CoverQueueTable* table : {&q.cover_queue, &q.cover_queue_spare})
        for (int row = 1; row <= cover_queue_rows; ++row) {
            (*table)[size_t(row)][column_title].clear();
            (*table)[size_t(row)][column_path].clear();
        }
    q.row_state.fill(RowState::queued);
    q.count = 0;
    if (use == queues().shown) emit cover_events().rows_replaced();
}

bool cover_queue_append(const QString& title, const QString& path, const QString& extra) {
    return cover_queue_append(queues().shown, title, path, extra);
}

bool cover_queue_append(QueueUse use, const QString& title, const QString& path, const QString& extra) {
    CoverQueueState& q = cover_queue_of(use);
    if (q.count >= cover_queue_rows) return false;
    ++q.count;
    q.cover_queue[q.count] = {title, path, extra};
    q.row_state[q.count] = RowState::queued;
    return true;
}

}  // namespace tarvex
