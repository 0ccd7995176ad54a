#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// The start-up check of the cover list's age, and the date text it reads.
namespace tarvex {

enum class AgeAction {
    nothing,        // no date yet, or a date that cannot be read
    ask,            // older than List_Frequency days: ask whether to update
    request_quiet,  // a silent check on a list a day old or more
    request_missing,  // no cover_list.dat at all
    complete,       // nothing to do; start-up is complete
};

struct AgeDecision {
    AgeAction action = AgeAction::nothing;
    qint64 age_days = 0;

    bool operator==(const AgeDecision&) const = default;
};

// The Last_Update text for a moment: ISO 8601, read back the same in every locale.
QString last_update_text(const QDateTime& when);
// A Last_Update text as a moment: ISO 8601, else the short forms older
// settings files hold; nothing when it is none of them.
std::optional<QDateTime> read_last_update(const QString& text);
// A Last_Update text as `locale` writes a date and time (four-digit year, no
// seconds); a text that is no date is shown as it stands.
QString shown_last_update(const QString& text, const QLocale& locale);

// What the check does for these values; a negative frequency counts as 0.
AgeDecision decide_cover_list_age(const QString& last_update, int list_frequency, bool silent, bool list_present,
                                  const QDateTime& now);

// The check itself: may ask the user and start a list download (start-up is
// then not complete until the list has come).
void check_cover_list_age(bool silent);

}  // namespace tarvex
