// The updater program, run as a process: it records itself, and finishes
// Novarel's own update only when Novarel left a new executable behind.
#include "common/mod_reg.h"
#include "common/own_update_note.h"
#include "platform/names.h"
#include "support/test_env.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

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

// The processes whose parent this one is: a process left running by a program
// that ends is adopted here while this one is their subreaper.
std::vector<pid_t> children() {
    std::vector<pid_t> found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString& pid : pids) {
        const QByteArray stat = testing_support::read_all(QStringLiteral("/proc/%1/stat").arg(pid));
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const QList<QByteArray> after_name = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (after_name.size() > 1 && after_name[1].toLongLong() == ::getpid()) found.push_back(pid.toInt());
    }
    return found;
}

// Runs the updater and waits for it and for every process it started, which
// this process adopts meanwhile: when it returns, whatever the updater set
// going has done all it would ever do.
int run_updater_and_what_it_started(const QStringList& arguments) {
    // Children of earlier tests (servers they left running) are not the updater's.
    const std::vector<pid_t> earlier = children();
    const auto adopted = [&earlier] {
        std::vector<pid_t> found;
        for (const pid_t pid : children())
            if (std::find(earlier.begin(), earlier.end(), pid) == earlier.end()) found.push_back(pid);
        return found;
    };
    EXPECT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const int code = run_updater(arguments);
    const QDeadlineTimer deadline(20000);
    for (std::vector<pid_t> left = adopted(); !left.empty(); left = adopted()) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << left.size() << " process(es) the updater started did not end";
            break;
        }
        for (const pid_t pid : left) ::waitpid(pid, nullptr, WNOHANG);
        QThread::msleep(20);
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    return code;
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

// The new Novarel: a real program of this machine that notes each start in `log`.
QString put_fake_novarel(const QString& path, const QString& log) {
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(QStringLiteral(FAKE_NOVAREL_HELPER), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    qputenv("FAKE_NOVAREL_LOG", log.toUtf8());
    return path;
}

bool settles(const QString& path, const QByteArray& wanted) {
    QElapsedTimer waited;
    waited.start();
    while (testing_support::read_all(path) != wanted) {
        if (waited.elapsed() > 10000) return false;
        QThread::msleep(20);
    }
    return true;
}

TEST(UpdaterProgram, ReplacesNovarelFromItsUpdatesFolderAndStartsIt) {
    testing_support::TestPlaces places;
    const QString shared = places.shared_dir();
    const QString marker = places.root() + QStringLiteral("/new-novarel-ran");
    write_script(shared + QStringLiteral("/novarel"), places.root() + QStringLiteral("/old-novarel-ran"));

    // Nothing waiting: the old Novarel stays and nothing starts.
    EXPECT_EQ(run_updater_and_what_it_started({}), 0);
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(places.root() + QStringLiteral("/old-novarel-ran")));

    put_fake_novarel(shared + QStringLiteral("/updates/novarel"), marker);
    EXPECT_EQ(run_updater({}), 0);
    EXPECT_FALSE(QFile::exists(shared + QStringLiteral("/updates/novarel")));
    EXPECT_FALSE(QFile::exists(shared + QStringLiteral("/novarel.old")));
    // Run once to see that it starts, then started for the user.
    EXPECT_TRUE(settles(marker, "setupreg\nstarted\n")) << testing_support::read_all(marker).constData();
    EXPECT_EQ(testing_support::read_all(shared + QStringLiteral("/novarel")), testing_support::read_all(QStringLiteral(FAKE_NOVAREL_HELPER)));
    EXPECT_FALSE(QFile::exists(places.root() + QStringLiteral("/old-novarel-ran")));
    EXPECT_FALSE(QFile::exists(common::own_update_note_path()));
    qunsetenv("FAKE_NOVAREL_LOG");
}

// A new Novarel that is no whole program, or does not start, never replaces
// the old one: the old one is in place again, started, and Novarel's next
// start tells the user why.
TEST(UpdaterProgram, KeepsTheOldNovarelWhenTheNewOneIsNoProgramOrDoesNotStart) {
    const QByteArray helper = testing_support::read_all(QStringLiteral(FAKE_NOVAREL_HELPER));
    ASSERT_FALSE(helper.isEmpty());
    const struct {
        const char* name;
        QByteArray bytes;       // the new one; empty: the helper itself
        const char* exit_code;  // of the new one's "setupreg" run
        const char* says;
    } cases[] = {
        {"an error page", "<html><body>Service Unavailable</body></html>\n", nullptr, "not a whole program"},
        {"a cut program", helper.left(helper.size() / 2), nullptr, "not a whole program"},
        {"a script", "#!/bin/sh\nexit 0\n", nullptr, "not a whole program"},
        {"a program that fails", QByteArray(), "3", "did not start: it ended with code 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestPlaces places;
        const QString shared = places.shared_dir();
        const QString old_marker = places.root() + QStringLiteral("/old-novarel-ran");
        const QString novarel = write_script(shared + QStringLiteral("/novarel"), old_marker);
        const QByteArray old_bytes = testing_support::read_all(novarel);
        const QString log = places.root() + QStringLiteral("/new-novarel-ran");
        const QString update = put_fake_novarel(shared + QStringLiteral("/updates/novarel"), log);
        if (!c.bytes.isEmpty()) {
            QFile f(update);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        if (c.exit_code) qputenv("FAKE_NOVAREL_SETUPREG_EXIT", c.exit_code);
        EXPECT_EQ(run_updater({}), 1);
        qunsetenv("FAKE_NOVAREL_SETUPREG_EXIT");
        qunsetenv("FAKE_NOVAREL_LOG");
        EXPECT_EQ(testing_support::read_all(novarel), old_bytes);
        EXPECT_TRUE(QFileInfo(novarel).isExecutable());
        EXPECT_FALSE(QFile::exists(update));
        EXPECT_FALSE(QFile::exists(shared + QStringLiteral("/novarel.old")));
        // The old one was run to record itself again, then started for the user.
        EXPECT_TRUE(appears(old_marker)) << "the old Novarel was not started";
        const QString note = common::take_own_update_note();
        EXPECT_TRUE(note.startsWith(QStringLiteral("Novarel could not update itself"))) << note.toStdString();
        EXPECT_TRUE(note.contains(QLatin1String(c.says))) << note.toStdString();
    }
}
