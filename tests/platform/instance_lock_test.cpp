#include "platform/instance_lock.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::InstanceLock;
using Outcome = InstanceLock::Outcome;

namespace {

Outcome try_take(const QString& path) {
    Outcome outcome{};
    InstanceLock::take(path, &outcome);
    return outcome;
}

}  // namespace

// One holder at a time; giving the lock back removes its file.
TEST(InstanceLock, OneHolderAtATimeAndTheFileGoesWithTheLock) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tarvex.lock");
    Outcome outcome{};
    std::unique_ptr<InstanceLock> first = InstanceLock::take(path, &outcome);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(outcome, Outcome::taken);
    EXPECT_EQ(try_take(path), Outcome::held_elsewhere);
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(try_take(path), Outcome::taken);
    EXPECT_EQ(try_take(dir.filePath("missing/tarvex.lock")), Outcome::failed);
}

// A holder that is killed leaves its file behind but no lock: the next start
// runs at once, with nothing to judge stale.
TEST(InstanceLock, AKilledHolderLeavesNoLock) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tarvex.lock");
    QProcess holder;
    // The shell takes the lock, says so and becomes the process that holds it.
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("exec 9>\"$0\"; flock 9; echo locked; exec sleep 60"), path});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "locked");
    EXPECT_EQ(try_take(path), Outcome::held_elsewhere);
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(try_take(path), Outcome::taken);
}
