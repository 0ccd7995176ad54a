#pragma once
#include "platform/service.h"

#include <QString>
#include <QUrl>
#include <functional>

// Opening a web address in the user's own browser. Only http and https
// addresses are handed on; the desktop's handler does the rest. Tests install
// a recording opener with platform::ServiceScope.
namespace common {

// Called with the reason when a page did not open.
using UrlOpenFailed = std::function<void(const QString& reason)>;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands `url` (already checked to be http or https) to the browser; false
    // when it could not be handed on at all. A handler that gives up later
    // (no browser found) calls `failed` from the event loop.
    virtual bool open_url(const QUrl& url, const UrlOpenFailed& failed) = 0;
};

// The installed opener, or the desktop's.
UrlOpener& url_opener();
using UrlOpenerScope = platform::ServiceScope<UrlOpener>;

// Opens `address` when it is an http or https address; false (and a log line)
// for anything else or when the browser could not be started. Every failure,
// at once or later, is logged and handed to `failed` when one is given.
bool open_web_address(const QString& address, const UrlOpenFailed& failed = {});

}  // namespace common
