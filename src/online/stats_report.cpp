#include "online/stats_report.h"
#include "common/request_url.h"
#include "common/vendor_web.h"
#include "online/mod_stats.h"

namespace tarvex {

namespace {

// The answer is only ever compared with the empty page: a short one will do.
constexpr qint64 reply_limit_bytes = 64 * 1024;

}  // namespace

QString stats_request_url(const StatCounters& pending, const ProgramSettings& settings) {
    const bool named = settings.Personalized_Stats && !settings.UserName.isEmpty();
    QString url = common::build_request_url(
        common::vendor_web_base() + QStringLiteral("/modules.php?name=Print_Stats&op=update"),
        {{"&db_user=", named ? settings.UserName : QStringLiteral("anonymous")}});
    for (const StatEvent& event : stat_events())
        url += QLatin1String(event.query_key) + QString::number(pending.*(event.counter));
    return url;
}

StatsReporter::StatsReporter(QObject* parent) : QObject(parent) {
    common::TransferLimits limits;
    limits.max_body_bytes = reply_limit_bytes;
    WebBrowser_stats.set_limits(limits);
    use_timer(&own_timer_);
}

void StatsReporter::use_timer(QTimer* timer) {
    const bool running = tmr_stats && tmr_stats->isActive();
    if (tmr_stats) {
        tmr_stats->stop();
        QObject::disconnect(tmr_stats, nullptr, this, nullptr);
    }
    tmr_stats = timer ? timer : &own_timer_;
    tmr_stats->setInterval(stats_timer_ms);
    connect(tmr_stats, &QTimer::timeout, this, &StatsReporter::tmr_stats_tick);
    if (running) tmr_stats->start();
}

void StatsReporter::record_stat(const QString& event) {
    if (!find_stat_event(event)) return;
    count_total_stat(event);
    const ProgramSettings& s = program_settings();
    if (s.No_Statistics) return;
    count_pending_stat(event);
    if (stat_sum(s.stats) >= report_threshold) upload_stats();
}

void StatsReporter::upload_stats() {
    if (reported_) return;
    const ProgramSettings& s = program_settings();
    reported_ = s.stats;
    // Sent once the event loop turns: a run that ends right after its event (a
    // print from the command line) keeps the counters for its next run instead
    // of opening the network for a request that could never leave.
    QMetaObject::invokeMethod(this, &StatsReporter::send_report, Qt::QueuedConnection);
}

void StatsReporter::send_report() {
    if (!reported_) return;
    WebBrowser_stats.navigate(common::request_url(stats_request_url(*reported_, program_settings())));
    if (!tmr_stats) use_timer(nullptr);  // the window that lent its timer is gone
    tmr_stats->start();
}

void StatsReporter::tmr_stats_tick() {
    if (WebBrowser_stats.busy()) return;
    if (tmr_stats) tmr_stats->stop();
    if (!reported_) return;
    const StatCounters reported = *std::exchange(reported_, std::nullopt);
    // An error page or an unreachable server keeps everything for the next event.
    if (WebBrowser_stats.document_text() != QLatin1String(common::empty_page_document)) return;
    ProgramSettings& s = program_settings();
    subtract_reported(s.stats, reported);
    if (!s.No_Statistics && stat_sum(s.stats) >= report_threshold) upload_stats();
}

}  // namespace tarvex
