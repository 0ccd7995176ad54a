"""Baseline JPEG files written straight from DCT coefficients.

The stand-in needs many valid pictures of realistic byte size, quickly and with
the standard library only. Instead of transforming pixels, each picture is
assembled from a small pool of pre-encoded 8x8 blocks: every row of blocks
starts a restart interval with its own colour, the rest of the row repeats
textured blocks drawn from the pool. The result is a plain 4:4:4 YCbCr baseline
file that every decoder reads; how detailed the blocks are decides the size.
"""
import heapq
import struct

# DC categories 0..11 with fixed code lengths (Kraft sum below 1, so no code is all ones).
_DC_LENGTHS = {0: 2, 1: 3, 2: 3, 3: 3, 4: 3, 5: 3, 6: 4, 7: 5, 8: 6, 9: 7, 10: 8, 11: 9}
_MAX_RUN = 3   # zero runs before an AC coefficient
_MAX_SIZE = 5  # AC magnitudes below 32
_QUANT = 8     # one flat quantisation table: DC * 8 / 8 is the mean offset from grey


def _ac_lengths():
    """Huffman code lengths for EOB and the (run, size) symbols the blocks use."""
    weights = {0x00: 64.0}
    for run in range(_MAX_RUN + 1):
        for size in range(1, _MAX_SIZE + 1):
            weights[(run << 4) | size] = 256.0 / (2 ** (run + size))
    heap = [(w, i, (sym,)) for i, (sym, w) in enumerate(sorted(weights.items()))]
    heapq.heapify(heap)
    depth = dict.fromkeys(weights, 0)
    order = len(heap)
    while len(heap) > 1:
        w1, _, a = heapq.heappop(heap)
        w2, _, b = heapq.heappop(heap)
        for sym in a + b:
            depth[sym] += 1
        heapq.heappush(heap, (w1 + w2, order, a + b))
        order += 1
    # One longest code one bit longer: the Kraft sum drops below 1 and no code is all ones.
    longest = max(depth, key=lambda s: (depth[s], s))
    depth[longest] += 1
    assert max(depth.values()) <= 16
    return depth


def _canonical(lengths):
    """Codes as '0'/'1' strings, plus the DHT counts and values, from code lengths."""
    symbols = sorted(lengths, key=lambda s: (lengths[s], s))
    codes, code, length = {}, 0, 0
    for sym in symbols:
        code <<= lengths[sym] - length
        length = lengths[sym]
        codes[sym] = format(code, "0%db" % length)
        code += 1
    counts = [sum(1 for s in symbols if lengths[s] == n) for n in range(1, 17)]
    return codes, bytes(counts), bytes(symbols)


_DC_CODES, _DC_COUNTS, _DC_VALUES = _canonical(_DC_LENGTHS)
_AC_CODES, _AC_COUNTS, _AC_VALUES = _canonical(_ac_lengths())


def _magnitude(value):
    size = abs(value).bit_length()
    if size == 0:
        return 0, ""
    return size, format(value if value > 0 else value + (1 << size) - 1, "0%db" % size)


def _block(dc, rng, detail):
    """One block's bits: the DC difference and about `detail` AC coefficients."""
    size, bits = _magnitude(dc)
    out = [_DC_CODES[size], bits]
    position = 0
    count = rng.randint(0, 2 * detail) if detail else 0
    for _ in range(count):
        run = rng.randint(0, _MAX_RUN)
        if position + run + 1 > 63:
            break
        position += run + 1
        value = rng.randint(1, (1 << rng.randint(1, _MAX_SIZE)) - 1) * rng.choice((1, -1))
        size, bits = _magnitude(value)
        out += [_AC_CODES[(run << 4) | size], bits]
    if position < 63:
        out.append(_AC_CODES[0x00])
    return "".join(out)


def _segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def _comment_padding(length):
    """Comment segments that add exactly `length` bytes (at least 4)."""
    out = []
    while length:
        part = min(length, 65537)
        if length - part in (1, 2, 3):  # leave room for one more whole segment
            part -= 4
        out.append(_segment(0xFE, b" " * (part - 4)))
        length -= part
    return b"".join(out)


def encode(width, height, rng, detail=2, size=None):
    """A baseline JPEG of width x height pixels (multiples of 8).

    `detail` is the mean number of AC coefficients per block (more detail, more
    bytes). With `size` the file is padded with comments to exactly that many
    bytes; it must not be smaller than the unpadded picture plus 4.
    """
    if width % 8 or height % 8 or not (0 < width <= 65528 and 0 < height <= 65528):
        raise ValueError("picture size must be a positive multiple of 8")
    columns, rows = width // 8, height // 8
    pool = ["".join(_block(0, rng, detail) for _ in range(3)) for _ in range(96)]
    top = [rng.randint(-90, 90), rng.randint(-50, 50), rng.randint(-50, 50)]
    bottom = [rng.randint(-90, 90), rng.randint(-50, 50), rng.randint(-50, 50)]
    scan = []
    for row in range(rows):
        # Each row is its own restart interval: its first blocks carry the whole DC value.
        shade = [t + (b - t) * row // max(rows - 1, 1) + rng.randint(-4, 4) for t, b in zip(top, bottom)]
        bits = "".join(_block(dc, rng, detail) for dc in shade)
        bits += "".join(rng.choices(pool, k=columns - 1))
        bits += "1" * (-len(bits) % 8)
        data = int(bits, 2).to_bytes(len(bits) // 8, "big").replace(b"\xff", b"\xff\x00")
        if row:
            scan.append(bytes((0xFF, 0xD0 + (row - 1) % 8)))
        scan.append(data)

    head = [b"\xff\xd8", _segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")]
    body = [
        _segment(0xDB, b"\x00" + bytes([_QUANT]) * 64),
        _segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00"),
        _segment(0xC4, b"\x00" + _DC_COUNTS + _DC_VALUES),
        _segment(0xC4, b"\x10" + _AC_COUNTS + _AC_VALUES),
        _segment(0xDD, struct.pack(">H", columns)),
        _segment(0xDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00"),
        b"".join(scan),
        b"\xff\xd9",
    ]
    picture = b"".join(head + body)
    if size is None:
        return picture
    if size - len(picture) < 4:
        raise ValueError("a %dx%d picture needs more than %d bytes" % (width, height, size))
    return b"".join(head + [_comment_padding(size - len(picture))] + body)
