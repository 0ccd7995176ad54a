#pragma once
#include <QString>

// Whether a downloaded package is what its row says it is, checked before it
// may take the place of an installed file: a program must be a whole program
// for this machine, language.dat, Filtercovers.dat and Templates.dat must
// read whole with Tarvex's own readers and hold every part their structure calls
// for, and no data file may be an error page or a program. A reply the server
// itself calls an HTML page is never a package, unless its name says it is one.
namespace novarel {

struct ProductRow;

// any_file: a name of no kind Novarel knows (help.html, a font, "readme"): a
// program when its bytes are one, else data taken as it is.
enum class PackageKind { program, language_file, filtercovers_file, templates_file, text_data, binary_data, any_file };

// What a package named `PKG` must be.
PackageKind package_kind(const QString& PKG);
// What the package of `row` must be: a name of data decides, whatever the
// row's APP or OBJECT say (row_kind_problem refuses a row where they
// disagree); any other name is a program when the row says so (the product's
// program, Novarel itself, a control to register).
PackageKind package_kind(const ProductRow& row);

// True for a SYSTEM row whose package is a control the system registers (.dll, .ocx).
bool registers_control(const ProductRow& row);

// True when the checked package `file` of `row` is installed as a program
// (with the run bit): its row says so, or its name says no kind and its bytes
// are a program.
bool installs_as_program(const ProductRow& row, const QString& file);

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

// "" when a reply with this status and Content-Type may be the package `PKG`
// at all: only a whole 200 reply that is not a web page (unless `PKG` is
// named as one); else why not.
QString reply_problem(int status, const QString& content_type, const QString& PKG);

// "" when the package in `file` may be installed for `row`, else why not, in
// words a user understands. `content_type` is the reply's Content-Type.
QString package_problem(const ProductRow& row, const QString& file, const QString& content_type);

// "" when the checked package `file` may take the place of the `installed`
// file for `row`; else why not, in words. An installed program is replaced
// only by a program. A new language file keeps every language of the
// installed one (one may be added): a user of a language it dropped would
// find Tarvex in another without a word.
QString replacement_problem(const ProductRow& row, const QString& installed, const QString& file);

}  // namespace novarel
