/*
 * Keeps one table of usage events and drives all counting from it: lookup by name, adding,
 * summing, and taking reported amounts off. Each entry points to a member of StatCounters, so the
 * same entry serves the total record, the pending one and the copy a report carried. A name the
 * table lacks changes no counter.
 */
#include "online/mod_stats.h"

#include <algorithm>
#include <limits>

namespace tarvex {

namespace {

void count(StatCounters& counters, const QString& event) {
    const StatEvent* found = find_stat_event(event);
    if (!found) return;
    qint32& value = counters.*(found->counter);
    // Tested before adding, because overflowing a signed integer is undefined behaviour.
    if (value < std::numeric_limits<qint32>::max()) ++value;
}

}  // namespace

const std::array<StatEvent, 7>& stat_events() {
    // The failed uploads have a caption of their own: the window would
    // otherwise label them with the run summary's "Uploading".
    static const std::array<StatEvent, 7> events = {{
        {"download_success", "&d_s=", &StatCounters::Downloads, "lbl_downs", 3303},
        {"download_failure", "&d_f=", &StatCounters::Downloads_Failed, "lbl_downf", 3304},
        {"update_success", "&cl_s=", &StatCounters::ListUpdate, "lbl_lists", 3308},
        {"update_failure", "&cl_f=", &StatCounters::ListUpdate_Failed, "lbl_listf", 3309},
        {"upload_success", "&u_s=", &StatCounters::Uploads, "lbl_uploads", 3311},
        {"upload_failure", "&u_f=", &StatCounters::Uploads_failed, "lbl_uploadf", 3313},
        {"sent_to_printer", "&pntd=", &StatCounters::Sent_To_Printer, "lbl_printed", 3305},
    }};
    return events;
}

const StatEvent* find_stat_event(const QString& name) {
    for (const StatEvent& event : stat_events())
        if (name == QLatin1String(event.name)) return &event;
    return nullptr;
}

void count_total_stat(const QString& event) { count(program_settings().total_stats, event); }
void count_pending_stat(const QString& event) { count(program_settings().stats, event); }

qint64 stat_sum(const StatCounters& counters) {
    qint64 sum = 0;
    // Seven full counters make 15032385529, which needs the 64-bit sum. Counters of 5, -3 and 2
    // add up to 7.
    for (const StatEvent& event : stat_events()) sum += std::max<qint32>(0, counters.*(event.counter));
    return sum;
}

void subtract_reported(StatCounters& pending, const StatCounters& reported) {
    for (const StatEvent& event : stat_events()) {
        qint32& value = pending.*(event.counter);
        // Pending 12 less reported 10 leaves 2; pending 3 less reported 10 gives -7, which is
        // stored as 0. The 64-bit difference cannot overflow even when the pending value is
        // negative.
        const qint64 left = qint64(value) - std::max<qint32>(0, reported.*(event.counter));
        value = static_cast<qint32>(std::max<qint64>(0, left));
    }
}

}  // namespace tarvex
