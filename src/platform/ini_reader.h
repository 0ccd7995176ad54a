#pragma once
#include <QString>
#include <QStringList>

// The one reader of profile (INI) files: language.dat, Filtercovers.dat,
// Templates.dat and the language component's version. It keeps the rules of
// the platform's private-profile call that the data files were written for:
// - section and key names compare without regard to case; the first section
//   of a name and the first key of a name in it win;
// - the value is the text after the first "=", trimmed, with one pair of
//   surrounding double quotes dropped, cut at 254 characters;
// - a missing file, section or key gives the default;
// - CR LF or LF; UTF-16 LE with its mark, UTF-8 (with or without a mark), else
//   Windows-1252.
// A file is parsed once and kept until its folder reports a change (inotify)
// and its size, times or inode differ, so a replaced or edited file is seen on
// the next call. Files larger than profile_file_max_bytes are refused with a
// report and read as missing.
namespace platform {

inline constexpr int profile_value_max = 254;
inline constexpr qint64 profile_file_max_bytes = 8 * 1024 * 1024;  // larger files are refused

QString profile_string(const QString& file, const QString& section, const QString& key,
                       const QString& default_value = QString());

// The names of the file's sections, and the key names of one section, both
// case-folded and in no particular order; empty when the file or the section
// is missing. For checking that a data file holds all it should.
QStringList profile_section_names(const QString& file);
QStringList profile_section_keys(const QString& file, const QString& section);

}  // namespace platform
