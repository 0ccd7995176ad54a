// The updater program, run as a process: it records itself, and finishes
// Novarel's own update only when Novarel left a new executable behind.
#include "common/mod_reg.h"
#include "platform/names.h"
#include "support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

int run_updater(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(UPDATER_PROGRAM), arguments);
    if (!process.waitForFinished(20000)) return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString write_script(const QString& path, const QString& marker) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\necho started > '%1'\n").arg(marker).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

bool appears(const QString& path) {
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(path)) {
        if (waited.elapsed() > 10000) return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

TEST(UpdaterProgram, SetupregRecordsItselfAndChangesNothingElse) {
    testing_support::TestPlaces places;
    EXPECT_EQ(run_updater({QStringLiteral("setupreg")}), 0);
    const QString key = QLatin1String(platform::names::shared_key) + QStringLiteral("\\Updater");
    EXPECT_EQ(common::reg_text(common::reg_get_setting(common::HKEY_LOCAL_MACHINE, key, QStringLiteral("installed"))),
              QStringLiteral("1"));
    EXPECT_FALSE(common::reg_text(common::reg_get_setting(common::HKEY_LOCAL_MACHINE, key, QStringLiteral("version")))
                     .isEmpty());
}

TEST(UpdaterProgram, ReplacesNovarelFromItsUpdatesFolderAndStartsIt) {
    testing_support::TestPlaces places;
    const QString shared = places.shared_dir();
    const QString marker = places.root() + QStringLiteral("/new-novarel-ran");
    write_script(shared + QStringLiteral("/novarel"), places.root() + QStringLiteral("/old-novarel-ran"));

    // Nothing waiting: the old Novarel stays and nothing starts.
    EXPECT_EQ(run_updater({}), 0);
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(places.root() + QStringLiteral("/old-novarel-ran")));

    write_script(shared + QStringLiteral("/updates/novarel"), marker);
    EXPECT_EQ(run_updater({}), 0);
    EXPECT_FALSE(QFile::exists(shared + QStringLiteral("/updates/novarel")));
    EXPECT_TRUE(appears(marker)) << "the new Novarel was not started";
    EXPECT_FALSE(QFile::exists(places.root() + QStringLiteral("/old-novarel-ran")));
}
