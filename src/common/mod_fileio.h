#pragma once
#include <QString>
#include <cstdint>

// The file and folder operations both programs use for their small files.
// Paths separate with "/" only. Where an exact name is missing, the last
// component is matched without regard to case, so a name spelled
// "Language.dat" finds "language.dat".
namespace common {

// Shell special-folder ids the programs ask for.
inline constexpr int32_t special_folder_appdata = 26;       // the user's data folder
inline constexpr int32_t special_folder_common_files = 43;  // the common files folder

// Largest text file read_text_file takes.
inline constexpr qint64 text_file_limit = 64 * 1024 * 1024;

// The folder for a special-folder id, without a trailing "/"; "" for an id
// the programs have no place for.
QString get_special_folder(int32_t folder_id);

// `path` itself when something is there under that exact name; otherwise the
// path with its last component replaced by the first entry of its folder (in
// name order) that equals it without regard to case; otherwise `path` unchanged.
QString resolve_path_case(const QString& path);

// True for a regular, visible file (links followed). The path is taken
// literally: "*" and "?" are ordinary characters. Folders, dot-files and
// missing files give false.
bool file_exists(const QString& path);

// Moves or renames one file. Never replaces an existing target (also one
// whose name differs only in case); across file systems the file is copied,
// flushed and then the source removed. True on success.
bool move_file(const QString& source, const QString& target);

// The text left of the last "/"; "" when there is none. "a/b/" gives "a/b".
QString parent_folder(const QString& path);

// Creates every missing folder up to the last "/" (never the last component).
// Returns `path`, or the text "False" when a folder cannot be created.
QString make_path(const QString& path);

// Creates or replaces the file with `text` as UTF-8 (no byte-order mark, no
// line end added). The old file stays intact until the new one is complete.
bool write_text_file(const QString& path, const QString& text);

// Deletes one regular file; a missing file, a folder or a file without write
// permission gives false.
bool delete_file(const QString& path);

// The whole file as text (UTF-16 LE with a byte-order mark; otherwise UTF-8,
// and a file that is not valid UTF-8 throughout is decoded line by line, each
// line as UTF-8 when it is valid UTF-8, else as Windows-1252); "" when
// missing, unreadable, empty or over text_file_limit.
QString read_text_file(const QString& path);

// Adds `text` as a new last line: CR LF and the text, or the text alone when
// the file is empty or missing. Only ever appends; the file is never rewritten.
// The line takes the encoding of the lines already there (UTF-16 after a
// UTF-16 mark, Windows-1252 when they are not valid UTF-8, with "?" for what
// that code page lacks); a new or empty file is written in UTF-8.
bool append_text_file(const QString& text, const QString& path);

}  // namespace common
