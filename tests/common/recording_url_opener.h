#pragma once
#include "common/url_opener.h"

#include <QList>
#include <QUrl>

namespace testing_support {

// Records the addresses handed to the browser instead of opening them.
class RecordingUrlOpener final : public common::UrlOpener {
public:
    bool open_url(const QUrl& url) override {
        opened.append(url);
        return answer;
    }
    QList<QUrl> opened;
    bool answer = true;  // what the browser reports
};

}  // namespace testing_support
