#include "platform/atomic_file.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/resource.h>

using namespace platform;
using testing_support::TestPlaces;

namespace {

// The process's address space in bytes, from /proc/self/statm (first field, pages).
qint64 address_space_in_use() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

TEST(ReadFileCapped, GivesTheWholeFileUpToTheCapAndRefusesMore) {
    TestPlaces places;
    const QByteArray ten = "0123456789";
    const QString path = places.write("ten.bin", ten);
    struct Case {
        qint64 cap;
        bool read;
    };
    for (const Case c : {Case{10, true}, Case{11, true}, Case{1 << 20, true}, Case{9, false}, Case{0, false}}) {
        QString error;
        const auto bytes = read_file_capped(path, c.cap, &error);
        EXPECT_EQ(bytes.has_value(), c.read) << "cap " << c.cap;
        if (c.read) EXPECT_EQ(*bytes, ten) << "cap " << c.cap;
        else EXPECT_TRUE(error.contains("larger than")) << error.toStdString();
    }
    const QString empty = places.write("empty.bin", "");
    EXPECT_EQ(read_file_capped(empty, 0).value_or("?"), QByteArray());
    // A large file, whose buffer is mapped in before the read, comes back byte for byte.
    QByteArray large(3 * 1024 * 1024 + 123, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i) large[i] = char(i * 131 % 251);
    EXPECT_EQ(read_file_capped(places.write("large.bin", large), large.size()).value_or(QByteArray()), large);
}

TEST(ReadFileCapped, FilesWithoutASizeAreReadWholeAndCapped) {
    // Proc files report size 0 but have content.
    const QString status = QStringLiteral("/proc/self/status");
    const auto whole = read_file_capped(status, 1 << 20);
    ASSERT_TRUE(whole.has_value());
    EXPECT_TRUE(whole->startsWith("Name:"));
    EXPECT_GT(whole->size(), 100);
    EXPECT_FALSE(read_file_capped(status, 50).has_value());
}

// Reads `path` under a 512 MiB cap in a process left with only 64 MiB of
// address space to spare; exits 0 when the whole file came back.
[[noreturn]] void read_with_little_memory(const QString& path, qint64 expected_size) {
    const qint64 in_use = address_space_in_use();
    const rlim_t limit = rlim_t(in_use + 64 * 1024 * 1024);
    const rlimit rl{limit, limit};
    if (in_use <= 0 || setrlimit(RLIMIT_AS, &rl) != 0) std::_Exit(2);
    const auto bytes = read_file_capped(path, qint64(512) * 1024 * 1024);
    std::_Exit(bytes && bytes->size() == expected_size ? 0 : 1);
}

}  // namespace

// A large cap must not cost its size in memory.
TEST(ReadFileCappedDeathTest, AllocatesWhatTheFileHoldsNotTheCap) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestPlaces places;
    const QString path = places.write("small.jpg", QByteArray(3000, 'x'));
    EXPECT_EXIT(read_with_little_memory(path, 3000), ::testing::ExitedWithCode(0), "");
}
