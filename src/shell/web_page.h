#pragma once
#include <QString>

namespace tarvex {

// Opens `address` in the user's browser. When no browser opens, now or once
// the desktop's handler has given up, the user is told so with the address
// to open by hand; the log says why. True when the address was handed on.
bool open_web_page(const QString& address);

}  // namespace tarvex
