#pragma once
#include "foundation/mod_settings.h"

#include <QString>
#include <array>

// The usage events the program counts. Each has an all-time total
// ([TOTAL_STATS]) and a pending counter ([STATS]) of what the vendor has not
// been told yet; both live in the settings record and are saved with it.
namespace tarvex {

struct StatEvent {
    const char* name;       // the event text record_stat takes
    const char* query_key;  // its key in the report ("&d_s=")
    qint32 StatCounters::*counter;
    const char* label;      // its label in the statistics window
    int label_text;         // the label's interface text
};

// The seven events, in the order of the report's query.
const std::array<StatEvent, 7>& stat_events();
// The event of that exact name (case counts), or null.
const StatEvent* find_stat_event(const QString& name);

// Adds 1 to the event's total or pending counter; a counter at the largest
// value stays there, and a text that names no event is ignored.
void count_total_stat(const QString& event);
void count_pending_stat(const QString& event);

// The sum of the seven counters, without overflow; a negative counter from a
// damaged file counts as 0.
qint64 stat_sum(const StatCounters& counters);

// Takes what a report carried off the pending counters (never below 0), so
// events counted while it was on its way stay pending.
void subtract_reported(StatCounters& pending, const StatCounters& reported);

}  // namespace tarvex
