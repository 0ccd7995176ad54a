#include "platform/service.h"
#include "platform/diagnostics.h"

#include <QSet>

namespace platform {
namespace {

MissingServiceHook& hook() {
    static MissingServiceHook h;
    return h;
}

}  // namespace

void set_missing_service_hook(MissingServiceHook h) { hook() = std::move(h); }

void report_missing_service(const char* service, const char* call) {
    const QString message = QStringLiteral("No %1 is installed: %2 was not carried out")
                                .arg(QLatin1String(service), QLatin1String(call));
    static QSet<QString> reported;
    if (!reported.contains(message)) {
        reported.insert(message);
        report(Severity::error, message);
    }
    if (hook()) hook()(message);
}

}  // namespace platform
