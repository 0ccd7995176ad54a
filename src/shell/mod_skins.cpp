#include "shell/mod_skins.h"

#include "foundation/mod_log.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace tarvex {

namespace {
const QLatin1String skin_magic("Tarvex skin 1");
}

bool parse_skin(const QByteArray& text, QString& style_sheet, QString& why) {
    style_sheet.clear();
    const QString all = QString::fromUtf8(text);
    const qsizetype first_end = all.indexOf(u'\n');
    if (all.left(first_end < 0 ? all.size() : first_end).trimmed() != skin_magic) {
        why = QStringLiteral("not a skin file");
        return false;
    }
    // Header lines run to the first blank line; the style sheet follows.
    qsizetype pos = first_end < 0 ? all.size() : first_end + 1;
    while (pos < all.size()) {
        qsizetype end = all.indexOf(u'\n', pos);
        if (end < 0) end = all.size();
        const bool blank = all.mid(pos, end - pos).trimmed().isEmpty();
        pos = end + 1;
        if (blank) break;
    }
    const QString sheet = all.mid(pos).trimmed();
    if (sheet.isEmpty()) {
        why = QStringLiteral("no style sheet");
        return false;
    }
    // Qt ignores a whole sheet it cannot parse; unbalanced braces are the
    // damage a truncated or hand-edited file shows.
    int depth = 0;
    for (QChar c : sheet) {
        if (c == u'{') ++depth;
        else if (c == u'}' && --depth < 0) break;
    }
    if (depth != 0 || !sheet.contains(u'{')) {
        why = QStringLiteral("the style sheet is damaged");
        return false;
    }
    style_sheet = sheet;
    return true;
}

QString skin_file(const QString& current_skin) {
    QString name = current_skin;
    name.replace(u'\\', u'/');  // a Windows path in old settings
    name = QFileInfo(name).fileName();
    if (name.isEmpty() || name == QLatin1String("..")) return {};
    return platform::paths::program_dir() + QStringLiteral("/skins/") + name;
}

bool SkinService::load(const QString& current_skin) {
    style_sheet_.clear();
    const QString path = skin_file(current_skin);
    QString why;
    QFile file(path);
    if (path.isEmpty()) why = QStringLiteral("no skin file named");
    else if (!file.open(QIODevice::ReadOnly)) why = file.errorString();
    else if (parse_skin(file.readAll(), style_sheet_, why)) return true;
    add_log(QStringLiteral("Skin \"%1\" not used (%2); the standard look stays").arg(current_skin, why), 1);
    return false;
}

void SkinService::apply(QWidget* window) const {
    if (window) window->setStyleSheet(style_sheet_);
}

SkinService& skin_service() {
    static SkinService service;
    return service;
}

}  // namespace tarvex
