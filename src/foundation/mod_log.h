#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// The program log of one run: numbered lines recorded up to the configured
// logging level, shown by the log window and written to logs.txt at exit.
// The model works without any window, so it can record before the GUI exists.
namespace tarvex {

// The names under which the options dialog offers the logging level.
enum LogLevel : int {
    log_nothing = -1,
    log_minimal = 0,
    log_extended = 1,
    log_extensive = 2,
    log_everything = 3,
};

struct LogRow {
    qint64 count = 0;  // sequence number within the run, from 1
    QString message;
};

// A line raised before the logging level was known.
struct HeldLogLine {
    QString message;
    int level = 0;
};

struct LogState {
    qint64 log_counter = 0;
    std::vector<LogRow> rows;  // only ever appended: row i holds count i + 1
    // Where the highest recorded level comes from (the settings record's
    // Logging_Level once it is loaded); the default level until then.
    std::function<int()> logging_level;
    // Told of every recorded row (the log window, when it exists).
    std::function<void(const LogRow&)> on_row_added;
    // False from install_log_sink until the settings are read: lines raised
    // meanwhile (warnings about settings.dat itself) wait in `held` and are
    // recorded, in order, once the level is known.
    bool level_known = true;
    std::vector<HeldLogLine> held;
};

LogState& log_state();
void reset_log();  // a fresh run: no rows, counter 0; keeps the level source

void add_log(const QString& message, int level);

// A name or value inside a log line or message, in double quotes, so that
// blanks at its ends show.
QString quoted(const QString& text);

// logs.txt as bytes: "count,message" CR LF per row; a CR or LF inside a
// message becomes a blank so every row stays one line.
QByteArray log_file_text();
// Replaces logs.txt in the program folder; false when it could not be written
// (nothing else happens then: the exit must go on). Lines still held because
// the level never became known are recorded first, at the default level.
bool save_log_file();

// Records up to the settings' Logging_Level and routes the platform layer's
// diagnostics into this log. Until logging_level_known() the settings are not
// read, so lines are held instead of judged by a level that is not there yet.
void install_log_sink();
// The settings are read: records the held lines that the level lets through.
void logging_level_known();

}  // namespace tarvex
