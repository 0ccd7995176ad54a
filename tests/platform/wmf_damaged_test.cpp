#include "platform/image_codec.h"

#include <gtest/gtest.h>

#include <malloc.h>

using platform::ImageCodec;

namespace {

// Heap in use by this process, as the allocator counts it.
qint64 heap_in_use() {
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

// A placeable metafile whose header has no frame and no units, then a
// rectangle: ImageMagick's WMF reader fails on it after taking about 23 KB
// that it never gives back.
const QByteArray empty_frame = QByteArray::fromHex(
    "d7cdc69a00000000000000000000000000000000b152010009000003130000000000070000000000070000001b040a000a0000000000"
    "030000000000");

}  // namespace

// However many damaged metafiles the user opens, the program's memory does
// not grow with them.
TEST(DamagedWmf, ManyDamagedFilesLeaveNothingBehind) {
    if (!ImageCodec::can_decode("wmf")) GTEST_SKIP() << "no WMF reader";
    const QList<QByteArray> damaged = {
        empty_frame,
        empty_frame.left(4) + QByteArray(56, '\xFF'),  // signature, then garbage
        empty_frame.left(30),                          // cut inside the header
    };
    for (const QByteArray& bytes : damaged) EXPECT_FALSE(ImageCodec::decode(bytes, "wmf").ok());  // warm-up
    const qint64 before = heap_in_use();
    constexpr int rounds = 25;
    for (int i = 0; i < rounds; ++i)
        for (const QByteArray& bytes : damaged) {
            const platform::DecodedImage d = ImageCodec::decode(bytes, "wmf");
            ASSERT_FALSE(d.ok());
            ASSERT_FALSE(d.error.isEmpty());
        }
    const qint64 grown = heap_in_use() - before;
    // 75 damaged files; a leak of even 1 KB each would pass 64 KB.
    EXPECT_LT(grown, 64 * 1024) << grown / (rounds * damaged.size()) << " bytes per file";
}
