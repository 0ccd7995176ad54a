// Whether a file is a whole program for this machine, by its ELF header.
#include "common/elf_check.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using common::ElfMachine;

// A small program image: header, one loaded segment, section header table at the end.
struct Image {
    // The cases fill these members by position, as in {own, 2, 4096, 8192}, so a change of their
    // order changes what the cases build.
    ElfMachine m = common::running_machine();
    // ELF file type: 1 is an object file, 2 an executable, 3 a shared object.
    std::uint16_t type = 2;
    // Also decides where the section header table goes, since image() puts it in the last bytes.
    qsizetype size = 4096;
    std::uint64_t segment_size = 0;  // 0: header and program table only
    bool section_table = true;
};

// Writes v byte by byte in the order of the target machine, whatever the order of this one. A
// 16-bit 2 with big set takes shift 8 first and then 0, giving 00 02; otherwise it gives 02 00.
// The bytes from at on must already exist in b.
template <class T>
void put(QByteArray& b, qsizetype at, T v, bool big) {
    for (qsizetype i = 0; i < qsizetype(sizeof(T)); ++i) {
        const int shift = int(big ? (sizeof(T) - 1 - i) : i) * 8;
        b[at + i] = char((std::uint64_t(v) >> shift) & 0xff);
    }
}

// Fills in the identification, the table positions and one loaded segment; everything not written
// here stays zero.
QByteArray image(const Image& im) {
    const bool wide = im.m.elf_class == 2, big = im.m.data == 2;
    // Sizes of the ELF header, one program header and one section header, for 64-bit and 32-bit
    // files.
    const int eh = wide ? 64 : 52, ph = wide ? 56 : 32, sh = wide ? 64 : 40;
    QByteArray b(im.size, '\0');
    b.replace(0, 4, "\x7f" "ELF");
    b[4] = char(im.m.elf_class);
    b[5] = char(im.m.data);
    b[6] = 1;
    put<std::uint16_t>(b, 16, im.type, big);
    put<std::uint16_t>(b, 18, im.m.machine, big);
    const int w = wide ? 8 : 4;
    auto word = [&](qsizetype at, std::uint64_t v) {
        wide ? put<std::uint64_t>(b, at, v, big) : put<std::uint32_t>(b, at, std::uint32_t(v), big);
    };
    // The entry address at 24 is one word long, so this field is at 32 in a 64-bit file and at 28
    // in a 32-bit one.
    word(24 + w, eh);                                                   // e_phoff
    word(24 + 2 * w, im.section_table ? std::uint64_t(im.size - sh) : 0);  // e_shoff
    // Skips the three words, the four bytes of flags and the two of the header size: 24 + 24 + 6 =
    // 54 for 64-bit, 24 + 12 + 6 = 42 for 32-bit.
    const qsizetype rest = 24 + 3 * w + 6;
    put<std::uint16_t>(b, rest, std::uint16_t(ph), big);
    put<std::uint16_t>(b, rest + 2, 1, big);
    put<std::uint16_t>(b, rest + 4, std::uint16_t(sh), big);
    put<std::uint16_t>(b, rest + 6, 1, big);
    put<std::uint32_t>(b, eh, 1, big);  // PT_LOAD
    // The segment's file offset stays zero, so its size is also its end: 8192 in a file of 4096
    // bytes reaches past the end.
    const std::uint64_t filesz = im.segment_size ? im.segment_size : std::uint64_t(eh + ph);
    if (wide) put<std::uint64_t>(b, eh + 32, filesz, big);
    else put<std::uint32_t>(b, eh + 16, std::uint32_t(filesz), big);
    return b;
}

TEST(ElfCheck, OnlyAWholeProgramForThisMachinePasses) {
    const ElfMachine own = common::running_machine();
    ASSERT_NE(own.machine, 0) << "the running program's own header was not read";
    ElfMachine other_machine = own;
    // Picks a number that differs from the machine's own, whichever machine runs the test.
    other_machine.machine = own.machine == 62 ? 183 : 62;
    ElfMachine other_class = own;
    other_class.elf_class = own.elf_class == 2 ? 1 : 2;
    // On a 64-bit machine the section table fills bytes 4032 to 4096, so taking off the last 10
    // bytes already cuts into it.
    const QByteArray whole = image({});
    const struct {
        const char* name;
        QByteArray bytes;
        bool passes;
    } cases[] = {
        {"a whole program", whole, true},
        {"a shared object", image({own, 3}), true},
        {"an error page", "<html><head><title>503 Service Unavailable</title></head></html>\n", false},
        {"empty", QByteArray(), false},
        {"cut inside the header", whole.left(30), false},
        {"cut before the section table", whole.left(whole.size() - 10), false},
        {"no section table", image({own, 2, 4096, 0, false}), false},
        {"a segment past the end", image({own, 2, 4096, 8192}), false},
        {"another machine", image({other_machine}), false},
        {"another class", image({other_class}), false},
        {"an object file", image({own, 1}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString why = common::elf_problem(c.bytes, own);
        EXPECT_EQ(why.isEmpty(), c.passes) << why.toStdString();
    }
}

TEST(ElfCheck, TheRunningProgramFileIsOneAndHalfOfItIsNot) {
    EXPECT_EQ(common::elf_file_problem(QStringLiteral("/proc/self/exe")), QString());
    QFile self(QStringLiteral("/proc/self/exe"));
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const QByteArray bytes = self.readAll();
    EXPECT_FALSE(common::elf_problem(QByteArrayView(bytes).first(bytes.size() / 2), common::running_machine()).isEmpty());
}

}  // namespace
