#include "shell/web_page.h"

#include "common/url_opener.h"
#include "foundation/mod_languages.h"
#include "platform/dialogs.h"

namespace tarvex {

bool open_web_page(const QString& address) {
    return common::open_web_address(address, [address](const QString&) {
        platform::dialogs().message_box(get_text(4014) + QStringLiteral("\n\n") + address, platform::Buttons::ok);
    });
}

}  // namespace tarvex
