#include "common/url_opener.h"

#include "common/request_url.h"
#include "platform/diagnostics.h"

#include <QDesktopServices>

namespace common {
namespace {

class DesktopUrlOpener final : public UrlOpener {
public:
    bool open_url(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

}  // namespace

UrlOpener& url_opener() {
    static DesktopUrlOpener desktop;
    UrlOpener* installed = platform::installed_service<UrlOpener>();
    return installed ? *installed : desktop;
}

bool open_web_address(const QString& address) {
    const QUrl url = request_url(address);
    if (!is_web_address(url)) {
        platform::report(platform::Severity::warning,
                         QStringLiteral("Not opened, not a web address: %1").arg(address));
        return false;
    }
    if (url_opener().open_url(url)) return true;
    platform::report(platform::Severity::warning, QStringLiteral("The browser did not open %1").arg(address));
    return false;
}

}  // namespace common
