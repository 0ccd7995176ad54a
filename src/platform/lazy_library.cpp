/*
 * Opens a shared library with dlopen on first use and looks up symbols in it; symbol calls open
 * itself, so callers need no separate step.
 */
#include "platform/lazy_library.h"

#include "platform/diagnostics.h"

#include <QFile>

#include <dlfcn.h>

namespace platform {

LazyLibrary::LazyLibrary(QString what, QStringList files) : what_(std::move(what)), files_(std::move(files)) {}

LazyLibrary::~LazyLibrary() = default;  // left open: its code may still be on some thread's stack

bool LazyLibrary::open() {
    std::call_once(once_, [this] {
        QStringList errors;
        for (const QString& file : files_) {
            // RTLD_NOW makes unresolved symbols fail here, while another file can still be tried.
            handle_ = ::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
            if (handle_) return;
            errors << QString::fromLocal8Bit(::dlerror());
        }
        // Reached only when no file opened; later calls return false without another attempt.
        report(Severity::error, QStringLiteral("%1 is not available: %2").arg(what_, errors.join(QStringLiteral("; "))));
    });
    return handle_ != nullptr;
}

void* LazyLibrary::symbol(const char* name) {
    if (!open()) return nullptr;
    void* address = ::dlsym(handle_, name);
    if (!address)
        report(Severity::error, QStringLiteral("%1 lacks %2").arg(what_, QLatin1String(name)));
    return address;
}

}  // namespace platform
