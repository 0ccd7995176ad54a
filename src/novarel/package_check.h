#pragma once
#include <QString>

// Whether a downloaded package is what its row says it is, checked before it
// may take the place of an installed file: a program must be a whole program
// for this machine, language.dat, Filtercovers.dat and Templates.dat must
// read whole with Tarvex's own readers, and no other data file may be an
// error page. A reply the server itself calls an HTML page is never a package.
namespace novarel {

struct ProductRow;

enum class PackageKind { program, language_file, filtercovers_file, templates_file, text_data, binary_data };

// What a package named `PKG` must be.
PackageKind package_kind(const QString& PKG);
// What the package of `row` must be: Main rows and Novarel's own are programs
// whatever they are called.
PackageKind package_kind(const ProductRow& row);

// "" when the package in `file` may be installed for `row`, else why not, in
// words a user understands. `content_type` is the reply's Content-Type.
QString package_problem(const ProductRow& row, const QString& file, const QString& content_type);

}  // namespace novarel
