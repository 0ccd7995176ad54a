#pragma once
#include "platform/service.h"

#include <QString>
#include <QUrl>

// Opening a web address in the user's own browser. Only http and https
// addresses are handed on; the desktop's handler does the rest. Tests install
// a recording opener with platform::ServiceScope.
namespace common {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands `url` (already checked to be http or https) to the browser.
    virtual bool open_url(const QUrl& url) = 0;
};

// The installed opener, or the desktop's.
UrlOpener& url_opener();
using UrlOpenerScope = platform::ServiceScope<UrlOpener>;

// Opens `address` when it is an http or https address; false (and a log line)
// for anything else or when the browser could not be started.
bool open_web_address(const QString& address);

}  // namespace common
