/*
 * Converts between UTF-16 text and UTF-8 bytes. Encoding joins the bytes of the code units one
 * after another. Decoding walks the bytes, and the sequence length found at each position decides
 * how many are taken and how they become characters.
 */
#include "common/UniFunctions.h"

#include "platform/cp1252.h"

namespace common {
QByteArray utf8_encode_char(char16_t code) {
    QByteArray out;
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | ((code >> 6) & 0x1F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out.append(char(0xE0 | ((code >> 12) & 0x0F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
    return out;
}

std::optional<char16_t> utf8_decode_char(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    switch (bytes.size()) {
    case 1: return char16_t(b[0]);
    case 2: return char16_t(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
    case 3: return char16_t(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
    default: return std::nullopt;
    }
}

QByteArray string_to_utf8(const QString& text) {
    QByteArray out;
    // No code unit takes more than three bytes, so this is the upper bound.
    out.reserve(text.size() * 3);
    for (const QChar c : text) out.append(utf8_encode_char(c.unicode()));
    return out;
}

QString utf8_to_string(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const int len = platform::utf8_sequence_length(p, end, true);
        if (len == 0) {
            out.append(platform::cp1252_to_unicode(*p));
            ++p;
        } else if (len == 4) {
            // F0 9F 98 80 gives 0x1F600, too large for one QChar, so fromUcs4 yields a surrogate
            // pair.
            const char32_t cp = (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
                                (char32_t(p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
            const char32_t both[1] = {cp};
            out.append(QString::fromUcs4(both, 1));
            p += 4;
        } else {
            // Lengths 0 and 4 are taken above; for 1 to 3 the optional holds a value.
            out.append(QChar(*utf8_decode_char(QByteArray::fromRawData(reinterpret_cast<const char*>(p), len))));
            p += len;
        }
    }
    return out;
}

}  // namespace common
