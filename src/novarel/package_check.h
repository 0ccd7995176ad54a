#pragma once
#include <QString>

// Whether a downloaded package is what its row says it is, checked before it
// may take the place of an installed file: a program must be a whole program
// for this machine, language.dat, Filtercovers.dat and Templates.dat must
// read whole with Tarvex's own readers and hold every part their structure calls
// for, and no data file may be an error page or a program. A reply the server
// itself calls an HTML page is never a package.
namespace novarel {

struct ProductRow;

enum class PackageKind { program, language_file, filtercovers_file, templates_file, text_data, binary_data };

// What a package named `PKG` must be.
PackageKind package_kind(const QString& PKG);
// What the package of `row` must be: its name decides, whatever the row's
// APP or OBJECT say (row_kind_problem refuses a row where they disagree).
PackageKind package_kind(const ProductRow& row);

// "" when the row's install class fits its package's name; else why not. A
// Main row and Novarel's own row install a program, so a data file's name
// there is refused before anything is fetched.
QString row_kind_problem(const ProductRow& row);

// "" when `PKG` is a name the vendor's Windows server reads as the same
// file as this machine does; else why not (common::name_refusal's table:
// plain letters, digits and a few marks, no device, short alias or name
// Windows cuts).
QString package_name_problem(const QString& PKG);

// "" when the row's package may be fetched and installed at all: its name and
// its product's folder name are read alike here and on Windows, and the name
// fits the row's install class; else why not.
QString row_problem(const ProductRow& row);

// "" when a reply with this status and Content-Type may be a package at all:
// only a whole 200 reply that is not a web page; else why not.
QString reply_problem(int status, const QString& content_type);

// "" when the package in `file` may be installed for `row`, else why not, in
// words a user understands. `content_type` is the reply's Content-Type.
QString package_problem(const ProductRow& row, const QString& file, const QString& content_type);

// "" when the checked package `file` may take the place of the `installed`
// file for `row`; else why not, in words. A new language file keeps every
// language of the installed one (one may be added): a user of a language it
// dropped would find Tarvex in another without a word.
QString replacement_problem(const ProductRow& row, const QString& installed, const QString& file);

}  // namespace novarel
