#include "platform/registry_hive_file.h"

#include <QStringDecoder>
#include <charconv>

namespace platform::registry {
namespace {

bool needs_escape(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('%'); }

QString hex_digits(char16_t value, int width) {
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

int hex_value(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// The number written by `digits` hex digits at `pos`, or -1.
int read_hex(QStringView s, qsizetype pos, int digits) {
    if (pos + digits > s.size()) return -1;
    int v = 0;
    for (int i = 0; i < digits; ++i) {
        const int h = hex_value(s[pos + i]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

std::optional<QString> decode_line(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) return std::nullopt;
    return text;
}

// Applies one entry line to the tree; the empty text on success, else why not.
QString apply_line(Key& root, const QStringList& fields) {
    const QString& tag = fields[0];
    const bool is_key = tag == QLatin1String("key");
    const bool is_sz = tag == QLatin1String("sz");
    const bool is_dword = tag == QLatin1String("dword");
    if (!is_key && !is_sz && !is_dword) return QStringLiteral("unknown entry \"%1\"").arg(tag.left(20));
    if (fields.size() != (is_key ? 2 : 4)) return QStringLiteral("wrong number of fields");
    std::optional<QString> fields_plain[3];
    for (qsizetype i = 1; i < fields.size(); ++i) {
        fields_plain[i - 1] = unescape_field(fields[i]);
        if (!fields_plain[i - 1]) return QStringLiteral("bad escape");
    }
    const auto names = split_key_path(*fields_plain[0]);
    if (!names || (is_key && names->isEmpty())) return QStringLiteral("bad key path");
    Data data;
    if (is_dword) {
        const QByteArray digits = fields_plain[2]->toLatin1();
        qint32 n = 0;
        const auto [end, ec] = std::from_chars(digits.constData(), digits.constData() + digits.size(), n);
        if (ec != std::errc() || end != digits.constData() + digits.size() || digits.isEmpty())
            return QStringLiteral("bad number");
        data = Data{ValueType::dword, {}, n};
    } else if (is_sz) {
        data = Data{ValueType::sz, *fields_plain[2], 0};
    }
    if (is_key) {
        find_or_create_key(root, *names);
        return {};
    }
    Key& key = find_or_create_key(root, *names);
    if (key.find_value(*fields_plain[1])) return QStringLiteral("second entry for one value");
    key.add_value(Value{*fields_plain[1], data});
    return {};
}

void write_key(QByteArray& out, const Key& key, const QString& path) {
    if (!path.isEmpty()) out += "key\t" + escape_field(path).toUtf8() + '\n';
    for (const Value& v : key.values) {
        const bool dword = v.data.type == ValueType::dword;
        out += dword ? "dword\t" : "sz\t";
        out += escape_field(path).toUtf8() + '\t' + escape_field(v.name).toUtf8() + '\t';
        out += dword ? QByteArray::number(v.data.number) : escape_field(v.data.text).toUtf8();
        out += '\n';
    }
    for (const auto& sub : key.subkeys)
        write_key(out, *sub, path.isEmpty() ? sub->name : path + QLatin1Char('\\') + sub->name);
}

}  // namespace

QString escape_field(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate()) {
            out += QLatin1String("%u") + hex_digits(c.unicode(), 4);
        } else if (needs_escape(c)) {
            out += QLatin1Char('%') + hex_digits(c.unicode(), 2);
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<QString> unescape_field(QStringView field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c != QLatin1Char('%')) {
            if (c.unicode() < 0x20) return std::nullopt;  // raw control characters are never written
            out += c;
            continue;
        }
        const bool wide = i + 1 < field.size() && field[i + 1] == QLatin1Char('u');
        const int v = wide ? read_hex(field, i + 2, 4) : read_hex(field, i + 1, 2);
        if (v < 0) return std::nullopt;
        out += QChar(char16_t(v));
        i += wide ? 5 : 2;
    }
    return out;
}

ParsedHive parse_hive(const QByteArray& bytes) {
    ParsedHive parsed;
    qsizetype start = 0;
    int line_no = 0;
    while (start < bytes.size()) {
        ++line_no;
        const qsizetype nl = bytes.indexOf('\n', start);
        const bool ended = nl >= 0;
        QByteArray line = bytes.mid(start, (ended ? nl : bytes.size()) - start);
        start = ended ? nl + 1 : bytes.size();
        if (line.endsWith('\r')) line.chop(1);
        if (!ended) {
            parsed.problems << QStringLiteral("line %1: cut short").arg(line_no);
            break;
        }
        if (line.isEmpty() || line.startsWith('#')) continue;
        const std::optional<QString> text = decode_line(line);
        const QString why = text ? apply_line(parsed.root, text->split(QLatin1Char('\t')))
                                 : QStringLiteral("not UTF-8");
        if (!why.isEmpty()) parsed.problems << QStringLiteral("line %1: %2").arg(line_no).arg(why);
    }
    return parsed;
}

QByteArray serialize_hive(const Key& root, const char* hive_title) {
    QByteArray out = QByteArray("# Orlenda registry, ") + hive_title + "\n";
    write_key(out, root, QString());
    return out;
}

}  // namespace platform::registry
