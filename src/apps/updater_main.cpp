// The updater in the vendor's shared folder. "updater setupreg" records itself
// in the registry. Without an argument it finishes Novarel's own update: a new
// executable that Novarel left in its updates folder replaces the old one once
// Novarel has ended, and Novarel starts again. The new one must be a whole
// program for this computer and must start (it is run once with "setupreg",
// which only records it); otherwise the old one is put back and Novarel tells
// the user why on its next start. With nothing left there it does nothing.
#include "common/elf_check.h"
#include "common/mod_reg.h"
#include "common/own_update_note.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/process_launcher.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int wait_rounds = 100;         // Novarel ends at once; give it ten seconds to go
constexpr int first_run_ms = 30'000;     // the new Novarel's "setupreg" run

void record_itself() {
    const QString key = QLatin1String(platform::names::shared_key) + QStringLiteral("\\Updater");
    common::reg_save_setting(common::HKEY_LOCAL_MACHINE, key, QStringLiteral("installed"), QStringLiteral("1"),
                             common::REG_SZ);
    common::reg_save_setting(common::HKEY_LOCAL_MACHINE, key, QStringLiteral("version"),
                             QString::fromLatin1(platform::updater_version), common::REG_SZ);
}

// True while some process runs `program` (as /proc shows it).
bool is_running(const QString& program) {
    const QString wanted = QFileInfo(program).canonicalFilePath();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString& pid : pids)
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == wanted) return true;
    return false;
}

void wait_until_ended(const QString& program) {
    for (int round = 0; round < wait_rounds && is_running(program); ++round) QThread::msleep(100);
}

bool move(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString last_error() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Runs `program setupreg`, which only records it, with no display needed.
// "" when it ended well, else how it ended.
QString first_run(const QString& program) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(program, {QStringLiteral("setupreg")});
    if (!run.waitForStarted(first_run_ms)) return QStringLiteral("it could not be started: ") + run.errorString();
    if (!run.waitForFinished(first_run_ms)) {
        run.kill();
        run.waitForFinished(1000);
        return QStringLiteral("it did not end within %1 seconds").arg(first_run_ms / 1000);
    }
    if (run.exitStatus() != QProcess::NormalExit) return QStringLiteral("it crashed");
    if (run.exitCode() != 0) return QStringLiteral("it ended with code %1").arg(run.exitCode());
    return {};
}

QFile::Permissions program_mode(const QString& old) {
    const QFileInfo info(old);
    if (info.isFile() && !info.isSymLink()) return info.permissions();
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
           QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
}

// Puts the new executable in place, the old one kept beside it until the new
// one has started. "" on success, else why the old one is in place again.
QString replace_novarel(const QString& update, const QString& target) {
    const QFileInfo link(update);
    if (link.isSymLink()) return QStringLiteral("the new Novarel is a link, not a file");
    if (const QString why = common::elf_file_problem(update); !why.isEmpty())
        return QStringLiteral("the new Novarel is not a whole program for this computer: ") + why;
    const QString kept = target + QStringLiteral(".old");
    const bool had_old = QFileInfo(target).exists() || QFileInfo(target).isSymLink();
    if (!QFile::setPermissions(update, program_mode(target)))
        return QStringLiteral("the new Novarel's permissions could not be set");
    QFile::remove(kept);
    if (had_old && !move(target, kept)) return QStringLiteral("the old Novarel could not be kept: ") + last_error();
    if (!move(update, target)) {
        const QString why = last_error();
        if (had_old) move(kept, target);
        return QStringLiteral("the new Novarel could not be put in place: ") + why;
    }
    const QString why = first_run(target);
    if (why.isEmpty()) {
        QFile::remove(kept);
        return {};
    }
    // The old one goes back over the new one, and records its own version again.
    if (had_old ? !move(kept, target) : !QFile::remove(target))
        return QStringLiteral("the new Novarel did not start (%1), and the old one could not be put back: %2")
            .arg(why, last_error());
    if (had_old) first_run(target);
    return QStringLiteral("the new Novarel did not start: ") + why;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    record_itself();
    if (argc > 1) return 0;

    const QString shared = platform::paths::shared_dir();
    const QString novarel = shared + QLatin1Char('/') + QLatin1String(platform::names::novarel_exe);
    const QString update = shared + QStringLiteral("/updates/") + QLatin1String(platform::names::novarel_exe);
    if (!QFileInfo(update).exists() && !QFileInfo(update).isSymLink()) return 0;
    wait_until_ended(novarel);
    const QString why = replace_novarel(update, novarel);
    if (!why.isEmpty()) {
        QFile::remove(update);
        std::fprintf(stderr, "updater: %s\n", qPrintable(why));
        common::leave_own_update_note(QStringLiteral("Novarel could not update itself; the version you had is kept. ") +
                                      why.left(1).toUpper() + why.mid(1) + u'.');
    }
    if (!QFileInfo(novarel).isFile()) return 1;
    const bool started = platform::process_launcher().start_detached(novarel);
    return why.isEmpty() && started ? 0 : 1;
}
