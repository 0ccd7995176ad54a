#pragma once
#include "common/page_fetcher.h"
#include "platform/service.h"

#include <QObject>

// The main window's hidden browser. Each background request has a page
// fetcher of its own, so the statistics report, the update list and a
// covers-needed request never replace each other's page, and each timer
// reads the page it asked for.
namespace tarvex {

class frm_main;

class WebBrowser1 : public QObject {
    Q_OBJECT
public:
    explicit WebBrowser1(frm_main& window);

    common::PageFetcher statistics;
    common::PageFetcher update_list;
    common::PageFetcher covers_needed;

private:
    platform::ServiceScope<WebBrowser1> scope_;
};

// The loaded main window's browser; reported and null when there is none.
WebBrowser1* main_web_browser();

}  // namespace tarvex
