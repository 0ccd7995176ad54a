#pragma once
#include <QString>

// Dotted version texts ("2.5.0") as both programs compare them: the start-up
// component check, the update check and the updater share this one rule.
namespace common {

// True when `offered` is newer than `installed`. Parts are compared from the
// left; a part with fewer characters than the other side's loses ("2.5" is
// older than "2.5.1", "2.5.0" older than "2.5.00"). A part counts by its
// leading decimal digits (none: 0), compared as digit strings so long parts
// cannot overflow; a side that runs out of parts has empty parts. Equal
// texts are never newer.
bool compare_versions(const QString& installed, const QString& offered);

}  // namespace common
