#pragma once
#include "platform/diagnostics.h"
#include "platform/lazy_library.h"

#include <QString>
#include <QStringList>

// Modules of the program's own (tarvex_magick.so, tarvex_http.so): shared
// libraries built beside the programs that keep a heavy dependency out of
// every start. Each shows one function returning its table of entry points;
// the table begins with the version of that table it was built with.
namespace platform {

// Where a module is looked for: beside the running program first (an
// installed program), then where the build put it.
QStringList program_module_files(const char* file);

void report_module_of_another_version(const QString& what);

// The module's table, opened on the first call for this table type; nullptr
// (reported once) when the module cannot be opened or was built with another
// table version.
template <typename Table>
const Table* open_program_module(const QString& what, const char* file, const char* entry, int abi) {
    static LazyLibrary library(what, program_module_files(file));
    const auto make = reinterpret_cast<const Table* (*)()>(library.symbol(entry));
    const Table* table = make ? make() : nullptr;
    if (table && table->abi != abi) {
        report_module_of_another_version(what);
        return nullptr;
    }
    return table;
}

}  // namespace platform
