#include "common/url_opener.h"

#include "common/request_url.h"
#include "platform/diagnostics.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace common {
namespace {

// xdg-open ends with an error code when it finds no browser; the desktop
// services would report only that it started. It may also stay until the
// browser it started ends, so it is watched, not waited for.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open_url(const QUrl& url, const UrlOpenFailed& failed) override {
        const QString handler = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (handler.isEmpty()) return QDesktopServices::openUrl(url);
        auto* process = new QProcess(QCoreApplication::instance());
        // No pipes: a browser that outlives the program must not write into a closed one.
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus how) {
            if ((how != QProcess::NormalExit || code != 0) && failed)
                failed(QStringLiteral("xdg-open found no browser to open it (exit code %1)").arg(code));
            process->deleteLater();
        });
        process->start(handler, {QString::fromLatin1(url.toEncoded())});
        if (process->waitForStarted()) return true;
        delete process;
        return false;
    }
};

}  // namespace

UrlOpener& url_opener() {
    static DesktopUrlOpener desktop;
    UrlOpener* installed = platform::installed_service<UrlOpener>();
    return installed ? *installed : desktop;
}

bool open_web_address(const QString& address, const UrlOpenFailed& failed) {
    const auto fail = [address, failed](const QString& reason) {
        platform::report(platform::Severity::warning, QStringLiteral("%1: %2").arg(reason, address));
        if (failed) failed(reason);
    };
    const QUrl url = request_url(address);
    if (!is_web_address(url)) {
        fail(QStringLiteral("Not opened, not a web address"));
        return false;
    }
    if (url_opener().open_url(url, fail)) return true;
    fail(QStringLiteral("The browser did not open"));
    return false;
}

}  // namespace common
