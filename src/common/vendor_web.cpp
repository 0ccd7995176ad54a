#include "common/vendor_web.h"

#include "platform/diagnostics.h"

#include <QUrl>

namespace common {
namespace {

constexpr const char* builtin_web_host = "covers.orlenda.example";

// Only a host with an optional port: nothing that would change the path,
// the scheme or the credentials of the requests built on it.
bool is_plain_host(const QString& value) {
    const QUrl url(QStringLiteral("http://") + value, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.path().isEmpty() && url.userInfo().isEmpty() &&
           !url.hasQuery() && !url.hasFragment() && !value.contains(u'@') && !value.contains(u'/');
}

}  // namespace

QString vendor_web_base() {
    const QString value = qEnvironmentVariable("ORLENDA_WEB_HOST").trimmed();
    if (!value.isEmpty() && is_plain_host(value)) return QStringLiteral("http://") + value;
    if (!value.isEmpty())
        platform::report(platform::Severity::warning,
                         QStringLiteral("Ignoring ORLENDA_WEB_HOST=\"%1\": not a host or host:port").arg(value));
    return QStringLiteral("http://") + QLatin1String(builtin_web_host);
}

}  // namespace common
