/*
 * Reads a numbered list of names from a profile file and puts into words what is wrong with it.
 * read_name_list gathers the facts without judging them, and each fault function returns "" when
 * its check passes. name_list_fault needs only the list, while the other two go back to the file.
 */
#include "common/name_list_file.h"

#include "platform/ini_reader.h"

#include <QLocale>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace common {

NameList read_name_list(const QString& path, const QString& count_section, int capacity) {
    NameList list;
    // A missing Count reads as "0", so it is reported as out of range, not as no number.
    list.count_text = platform::profile_string(path, count_section, QStringLiteral("Count"), QStringLiteral("0"));
    bool ok = false;
    const int count = QLocale::c().toInt(list.count_text.trimmed(), &ok);
    if (!ok) return list;
    list.count = count;
    // With Count 500 and capacity 50, 50 sections are read, but count stays 500 for
    // name_list_fault to report.
    for (int i = 1; i <= count && i <= capacity; ++i) {
        const QString name = platform::profile_string(path, QString::number(i), QStringLiteral("Cover"));
        // Nameless sections leave no gap: if section 2 of 3 is nameless, section 3's name is at
        // index 1.
        if (name.isEmpty()) ++list.unnamed;
        else list.names.push_back(name);
    }
    return list;
}

QString name_list_fault(const NameList& list, int capacity) {
    if (!list.count) return QStringLiteral("its Count \"%1\" is not a number").arg(list.count_text);
    if (*list.count < 1 || *list.count > capacity)
        return QStringLiteral("its Count %1 is not from 1 to %2").arg(*list.count).arg(capacity);
    if (list.unnamed > 0)
        return QStringLiteral("%1 of its %2 entries name nothing (cut off?)").arg(list.unnamed).arg(*list.count);
    return {};
}

QString name_list_count_fault(const QString& path, const NameList& list) {
    int numbered = 0;
    for (const QString& section : platform::profile_section_names(path)) {
        bool ok = false;
        if (QLocale::c().toInt(section, &ok) > 0 && ok) ++numbered;
    }
    const int count = list.count.value_or(0);
    // Only the totals are compared. Sections 1, 2 and 4 with Count 3 pass here, but
    // name_list_fault reports the nameless section 3.
    if (numbered == count) return {};
    return QStringLiteral("it names %1 entries, but its Count says %2").arg(numbered).arg(count);
}

QString language_texts_fault(const QString& path, const NameList& list) {
    // Without a name there would be no longest section to dereference below.
    if (list.names.empty()) return QStringLiteral("it names no language");
    // The language with the most texts is the measure: a cut shortens the
    // section last in the file, which need not be the first language's.
    std::vector<QStringList> texts;
    for (const QString& language : list.names) texts.push_back(platform::profile_section_keys(path, language));
    const auto most = std::max_element(texts.begin(), texts.end(),
                                       [](const QStringList& a, const QStringList& b) { return a.size() < b.size(); });
    // texts runs parallel to names, so the offset is also the language's index.
    const QString& measure = list.names[std::size_t(most - texts.begin())];
    if (most->isEmpty()) return QStringLiteral("the texts of %1 are missing").arg(list.names.front());
    for (std::size_t i = 0; i < list.names.size(); ++i) {
        const QSet<QString> held(texts[i].begin(), texts[i].end());
        // Keys are compared, not sizes, so extra texts in a language cannot hide missing ones.
        const auto missing = std::count_if(most->begin(), most->end(), [&held](const QString& t) {
            return !held.contains(t);
        });
        if (missing > 0)
            return QStringLiteral("%1 lacks %2 of the %3 texts of %4 (cut off?)")
                .arg(list.names[i])
                .arg(missing)
                .arg(most->size())
                .arg(measure);
    }
    return {};
}

}  // namespace common
