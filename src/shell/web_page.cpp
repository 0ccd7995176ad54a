#include "shell/web_page.h"

#include "common/url_opener.h"
#include "foundation/mod_languages.h"
#include "platform/dialogs.h"

namespace tarvex {

bool open_web_page(const QString& address) {
    return common::open_web_address(address, [address](const QString&) {
        platform::MessageRequest request;
        request.text = get_text(4014);
        request.copyable = address;  // to copy into a browser by hand
        platform::dialogs().message_box(request);
    });
}

}  // namespace tarvex
