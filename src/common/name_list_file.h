#pragma once
#include <QString>
#include <optional>
#include <vector>

// The lists of names in language.dat (the interface languages) and
// Filtercovers.dat (the cover languages): a Count in its own section, then
// sections 1 to Count each naming one entry under "Cover". Tarvex loads its
// languages through this reader, and Novarel checks a delivered file with it
// before the file may replace the installed one.
namespace common {

struct NameList {
    QString count_text;        // Count as written
    std::optional<int> count;  // Count as a number; none when it is not one
    std::vector<QString> names;  // the non-empty names of sections 1 to min(Count, capacity)
    int unnamed = 0;             // sections among those without a name
};

// Reads `path`; `count_section` is "Language_Count" or "Filter_Count". At most
// `capacity` sections are looked at.
NameList read_name_list(const QString& path, const QString& count_section, int capacity);

// "" when the list was read whole: a Count of 1 to `capacity` and every one of
// those sections naming an entry; else what is wrong, in words.
QString name_list_fault(const NameList& list, int capacity);

// "" when the file at `path` holds no numbered section past the Count of
// `list` (read from it): the number of entries and the Count agree. Else
// what is wrong, in words.
QString name_list_count_fault(const QString& path, const NameList& list);

// "" when every language that language.dat at `path` names (`list`) has its
// section, holding every text number of the language with the most texts;
// else which is missing, in words. The file has no end mark: a file cut at a
// line end still reads, but the language whose section was last then lacks
// texts.
QString language_texts_fault(const QString& path, const NameList& list);

}  // namespace common
