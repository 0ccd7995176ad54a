#pragma once
#include <QLocale>
#include <QString>

// Qt's own texts (the standard dialog buttons Yes, No, OK, Cancel) in the
// interface language, from the qtbase catalogue the system ships.
namespace platform {

// The Qt locale whose language is called `language_name` in English or in
// itself ("German", "Deutsch"); C when none is.
QLocale locale_for_language_name(const QString& language_name);

// Replaces the Qt catalogue installed before by the one for `language_name`;
// English, an unknown language or a missing catalogue leave Qt's own English.
// Returns true when a catalogue is installed. Needs a running application.
bool use_qt_translations(const QString& language_name);

}  // namespace platform
