#pragma once
#include <QString>
#include <QStringList>

// Splitting text into lines by hand: a regular expression matches nothing at
// all in a text that holds invalid UTF-16, so one bad character would make a
// whole file one line.
namespace platform {

// The lines of `text`, split at CR LF, LF or CR alike; a last line end opens
// no empty line.
QStringList split_lines(const QString& text);

}  // namespace platform
