#include "common/update_list.h"

#include "common/page_fetcher.h"
#include "common/shown_value.h"
#include "common/versions.h"

#include <array>

namespace common {
namespace {

struct Field {
    QLatin1StringView open;
    QLatin1StringView close;
    QString UpdateRecord::*member;
};

// The order in which a pass tries the fields; the first four are Tarvex's.
const std::array<Field, 6> fields{{
    {QLatin1StringView("[APP]"), QLatin1StringView("[/APP]"), &UpdateRecord::APP},
    {QLatin1StringView("[TITLE]"), QLatin1StringView("[/TITLE]"), &UpdateRecord::TITLE},
    {QLatin1StringView("[OBJECT]"), QLatin1StringView("[/OBJECT]"), &UpdateRecord::OBJECT},
    {QLatin1StringView("[VER]"), QLatin1StringView("[/VER]"), &UpdateRecord::VER},
    {QLatin1StringView("[PKG]"), QLatin1StringView("[/PKG]"), &UpdateRecord::PKG},
    {QLatin1StringView("[KB]"), QLatin1StringView("[/KB]"), &UpdateRecord::KB},
}};

QString unwrapped(const QString& text) {
    QString t = text;
    t.remove(QStringLiteral("<HEAD></HEAD>\r\n<BODY><PRE>"), Qt::CaseSensitive);
    t.remove(QStringLiteral("</PRE></BODY>"), Qt::CaseSensitive);
    return t;
}

// Takes the field at `pos` into `record` and moves `pos` past its closing tag.
void take_field(const QString& t, const Field& f, qsizetype& pos, UpdateRecord& record) {
    const qsizetype start = pos + f.open.size();
    // The value has at least one character: the closing tag is looked for after it.
    const qsizetype close = start < t.size() ? t.indexOf(f.close, start + 1, Qt::CaseSensitive) : -1;
    const qsizetype end = close < 0 ? t.size() : close;
    record.*f.member = t.mid(start, end - start);
    pos = end + f.close.size();
}

}  // namespace

UpdateList parse_update_list(const QString& text, const UpdateListRules& rules) {
    UpdateList list;
    if (text.startsWith(QLatin1StringView(cannot_find_server_start))) {
        list.page = UpdateListPage::server_down;
        return list;
    }
    if (text.startsWith(QLatin1StringView(not_found_page_start))) {
        list.page = UpdateListPage::not_found;
        return list;
    }
    if (std::size_t(text.size()) > update_list_max_chars) {
        list.page = UpdateListPage::too_long;
        return list;
    }
    const QString t = unwrapped(text);
    list.blank = text == QLatin1StringView(empty_page_document) || t.trimmed().isEmpty();
    const std::size_t used = rules.all_six_fields ? fields.size() : 4;
    UpdateRecord record;
    qsizetype pos = 0;
    while (pos < t.size()) {
        for (std::size_t i = 0; i < used && pos < t.size(); ++i) {
            if (!QStringView(t).sliced(pos).startsWith(fields[i].open)) continue;
            if (list.records.size() >= rules.max_records) {
                list.records_dropped = true;
                return list;
            }
            take_field(t, fields[i], pos, record);
            if (i + 1 == used) {
                list.records.push_back(record);
                record = {};
            }
        }
        ++pos;
    }
    return list;
}

QString version_fault(const QString& VER) {
    if (is_version(VER)) return {};
    return QStringLiteral("the version \"%1\" is not a version number").arg(shown_value(VER));
}

}  // namespace common
