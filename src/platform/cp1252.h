#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>

// Windows-1252, the code page old files and texts were written in. One table
// serves every reader that meets such bytes.
namespace platform {

// The character of one Windows-1252 byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
QChar cp1252_to_unicode(uchar byte);

// Every byte as one character.
QString decode_cp1252(const QByteArray& bytes);

// Characters the code page cannot hold become "?" (one per code point);
// `lossless`, when given, tells whether that happened.
QByteArray encode_cp1252(const QString& text, bool* lossless = nullptr);

// Length (1 to 4) of the well-formed UTF-8 sequence starting at `p`, or 0 when
// the byte there starts none. Overlong forms never count; 3-byte surrogate
// forms (ED A0..BF xx) count only with `allow_surrogates`.
int utf8_sequence_length(const uchar* p, const uchar* end, bool allow_surrogates);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool is_valid_utf8(const QByteArray& bytes);

// Well-formed UTF-8 as text. Unlike QString::fromUtf8, a U+FEFF at the start
// stays a character: only the mark at the very start of a file is a mark.
QString decode_utf8(const QByteArray& bytes);

// The one rule every text-file reader shares: a UTF-16 byte-order mark (LE or
// BE) means UTF-16; a UTF-8 byte-order mark is dropped and the rest read as
// UTF-8; bytes that are valid UTF-8 are UTF-8; anything else is Windows-1252.
// Only the first mark is dropped. A UTF-16 surrogate without its partner (and
// an odd last byte) becomes U+FFFD, so the text is valid UTF-16 throughout: a
// regular expression matches nothing at all in invalid UTF-16.
QString decode_text_file(const QByteArray& bytes);

}  // namespace platform
