#include "common/name_list_file.h"

#include "platform/ini_reader.h"

#include <QLocale>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace common {

NameList read_name_list(const QString& path, const QString& count_section, int capacity) {
    NameList list;
    list.count_text = platform::profile_string(path, count_section, QStringLiteral("Count"), QStringLiteral("0"));
    bool ok = false;
    const int count = QLocale::c().toInt(list.count_text.trimmed(), &ok);
    if (!ok) return list;
    list.count = count;
    for (int i = 1; i <= count && i <= capacity; ++i) {
        const QString name = platform::profile_string(path, QString::number(i), QStringLiteral("Cover"));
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
    if (numbered == count) return {};
    return QStringLiteral("it names %1 entries, but its Count says %2").arg(numbered).arg(count);
}

QString language_texts_fault(const QString& path, const NameList& list) {
    if (list.names.empty()) return QStringLiteral("it names no language");
    const QString& first = list.names.front();
    const QStringList texts = platform::profile_section_keys(path, first);
    if (texts.isEmpty()) return QStringLiteral("the texts of %1 are missing").arg(first);
    for (std::size_t i = 1; i < list.names.size(); ++i) {
        const QString& language = list.names[i];
        const QStringList keys = platform::profile_section_keys(path, language);
        const QSet<QString> held(keys.begin(), keys.end());
        const auto missing = std::count_if(texts.begin(), texts.end(), [&held](const QString& t) {
            return !held.contains(t);
        });
        if (missing > 0)
            return QStringLiteral("%1 lacks %2 of the %3 texts of %4 (cut off?)")
                .arg(language)
                .arg(missing)
                .arg(texts.size())
                .arg(first);
    }
    return {};
}

}  // namespace common
