// Novarel's own update finished by the updater program, run as a process.
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A process that has not ended (a zombie has ended, only its parent has not looked yet).
bool alive(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype paren = line.lastIndexOf(')');
    return paren > 0 && line.size() > paren + 2 && line[paren + 2] != 'Z';
}

constexpr QFile::Permissions owner_group_exec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadUser | QFile::WriteUser | QFile::ExeUser |
                                                QFile::ReadGroup | QFile::ExeGroup;

TEST(UpdaterRelaunch, WaitsForNovarelToEndThenReplacesItKeepingItsMode) {
    testing_support::TestPlaces places;
    const QString novarel = places.shared_dir() + "/novarel";
    // The running Novarel: a real program under Novarel's name, still busy a moment.
    ASSERT_TRUE(QFile::copy("/bin/sleep", novarel));
    QFile::setPermissions(novarel, owner_group_exec);
    QProcess old;
    old.start(novarel, {"2"});
    ASSERT_TRUE(old.waitForStarted(10000));

    // The new one: a real program of this machine that notes each start.
    const QString marker = places.root() + "/new-novarel-ran";
    qputenv("FAKE_NOVAREL_LOG", marker.toUtf8());
    const QString update = places.shared_dir() + "/updates/novarel";
    QDir().mkpath(places.shared_dir() + "/updates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_NOVAREL_HELPER), update));
    QFile::setPermissions(update, QFile::ReadOwner | QFile::WriteOwner);
    const qint64 old_pid = old.processId();
    QProcess updater;
    updater.start(QStringLiteral(UPDATER_PROGRAM), {});
    ASSERT_TRUE(updater.waitForFinished(30000));
    EXPECT_EQ(updater.exitCode(), 0) << updater.readAllStandardError().constData();
    // Replaced only after the old one had ended.
    EXPECT_FALSE(alive(old_pid));
    EXPECT_FALSE(QFile::exists(update));
    EXPECT_EQ(QFileInfo(novarel).permissions() & owner_group_exec, owner_group_exec);
    EXPECT_FALSE(QFileInfo(novarel).permissions().testFlag(QFile::ExeOther));
    // Run once to see it starts, then started for the user.
    for (int i = 0; i < 500 && testing_support::read_all(marker) != "setupreg\nstarted\n"; ++i) QThread::msleep(20);
    EXPECT_EQ(testing_support::read_all(marker), "setupreg\nstarted\n") << "the new Novarel was not started";
    qunsetenv("FAKE_NOVAREL_LOG");
}

}  // namespace
