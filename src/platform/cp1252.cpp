#include "platform/cp1252.h"

#include <QStringDecoder>

namespace platform {
namespace {

// Bytes 0x80 to 0x9F; the rest of the upper half is Latin-1.
constexpr char16_t upper_c1[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The byte for one code unit, or -1 when the code page has none.
int cp1252_byte(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return unit;
    for (int i = 0; i < 32; ++i)
        if (upper_c1[i] == unit) return 0x80 + i;
    return -1;
}

QString replace_lone_surrogates(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        else if (c.isSurrogate()) text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

}  // namespace

QChar cp1252_to_unicode(uchar byte) {
    if (byte >= 0x80 && byte <= 0x9F) return QChar(upper_c1[byte - 0x80]);
    return QChar(char16_t(byte));
}

QString decode_cp1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) *out++ = cp1252_to_unicode(static_cast<uchar>(c));
    return text;
}

QByteArray encode_cp1252(const QString& text, bool* lossless) {
    QByteArray bytes;
    bytes.reserve(text.size());
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int b = cp1252_byte(c.unicode());
        if (b >= 0) {
            bytes.append(char(b));
            continue;
        }
        all = false;
        bytes.append('?');
        // A surrogate pair is one character, so it gets one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    }
    if (lossless) *lossless = all;
    return bytes;
}

int utf8_sequence_length(const uchar* p, const uchar* end, bool allow_surrogates) {
    if (p >= end) return 0;
    const uchar b = p[0];
    if (b < 0x80) return 1;
    int len = 0;
    uchar lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) len = 2;
    else if (b == 0xE0) len = 3, lo = 0xA0;
    else if (b == 0xED) len = 3, hi = allow_surrogates ? 0xBF : 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) len = 3;
    else if (b == 0xF0) len = 4, lo = 0x90;
    else if (b >= 0xF1 && b <= 0xF3) len = 4;
    else if (b == 0xF4) len = 4, hi = 0x8F;
    else return 0;
    if (end - p < len || p[1] < lo || p[1] > hi) return 0;
    for (int k = 2; k < len; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return len;
}

bool is_valid_utf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const int len = utf8_sequence_length(p, end, false);
        if (len == 0) return false;
        p += len;
    }
    return true;
}

QString decode_utf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return utf8(bytes);
}

QString decode_text_file(const QByteArray& bytes) {
    const bool little = bytes.startsWith("\xFF\xFE"), big = bytes.startsWith("\xFE\xFF");
    if (little || big) {
        QStringDecoder utf16(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                             QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return replace_lone_surrogates(utf16(bytes.mid(2)));
    }
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = bom ? bytes.mid(3) : bytes;
    if (is_valid_utf8(body)) return decode_utf8(body);
    return decode_cp1252(body);
}

}  // namespace platform
