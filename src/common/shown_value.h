#pragma once
#include <QString>

namespace common {

// A server's value as a message may show it: at most 40 characters (cut with
// "..."), anything unprintable as "?".
QString shown_value(const QString& value);

}  // namespace common
