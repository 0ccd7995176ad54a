#include "platform/registry_hive_file.h"
#include "platform/registry_store.h"
#include "platform/registry_tree.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform::registry;

namespace {

// A hive with `n` subkeys under one key and `n` values in one key, as a
// program that records one entry per cover would leave it.
QByteArray wide_hive(int n) {
    QByteArray out = "# wide\n";
    for (int i = 0; i < n; ++i) out += "key\tSoftware\\Wide\\K" + QByteArray::number(i) + "\n";
    for (int i = 0; i < n; ++i) out += "sz\tSoftware\\Values\tv" + QByteArray::number(i) + "\tx\n";
    return out;
}

}  // namespace

// Reading a hive looks at each name a bounded number of times, however many
// siblings it has: the work grows with the entries, not with their square.
TEST(RegistryScale, ParsingLooksAtEachNameABoundedNumberOfTimes) {
    for (int n : {1000, 4000}) {
        const QByteArray bytes = wide_hive(n);
        const quint64 before = name_probes();
        ParsedHive parsed = parse_hive(bytes);
        const quint64 probes = name_probes() - before;
        ASSERT_TRUE(parsed.problems.isEmpty());
        EXPECT_LE(probes, quint64(16 * n)) << n << " entries each";
        Key* wide = find_key(parsed.root, {"SOFTWARE", "wide"});
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(wide->subkeys.size(), size_t(n));
        ASSERT_NE(wide->find_subkey("k" + QString::number(n - 1)), nullptr);
        Key* values = find_key(parsed.root, {"software", "VALUES"});
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->values.size(), size_t(n));
        ASSERT_NE(values->find_value("V0"), nullptr);
        // A second spelling of an existing name is the same entry, not a new one.
        EXPECT_EQ(&wide->subkey_or_create("K7"), wide->find_subkey("k7"));
        EXPECT_EQ(wide->subkeys.size(), size_t(n));
    }
}

// A query on a hive file that has not changed reuses the tree read before; a
// change made meanwhile (here by another writer, straight into the file) is seen.
TEST(RegistryScale, QueriesOnAnUnchangedHiveDoNotParseItAgain) {
    testing_support::TestPlaces places;
    QDir().mkpath(places.registry_dir());
    const QString path = hive_file(Hive::current_user);
    const auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    constexpr int n = 4000;
    write(wide_hive(n));
    Data d;
    ASSERT_EQ(query_value(Hive::current_user, "Software\\Values", "v7", &d), ok);
    const quint64 before = name_probes();
    for (int i = 0; i < 50; ++i) ASSERT_EQ(query_value(Hive::current_user, "Software\\Values", "v7", &d), ok);
    EXPECT_LE(name_probes() - before, quint64(50 * 8)) << "a query looks up its path, nothing more";

    write(wide_hive(n) + "sz\tSoftware\\Values\tlate\tnew\n");
    ASSERT_EQ(query_value(Hive::current_user, "Software\\Values", "LATE", &d), ok);
    EXPECT_EQ(d.text, "new");
}
