#pragma once
#include <string>
#include <string_view>

// The two columns of a cover-list line, made from its bytes: the title of a
// picture path and the size in kilobytes.
namespace tarvex {

inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The title of a picture path into `out` (a buffer reused from line to line):
// "./" and the picture suffixes removed, "_" as blanks.
void title_of_path(std::string_view path, std::string& out);
// The size field in kilobytes, in place; anything else stays as written.
void make_size(std::string& field);

}  // namespace tarvex
