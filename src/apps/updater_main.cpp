// The updater in the vendor's shared folder. "updater setupreg" records itself
// in the registry. Without an argument it finishes Novarel's own update: a new
// executable that Novarel left in its updates folder replaces the running one,
// and Novarel starts again. With nothing left there it does nothing.
#include "common/mod_reg.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/process_launcher.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {

constexpr int replace_attempts = 50;  // Novarel ends at once; give it a few seconds to go

void record_itself() {
    const QString key = QLatin1String(platform::names::shared_key) + QStringLiteral("\\Updater");
    common::reg_save_setting(common::HKEY_LOCAL_MACHINE, key, QStringLiteral("installed"), QStringLiteral("1"),
                             common::REG_SZ);
    common::reg_save_setting(common::HKEY_LOCAL_MACHINE, key, QStringLiteral("version"),
                             QString::fromLatin1(platform::updater_version), common::REG_SZ);
}

// Renames the new executable over the old one (the same folder tree, so the
// old one is never half replaced); retries while the old one is still busy.
bool replace_novarel(const QString& update, const QString& target) {
    for (int attempt = 0; attempt < replace_attempts; ++attempt) {
        if (std::rename(QFile::encodeName(update).constData(), QFile::encodeName(target).constData()) == 0) {
            QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner | QFile::ExeUser);
            return true;
        }
        QThread::msleep(100);
    }
    return false;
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
    if (!replace_novarel(update, novarel)) {
        std::fprintf(stderr, "updater: %s could not replace %s\n", qPrintable(update), qPrintable(novarel));
        return 1;
    }
    return platform::process_launcher().start_detached(novarel) ? 0 : 1;
}
