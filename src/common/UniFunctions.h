#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// UTF-8 for the settings text. Each UTF-16 code unit is written on its own, so
// a character outside the basic plane becomes two 3-byte sequences (the form
// older files hold); the decoder reads those back as the same pair.
namespace common {

// 1, 2 or 3 bytes for one code unit.
QByteArray utf8_encode_char(char16_t code);

// The code unit of a 1-, 2- or 3-byte sequence, bits taken as they stand;
// empty for any other length.
std::optional<char16_t> utf8_decode_char(const QByteArray& bytes);

// Every code unit in turn through utf8_encode_char.
QByteArray string_to_utf8(const QString& text);

// Every well-formed sequence of 1 to 4 bytes, and the 3-byte forms of
// surrogates, decodes to its character; a byte that starts no such sequence
// (including a lead byte cut off at the end) is one Windows-1252 character.
// So every byte array yields text and nothing is ever dropped.
QString utf8_to_string(const QByteArray& bytes);

}  // namespace common
