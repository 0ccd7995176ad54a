/*
 * Judges whether bytes form a complete ELF program for a wanted machine and words the first
 * problem found. The identification bytes are checked first, because class and byte order decide
 * how the rest is read. The header fields are then read, both tables are bounded against the file
 * size, and only after that are the program header entries walked. The file variant maps the file
 * and runs the same checks.
 */
#include "common/elf_check.h"

#include <QFile>
#include <cstring>

namespace common {
namespace {

constexpr std::uint16_t et_exec = 2;
constexpr std::uint16_t et_dyn = 3;
constexpr std::uint32_t pt_load = 1;

// Reads little- or big-endian numbers at offsets the caller has bounded.
struct Reader {
    QByteArrayView bytes;
    bool big = false;
    // Takes the most significant byte first: little-endian input is walked from its last byte, so
    // 34 12 gives 0x1234.
    std::uint64_t get(qsizetype at, int size) const {
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i) {
            const auto b = std::uint8_t(bytes[at + (big ? i : size - 1 - i)]);
            v = (v << 8) | b;
        }
        return v;
    }
};

// The header fields whose place depends on the class.
struct Header {
    std::uint16_t type, machine;
    std::uint64_t phoff, shoff;
    std::uint16_t phentsize, phnum, shentsize, shnum;
};

Header read_header(const Reader& r, bool wide) {
    Header h{};
    h.type = std::uint16_t(r.get(16, 2));
    h.machine = std::uint16_t(r.get(18, 2));
    // Three address-sized fields start at offset 24, so later offsets move with the class: phoff
    // is at 32 or 28, shoff at 40 or 32, and phentsize at 54 or 42 (64-bit or 32-bit).
    const int word = wide ? 8 : 4;
    h.phoff = r.get(24 + word, word);
    h.shoff = r.get(24 + 2 * word, word);
    const qsizetype rest = 24 + 3 * word + 4 + 2;  // past e_flags and e_ehsize
    h.phentsize = std::uint16_t(r.get(rest, 2));
    h.phnum = std::uint16_t(r.get(rest + 2, 2));
    h.shentsize = std::uint16_t(r.get(rest + 4, 2));
    h.shnum = std::uint16_t(r.get(rest + 6, 2));
    return h;
}

// Subtracts rather than adding offset and length, since a huge value from the file could wrap the
// sum. With size 100, offset 90 and length 20, 20 exceeds the 10 left.
bool inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    return offset <= size && length <= size - offset;
}

// The caller must have bounded the table and checked the entry size, as the reads here are
// unchecked. Offset and file size sit at different places in the two classes.
QString segments_problem(const Reader& r, const Header& h, bool wide, std::uint64_t size) {
    for (std::uint16_t i = 0; i < h.phnum; ++i) {
        const qsizetype at = qsizetype(h.phoff + std::uint64_t(i) * h.phentsize);
        if (r.get(at, 4) != pt_load) continue;
        const std::uint64_t offset = wide ? r.get(at + 8, 8) : r.get(at + 4, 4);
        const std::uint64_t filesz = wide ? r.get(at + 32, 8) : r.get(at + 16, 4);
        if (!inside(offset, filesz, size))
            return QStringLiteral("a loaded segment of the program lies past the end of the file (cut off?)");
    }
    return {};
}

QString ident_problem(QByteArrayView file, const ElfMachine& want) {
    if (file.size() < 16 || std::memcmp(file.data(), "\x7f" "ELF", 4) != 0) return QStringLiteral("it is not a program");
    const auto cls = std::uint8_t(file[4]);
    const auto data = std::uint8_t(file[5]);
    if ((cls != 1 && cls != 2) || (data != 1 && data != 2) || file[6] != 1)
        return QStringLiteral("its program header is damaged");
    if (cls != want.elf_class || data != want.data)
        return QStringLiteral("it is a program for another kind of machine");
    // read_header reads without bounds checks, so the full header of the class must be present.
    if (file.size() < (cls == 2 ? 64 : 52)) return QStringLiteral("the program is cut off inside its header");
    return {};
}

}  // namespace

ElfMachine running_machine() {
    // Read once and kept for the life of the process. If it cannot be read, all fields stay 0, and
    // ident_problem then refuses every file, as no accepted class is 0.
    static const ElfMachine own = [] {
        ElfMachine m;
        QFile self(QStringLiteral("/proc/self/exe"));
        if (!self.open(QIODevice::ReadOnly)) return m;
        const QByteArray head = self.read(20);
        if (head.size() < 20 || !head.startsWith("\x7f" "ELF")) return m;
        m.elf_class = std::uint8_t(head[4]);
        m.data = std::uint8_t(head[5]);
        m.machine = std::uint16_t(Reader{head, m.data == 2}.get(18, 2));
        return m;
    }();
    return own;
}

QString elf_problem(QByteArrayView file, const ElfMachine& want) {
    if (QString why = ident_problem(file, want); !why.isEmpty()) return why;
    // ident_problem has matched class and byte order, so the wanted values describe the file too.
    const bool wide = want.elf_class == 2;
    const Reader r{file, want.data == 2};
    const Header h = read_header(r, wide);
    const auto size = std::uint64_t(file.size());
    if (h.type != et_exec && h.type != et_dyn) return QStringLiteral("it is not a program that can be started");
    if (h.machine != want.machine) return QStringLiteral("it is a program for another kind of machine");
    // Both factors are 16-bit, so their 64-bit product cannot overflow.
    if (h.phnum == 0 || h.phentsize != (wide ? 56 : 32) || !inside(h.phoff, std::uint64_t(h.phnum) * h.phentsize, size))
        return QStringLiteral("the program's header table is missing or lies past the end of the file (cut off?)");
    // A count of 0 with a table means the count is held in the first entry:
    // that entry at least must be there.
    const std::uint64_t sections = h.shnum == 0 ? 1 : h.shnum;
    if (h.shoff == 0 || h.shentsize != (wide ? 64 : 40) || !inside(h.shoff, sections * h.shentsize, size))
        return QStringLiteral("the program's section table is missing or lies past the end of the file (cut off?)");
    return segments_problem(r, h, wide, size);
}

QString elf_file_problem(const QString& path, const ElfMachine& want) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("it cannot be read: %1").arg(file.errorString());
    const qint64 size = file.size();
    if (size == 0) return QStringLiteral("it is empty");
    // The mapping lasts as long as the QFile, which outlives the check. Where mapping fails, the
    // whole file is read into memory instead.
    const uchar* mapped = file.map(0, size);
    if (mapped) return elf_problem(QByteArrayView(reinterpret_cast<const char*>(mapped), size), want);
    return elf_problem(file.readAll(), want);
}

}  // namespace common
