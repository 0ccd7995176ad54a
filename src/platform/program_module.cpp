#include "platform/program_module.h"

#include <QCoreApplication>

namespace platform {

QStringList program_module_files(const char* file) {
    QStringList files;
    if (QCoreApplication::instance())
        files << QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(file);
    files << QStringLiteral(TARVEX_MODULE_DIR "/") + QLatin1String(file);
    return files;
}

void report_module_of_another_version(const QString& what) {
    report(Severity::error, QStringLiteral("%1 belongs to another version of the program.").arg(what));
}

}  // namespace platform
