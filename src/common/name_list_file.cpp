#include "common/name_list_file.h"

#include "platform/ini_reader.h"

#include <QLocale>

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

}  // namespace common
