#include "shell/cover_list_age.h"

#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "shell/cover_list_download.h"
#include "shell/mod_covers.h"
#include "shell/mod_main.h"

#include <QFile>

namespace tarvex {
namespace {

// Older settings files hold the date in a short form of the system they were
// written on.
std::optional<QDateTime> read_short_form(const QString& text) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    for (const QLocale& locale : {QLocale::system(), us}) {
        for (QLocale::FormatType form : {QLocale::ShortFormat, QLocale::LongFormat}) {
            const QDateTime when = locale.toDateTime(text, form);
            if (when.isValid()) return when;
        }
        const QDate day = locale.toDate(text, QLocale::ShortFormat);
        if (day.isValid()) return day.startOfDay();
    }
    for (const char* format : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm:ss", "M/d/yyyy", "d.M.yyyy H:mm:ss", "d.M.yyyy"}) {
        const QDateTime when = us.toDateTime(text, QLatin1String(format));
        if (when.isValid()) return when;
    }
    return std::nullopt;
}

void start_list_download(const char* reason) {
    if (reason) add_log(QLatin1String(reason), 1);
    main_state().startup_complete = false;
    request_cover_list();
}

}  // namespace

QString last_update_text(const QDateTime& when) { return when.toString(Qt::ISODate); }

std::optional<QDateTime> read_last_update(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODate);
    if (iso.isValid()) return iso;
    return read_short_form(trimmed);
}

QString shown_last_update(const QString& text, const QLocale& locale) {
    const std::optional<QDateTime> when = read_last_update(text);
    if (!when) return text;
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // A short form with a two-digit year leaves the century to guess.
    if (!date.contains(QLatin1String("yyyy"))) date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(*when, date + u' ' + locale.timeFormat(QLocale::ShortFormat));
}

AgeDecision decide_cover_list_age(const QString& last_update, int list_frequency, bool silent, bool list_present,
                                  const QDateTime& now) {
    const std::optional<QDateTime> last = read_last_update(last_update);
    if (!last) return {AgeAction::nothing, 0};
    const qint64 age = last->date().daysTo(now.date());
    const int frequency = std::max(list_frequency, 0);
    if (frequency != 0 && age >= frequency) return {AgeAction::ask, age};
    if (silent && age >= 1) return {AgeAction::request_quiet, age};
    if (!list_present) return {AgeAction::request_missing, age};
    return {AgeAction::complete, age};
}

void check_cover_list_age(bool silent) {
    const ProgramSettings& s = program_settings();
    const AgeDecision decision = decide_cover_list_age(s.Last_Update, s.List_Frequency, silent,
                                                       QFile::exists(cover_list_path()), QDateTime::currentDateTime());
    switch (decision.action) {
    case AgeAction::nothing: return;
    case AgeAction::ask: {
        const QString question = QStringLiteral("Covers List has not been updated for the last ") +
                                 QString::number(decision.age_days) + QStringLiteral(" Days.") +
                                 QStringLiteral("\r\n") + QStringLiteral("Do you want to update now?");
        if (platform::dialogs().message_box(question, platform::Buttons::yes_no) == platform::Answer::yes)
            start_list_download(nullptr);
        else
            main_state().startup_complete = true;
        return;
    }
    case AgeAction::request_quiet: start_list_download("Search Mode is necessary to stay up 2 date"); return;
    case AgeAction::request_missing: start_list_download("No CoverList found.  Update Necessary"); return;
    case AgeAction::complete: main_state().startup_complete = true; return;
    }
}

}  // namespace tarvex
