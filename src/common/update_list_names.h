#pragma once
#include <QString>

// The names an update-list record gives: a product (APP), a component
// (TITLE) and a package file (PKG). Every name is a file, registry key or
// address part on this machine; APP and PKG are also a folder and a file the
// vendor's Windows server reads. One table says which names are taken.
namespace common {

enum class NameUse {
    here,           // a file, registry key or address part on this machine
    vendor_server,  // that, and a name the vendor's Windows server reads
};

// Why `name` is not taken for `use`, as what follows the name in a sentence
// ("ends with a dot or a blank, ..."); "" when it is taken. Here a name may
// hold anything but an empty, "." or "..", more than 255 bytes of UTF-8, a
// control character, "/", "\", "[", "]", "*" or "?". On the vendor's server
// a name holds only letters A to Z, digits, blanks and the marks . _ - and
// is none that Windows reads as another file or a device: no trailing dot or
// blank, no short alias ("LANGUA~1.DAT"), no device name (CON, PRN, AUX, NUL,
// COM0 to COM9, COM¹ to COM³, LPT likewise, CONIN$, CONOUT$), with or
// without an ending.
QString name_refusal(const QString& name, NameUse use);

}  // namespace common
