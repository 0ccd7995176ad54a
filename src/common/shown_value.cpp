/*
 * Shortens a value for display and masks characters one for one.
 */
#include "common/shown_value.h"

namespace common {

QString shown_value(const QString& value) {
    constexpr qsizetype most = 40;
    QString shown = value.left(most);
    for (QChar& c : shown)
        if (!c.isPrint()) c = u'?';
    // A 41-character value becomes 40 plus the dots.
    if (value.size() > most) shown += QStringLiteral("...");
    return shown;
}

}  // namespace common
