#pragma once
#include <QString>

// Dotted version texts ("2.5.0") as both programs compare them: the start-up
// component check, the update check and the updater share this one rule.
namespace common {

// True when `offered` is newer than `installed`. Parts are compared from the
// left by their leading decimal digits (none: 0), compared as digit strings
// so long parts cannot overflow; with equal values the part with more
// characters is newer ("2.5" is older than "2.5.0", "2.5.0" older than
// "2.5.00"). A side that runs out of parts has empty parts. Any two texts are
// ordered one way only, and equal texts are never newer.
bool compare_versions(const QString& installed, const QString& offered);

}  // namespace common
