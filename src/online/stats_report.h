#pragma once
#include "common/page_fetcher.h"
#include "foundation/mod_settings.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

// Counting the usage events and reporting the pending ones to the vendor's
// statistics page once ten or more have gathered. One report is on its way at
// a time; what it carried is taken off the pending counters only when the page
// answers empty, so nothing counted meanwhile is lost or sent twice.
namespace tarvex {

// The report of `pending`: the vendor's web host, the statistics page and the
// seven counters; "db_user" names the account only with Personalized_Stats
// (and "anonymous" for an empty account).
QString stats_request_url(const StatCounters& pending, const ProgramSettings& settings);

inline constexpr int report_threshold = 10;
inline constexpr int stats_timer_ms = 2000;

class StatsReporter : public QObject {
    Q_OBJECT
public:
    explicit StatsReporter(QObject* parent = nullptr);

    // Counts one event (a text that names none is ignored); unless
    // No_Statistics, also as pending, and reports when enough are pending.
    void record_stat(const QString& event);
    // Sends the pending counters as soon as the event loop turns, unless a
    // report is still on its way.
    void upload_stats();
    // Watches for the page's answer; the timer runs only while a report is out.
    void tmr_stats_tick();
    // The timer to watch with (the main window's); it gets the usual interval.
    void use_timer(QTimer* timer);

    bool report_in_flight() const { return reported_.has_value(); }
    common::PageFetcher& fetcher() { return WebBrowser_stats; }

private:
    void send_report();

    common::PageFetcher WebBrowser_stats;
    QTimer own_timer_;
    QPointer<QTimer> tmr_stats;
    std::optional<StatCounters> reported_;  // what the report on its way carries
};

}  // namespace tarvex
