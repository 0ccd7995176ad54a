#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

// Whether a file is a whole program for this machine: an ELF executable or
// shared object of the running program's class, byte order and machine, whose
// program and section header tables and loaded segments all lie inside the
// file. A cut download loses its section header table (it comes last), and an
// error page or a program for another machine fails the header.
namespace common {

struct ElfMachine {
    std::uint8_t elf_class = 0;  // 1: 32-bit, 2: 64-bit
    std::uint8_t data = 0;       // 1: little-endian, 2: big-endian
    std::uint16_t machine = 0;   // e_machine
};

// The running program's own class, byte order and machine.
ElfMachine running_machine();

// "" when `file` is such a program for `want`, else why not, in words.
QString elf_problem(QByteArrayView file, const ElfMachine& want);

// The same for a file on disk (mapped, not copied).
QString elf_file_problem(const QString& path, const ElfMachine& want = running_machine());

}  // namespace common
