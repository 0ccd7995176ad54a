#include "common/update_list_names.h"

#include <QList>
#include <QStringList>
#include <array>

namespace common {
namespace {

constexpr qsizetype max_name_bytes = 255;

// Besides letters A to Z and digits, the marks the vendor's own names use.
constexpr QStringView vendor_marks = u"._- ";

QString quoted(const QString& text) { return u'"' + text + u'"'; }

// The first character of `name` that is one of `chars`, quoted; "" when none is.
QString first_of(const QString& name, QStringView chars) {
    for (const QChar c : name)
        if (chars.contains(c)) return quoted(c);
    return {};
}

QString empty(const QString& name) { return name.isEmpty() ? QStringLiteral("is empty") : QString(); }

QString too_long(const QString& name) {
    return name.toUtf8().size() > max_name_bytes ? QStringLiteral("is longer than %1 bytes").arg(max_name_bytes)
                                                 : QString();
}

QString folder_step(const QString& name) {
    return name == u"." || name == u".." ? QStringLiteral("names a folder, not a file") : QString();
}

QString control_character(const QString& name) {
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
            return QStringLiteral("holds a control character");
    return {};
}

QString separator(const QString& name) {
    const QString c = first_of(name, u"/\\");
    return c.isEmpty() ? c : QStringLiteral("holds %1, which separates folders").arg(c);
}

QString tag_bracket(const QString& name) {
    const QString c = first_of(name, u"[]");
    return c.isEmpty() ? c : QStringLiteral("holds %1, which the update list's tags use").arg(c);
}

QString wildcard(const QString& name) {
    const QString c = first_of(name, u"*?");
    return c.isEmpty() ? c : QStringLiteral("holds %1, which a file search reads as any characters").arg(c);
}

QString trailing_dot_or_blank(const QString& name) {
    qsizetype end = name.size();
    while (end > 0 && (name[end - 1] == u'.' || name[end - 1] == u' ')) --end;
    if (end == name.size()) return {};
    return QStringLiteral("ends with a dot or a blank, which the vendor's Windows drops: there it names %1, here "
                          "another file")
        .arg(quoted(name.left(end)));
}

QString stream(const QString& name) {
    const qsizetype colon = name.indexOf(u':');
    if (colon < 0) return {};
    return QStringLiteral("holds a colon, which the vendor's Windows reads as a stream of %1: here it names another "
                          "file")
        .arg(quoted(name.left(colon)));
}

// Windows takes these names for its devices, with any ending and blanks
// before it; "¹", "²" and "³" count as digits there.
QString device(const QString& name) {
    QString base = name.section(u'.', 0, 0).toUpper();
    while (base.endsWith(u' ')) base.chop(1);
    static const QStringList devices{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    const bool numbered = base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT")) &&
                          QStringView(u"0123456789\u00b9\u00b2\u00b3").contains(base[3]);
    return numbered || devices.contains(base) ? QStringLiteral("names a device on the vendor's Windows, not a file")
                                              : QString();
}

// "LANGUA~1.DAT" is the short name Windows gives language.dat.
QString short_alias(const QString& name) {
    for (qsizetype i = name.indexOf(u'~'); i >= 0 && i + 1 < name.size(); i = name.indexOf(u'~', i + 1))
        if (name[i + 1] >= u'0' && name[i + 1] <= u'9')
            return QStringLiteral("has the form of a short name (\"~\" and a digit), which the vendor's Windows "
                                  "gives a longer one: there it may name another file, here a new one");
    return {};
}

QString forbidden_on_windows(const QString& name) {
    const QString c = first_of(name, u"<>\"|");
    return c.isEmpty() ? c
                       : QStringLiteral("holds %1, which no file name on the vendor's Windows may hold: there it "
                                        "names no file, here another one")
                             .arg(c);
}

bool is_vendor_character(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ||
           (c < 0x10000 && vendor_marks.contains(QChar(char16_t(c))));
}

// Everything the rules above do not name: a vendor's name is plain.
QString not_plain(const QString& name) {
    for (const char32_t c : name.toUcs4())
        if (!is_vendor_character(c))
            return QStringLiteral("holds %1, which no name of the vendor's holds (only letters A to Z, digits, "
                                  "blanks and . _ -)")
                .arg(quoted(QString::fromUcs4(&c, 1)));
    return {};
}

struct NameRule {
    NameUse use;  // here: for every name; vendor_server: for the names that server reads
    QString (*refusal)(const QString& name);
};

// In this order: the first rule a name breaks says why.
const std::array<NameRule, 13> rules{{
    {NameUse::here, empty},
    {NameUse::here, too_long},
    {NameUse::here, folder_step},
    {NameUse::here, control_character},
    {NameUse::here, separator},
    {NameUse::here, tag_bracket},
    {NameUse::here, wildcard},
    {NameUse::vendor_server, trailing_dot_or_blank},
    {NameUse::vendor_server, stream},
    {NameUse::vendor_server, device},
    {NameUse::vendor_server, short_alias},
    {NameUse::vendor_server, forbidden_on_windows},
    {NameUse::vendor_server, not_plain},
}};

}  // namespace

QString name_refusal(const QString& name, NameUse use) {
    for (const NameRule& rule : rules) {
        if (rule.use == NameUse::vendor_server && use != NameUse::vendor_server) continue;
        if (QString why = rule.refusal(name); !why.isEmpty()) return why;
    }
    return {};
}

}  // namespace common
