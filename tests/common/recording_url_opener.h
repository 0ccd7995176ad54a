#pragma once
#include "common/url_opener.h"

#include <QList>
#include <QUrl>

namespace testing_support {

// Records the addresses handed to the browser instead of opening them.
class RecordingUrlOpener final : public common::UrlOpener {
public:
    bool open_url(const QUrl& url, const common::UrlOpenFailed& failed) override {
        opened.append(url);
        if (answer && finds_no_browser && failed) failed(QStringLiteral("no browser found"));
        return answer;
    }
    QList<QUrl> opened;
    bool answer = true;             // whether the address could be handed on
    bool finds_no_browser = false;  // handed on, but the handler then gives up
};

}  // namespace testing_support
