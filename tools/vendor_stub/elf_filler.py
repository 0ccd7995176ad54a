"""Program-shaped filler: an ELF file for this machine that never runs.

The header, the one loaded segment and the section header table are whole and
inside the file, with the class, byte order and machine of the running Python,
so the file passes for a program of this computer; its entry point lies in its
own header, so started, it crashes at once (an executable that does not start).
"""
import struct
import sys

ET_EXEC, PT_LOAD, BASE = 2, 1, 0x400000


def host_ident():
    """(class, byte order, machine) of this machine's programs."""
    with open(sys.executable, "rb") as program:
        head = program.read(20)
    if head[:4] != b"\x7fELF":
        raise SystemExit("elf_filler: %s is not an ELF program" % sys.executable)
    endian = "<" if head[5] == 1 else ">"
    return head[4], head[5], struct.unpack(endian + "H", head[18:20])[0]


def program(size, payload=b""):
    """`size` bytes (at least the tables' room): header, payload repeated, section table."""
    elf_class, data, machine = host_ident()
    wide = elf_class == 2
    e = "<" if data == 1 else ">"
    ehsize, phentsize, shentsize = (64, 56, 64) if wide else (52, 32, 40)
    least = ehsize + phentsize + shentsize
    size = max(size, least)
    shoff = size - shentsize
    ident = b"\x7fELF" + bytes((elf_class, data, 1)) + b"\0" * 9
    word = "Q" if wide else "I"
    header = ident + struct.pack(e + "HHI" + word * 3 + "IHHHHHH", ET_EXEC, machine, 1, BASE, ehsize, shoff, 0,
                                 ehsize, phentsize, 1, shentsize, 1, 0)
    if wide:
        segment = struct.pack(e + "IIQQQQQQ", PT_LOAD, 5, 0, BASE, BASE, ehsize + phentsize,
                              ehsize + phentsize, 0x1000)
    else:
        segment = struct.pack(e + "IIIIIIII", PT_LOAD, 0, BASE, BASE, ehsize + phentsize, ehsize + phentsize, 5,
                              0x1000)
    middle = size - least
    fill = (payload or b"\0") * (middle // max(len(payload), 1) + 1)
    return header + segment + fill[:middle] + b"\0" * shentsize
