#pragma once
#include <QString>

namespace tarvex {

// A name from a file shown as a button's caption as it is: "&" must not
// become a shortcut.
inline QString plain_caption(QString name) { return name.replace(u'&', QStringLiteral("&&")); }

}  // namespace tarvex
