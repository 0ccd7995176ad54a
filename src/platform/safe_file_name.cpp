#include "platform/safe_file_name.h"

#include <QFileInfo>

namespace platform {

namespace {
constexpr qsizetype max_name_bytes = 200;

bool unsafe_char(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool trimmed_char(QChar c) { return c == QLatin1Char('.') || c.isSpace(); }

// The UTF-8 bytes that toUtf8() gives the code unit at `i` of `s`: a surrogate
// pair counts 4 at its high half and 0 at its low half, a lone half is one "?".
int utf8_bytes_at(const QString& s, qsizetype i) {
    const char16_t u = s[i].unicode();
    if (u < 0x80) return 1;
    if (u < 0x800) return 2;
    if (QChar::isHighSurrogate(u)) return i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 4 : 1;
    if (QChar::isLowSurrogate(u)) return i > 0 && s[i - 1].isHighSurrogate() ? 0 : 1;
    return 3;
}

// The length of the longest start of `name` whose UTF-8 fits, found by cutting
// whole characters from the end (a low surrogate goes with the unit before it)
// with the byte count kept as it goes: one pass, however long the name.
qsizetype fitting_length(const QString& name) {
    qint64 bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) bytes += utf8_bytes_at(name, i);
    qsizetype length = name.size();
    // UTF-8 of name.left(length): a pair cut in two leaves its high half as "?".
    const auto kept_bytes = [&] {
        const bool split = length > 0 && length < name.size() && name[length - 1].isHighSurrogate() &&
                           name[length].isLowSurrogate();
        return split ? bytes - 3 : bytes;
    };
    while (kept_bytes() > max_name_bytes) {
        const qsizetype cut = length >= 2 && name[length - 1].isLowSurrogate() ? 2 : 1;
        for (qsizetype i = length - cut; i < length; ++i) bytes -= utf8_bytes_at(name, i);
        length -= cut;
    }
    return length;
}
}  // namespace

QString safe_file_name(const QString& text) {
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) name += unsafe_char(c) ? QLatin1Char('_') : c;
    qsizetype first = 0;
    while (first < name.size() && trimmed_char(name[first])) ++first;
    name.remove(0, first);
    name.truncate(fitting_length(name));
    while (!name.isEmpty() && trimmed_char(name.back())) name.chop(1);
    return name;
}

QString unused_file_path(const QString& folder, const QString& base, const QString& suffix) {
    QString path = folder + QLatin1Char('/') + base + suffix;
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = folder + QLatin1Char('/') + base + QStringLiteral(" (%1)").arg(n) + suffix;
    return path;
}

}  // namespace platform
