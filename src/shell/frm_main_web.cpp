/*
 * Makes the browser object a child of the main window and registers it for the lookup, which
 * reports a missing one and returns null.
 */
#include "shell/frm_main_web.h"

#include "shell/frm_main.h"

namespace tarvex {

WebBrowser1::WebBrowser1(frm_main& window) : QObject(&window), scope_(*this) {
    setObjectName(QStringLiteral("WebBrowser1"));
}

WebBrowser1* main_web_browser() {
    WebBrowser1* installed = platform::installed_service<WebBrowser1>();
    if (!installed) platform::report_missing_service("main window browser", "main_web_browser");
    return installed;
}

}  // namespace tarvex
