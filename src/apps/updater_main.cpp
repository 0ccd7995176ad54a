// The updater in the vendor's shared folder. "updater setupreg" records itself
// in the registry. Without an argument it finishes Novarel's own update: a new
// executable that Novarel left in its updates folder replaces the old one once
// Novarel has ended, and Novarel starts again. With nothing left there it does
// nothing.
#include "common/mod_reg.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/process_launcher.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

namespace {

constexpr int wait_rounds = 100;  // Novarel ends at once; give it ten seconds to go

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

// Renames the new executable over the old one (the same folder tree, so the
// old one is never half replaced). It takes the old one's permissions, so it
// can be started the same way; a first one gets 0755.
bool replace_novarel(const QString& update, const QString& target) {
    const QFileInfo old(target);
    const QFile::Permissions mode = old.isFile() ? old.permissions()
                                                 : QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner |
                                                                      QFile::ExeOwner | QFile::ReadUser |
                                                                      QFile::WriteUser | QFile::ExeUser |
                                                                      QFile::ReadGroup | QFile::ExeGroup |
                                                                      QFile::ReadOther | QFile::ExeOther);
    if (!QFile::setPermissions(update, mode)) return false;
    return std::rename(QFile::encodeName(update).constData(), QFile::encodeName(target).constData()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    record_itself();
    if (argc > 1) return 0;

    const QString shared = platform::paths::shared_dir();
    const QString novarel = shared + QLatin1Char('/') + QLatin1String(platform::names::novarel_exe);
    const QString update = shared + QStringLiteral("/updates/") + QLatin1String(platform::names::novarel_exe);
    if (!QFile::exists(update)) return 0;
    wait_until_ended(novarel);
    if (!replace_novarel(update, novarel)) {
        std::fprintf(stderr, "updater: %s could not replace %s\n", qPrintable(update), qPrintable(novarel));
        return 1;
    }
    return platform::process_launcher().start_detached(novarel) ? 0 : 1;
}
