#include "common/versions.h"

#include <QList>

namespace common {
namespace {

// The part starting at `pos` up to the next "." (removed) or the end; `pos`
// moves past it. Past the end the part is empty and `pos` stays.
QStringView next_part(QStringView text, qsizetype& pos) {
    if (pos >= text.size()) return {};
    const qsizetype dot = text.indexOf(u'.', pos);
    const qsizetype end = dot < 0 ? text.size() : dot;
    const QStringView part = text.mid(pos, end - pos);
    pos = dot < 0 ? text.size() : dot + 1;
    return part;
}

// The leading decimal digits without leading zeros; "" stands for 0.
QStringView digits_of(QStringView part) {
    qsizetype n = 0;
    while (n < part.size() && part[n] >= u'0' && part[n] <= u'9') ++n;
    QStringView digits = part.first(n);
    while (!digits.isEmpty() && digits.front() == u'0') digits = digits.sliced(1);
    return digits;
}

// <0, 0, >0 as the value of `a` is below, equal to or above that of `b`.
int compare_values(QStringView a, QStringView b) {
    const QStringView da = digits_of(a);
    const QStringView db = digits_of(b);
    if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
    return da.compare(db);
}

// The order of two parts: by value, then the part with more characters is
// newer ("0" before "00", "" before "0"). Each part gets its own place, so
// the order is the same whichever side a part stands on, whatever the text.
int compare_parts(QStringView a, QStringView b) {
    if (const int order = compare_values(a, b)) return order;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

bool compare_versions(const QString& installed, const QString& offered) {
    if (installed == offered) return false;
    qsizetype i = 0;
    qsizetype j = 0;
    // Every round takes a part from a side that has text left, so the loop ends.
    while (i < installed.size() || j < offered.size()) {
        const QStringView a = next_part(installed, i);
        const QStringView b = next_part(offered, j);
        const int order = compare_parts(a, b);
        if (order != 0) return order < 0;
    }
    return false;
}

bool is_version(const QString& text) {
    constexpr qsizetype most_groups = 4;
    constexpr qsizetype most_digits = 9;
    const QList<QStringView> groups = QStringView(text).split(u'.');
    if (groups.size() > most_groups) return false;
    for (const QStringView group : groups) {
        if (group.isEmpty() || group.size() > most_digits) return false;
        for (const QChar c : group)
            if (c < u'0' || c > u'9') return false;
    }
    return true;
}

bool offer_is_newer(const QString& installed, const QString& offered) {
    if (!is_version(offered)) return false;
    if (!is_version(installed)) return true;
    return compare_versions(installed, offered);
}

}  // namespace common
