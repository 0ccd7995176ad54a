#include "foundation/mod_log.h"

#include "foundation/mod_settings.h"
#include "platform/atomic_file.h"
#include "platform/diagnostics.h"
#include "platform/names.h"
#include "platform/paths.h"

#include <QRegularExpression>

#include <utility>

namespace tarvex {
namespace {

constexpr int default_logging_level = log_extensive;
// Lines held before the level is known; more than this is a runaway, not a start-up.
constexpr size_t max_held_lines = 10000;

int current_logging_level() {
    const auto& source = log_state().logging_level;
    return source ? source() : default_logging_level;
}

QString one_line(QString message) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return message.replace(breaks, QStringLiteral(" "));
}

int level_of(platform::Severity severity) {
    switch (severity) {
    case platform::Severity::error: return log_minimal;
    case platform::Severity::warning: return log_extended;
    case platform::Severity::info: return log_extensive;
    case platform::Severity::debug: return log_everything;
    }
    return log_everything;
}

}  // namespace

LogState& log_state() {
    static LogState state;
    return state;
}

void reset_log() {
    LogState& s = log_state();
    s.log_counter = 0;
    s.rows.clear();
}

QString quoted(const QString& text) { return u'"' + text + u'"'; }

void add_log(const QString& message, int level) {
    LogState& held_in = log_state();
    if (!held_in.level_known) {
        if (held_in.held.size() < max_held_lines) held_in.held.push_back(HeldLogLine{message, level});
        return;
    }
    const int highest = current_logging_level();
    if (highest < 0 || level > highest) return;
    LogState& s = log_state();
    ++s.log_counter;
    s.rows.push_back(LogRow{s.log_counter, message});
    if (s.on_row_added) s.on_row_added(s.rows.back());
}

QByteArray log_file_text() {
    QByteArray out;
    for (const LogRow& row : log_state().rows) {
        out += QByteArray::number(row.count);
        out += ',';
        out += one_line(row.message).toUtf8();
        out += "\r\n";
    }
    return out;
}

bool save_log_file() {
    LogState& s = log_state();
    if (!s.level_known) {
        s.logging_level = nullptr;  // the settings never came: the default level
        logging_level_known();
    }
    const QString path = platform::paths::program_dir() + '/' + platform::names::log_file;
    return platform::write_file_atomic(path, log_file_text());
}

void install_log_sink() {
    LogState& s = log_state();
    s.logging_level = [] { return int(program_settings().Logging_Level); };
    s.level_known = false;
    platform::set_diagnostic_sink(
        [](platform::Severity severity, const QString& text) { add_log(text, level_of(severity)); });
}

void logging_level_known() {
    LogState& s = log_state();
    s.level_known = true;
    for (const HeldLogLine& line : std::exchange(s.held, {})) add_log(line.message, line.level);
}

}  // namespace tarvex
