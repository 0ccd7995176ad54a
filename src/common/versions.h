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

// True when `text` is a version as the update list may offer one: one to
// four groups of one to nine decimal digits joined by single dots ("4",
// "2.5.0", "1.0.0.12"). Anything else from a server is refused.
bool is_version(const QString& text);

// What both programs' update checks use: True when `offered` is to replace
// `installed`. An offer that is no version never is; a recorded text that is
// no version (left by an older installation or a hostile list) is replaced by
// any offer that is, so it cannot hold back a genuine update. Otherwise
// compare_versions decides.
bool offer_is_newer(const QString& installed, const QString& offered);

}  // namespace common
