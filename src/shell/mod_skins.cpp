#include "shell/mod_skins.h"

#include "foundation/mod_log.h"
#include "platform/paths.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <utility>

namespace tarvex {

namespace {
const QLatin1String skin_magic("Tarvex skin 1");

// Skins a window of the program when it is first polished (before its
// controls are, so they are styled once, with the skin) and whenever it is
// shown (the skin may have changed while it was hidden).
class SkinOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Polish || type == QEvent::Show) && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && takes_skin(widget)) skin_service().apply(widget);
        }
        return false;
    }
};
}  // namespace

bool takes_skin(const QWidget* window) {
    static const QStringList names = {
        QStringLiteral("frm_main"),    QStringLiteral("frm_logs"),        QStringLiteral("frm_print"),
        QStringLiteral("frm_preview"), QStringLiteral("frm_list"),        QStringLiteral("frm_nag"),
        QStringLiteral("frm_About"),   QStringLiteral("frm_contents"),    QStringLiteral("frm_imgtool"),
        QStringLiteral("frm_manage"),  QStringLiteral("frm_options"),     QStringLiteral("frm_integration"),
        QStringLiteral("frm_search"),  QStringLiteral("frm_stats"),
    };
    return window && names.contains(window->objectName());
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
    const QString path = skin_file(current_skin);
    const QFileInfo info(path);
    const QString version = QStringLiteral("%1|%2|%3").arg(path).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    if (!style_sheet_.isEmpty() && version == loaded_) return true;
    style_sheet_.clear();
    loaded_ = version;
    QString why;
    QFile file(path);
    if (path.isEmpty()) why = QStringLiteral("no skin file named");
    else if (!file.open(QIODevice::ReadOnly)) why = file.errorString();
    else parse_skin(file.readAll(), style_sheet_, why);
    const bool loaded = !style_sheet_.isEmpty();
    if (!loaded)
        add_log(QStringLiteral("Skin \"%1\" not used (%2); the standard look stays").arg(current_skin, why), 1);
    const QList<QPointer<QWidget>> windows = std::exchange(skinned_, {});
    for (const QPointer<QWidget>& window : windows) apply(window);
    return loaded;
}

void SkinService::apply(QWidget* window) {
    if (!window) return;
    if (!skinned_.contains(window)) skinned_.append(window);
    // Setting the same sheet again would restyle every control for nothing.
    if (window->styleSheet() != style_sheet_) window->setStyleSheet(style_sheet_);
}

void SkinService::skin_windows_as_shown() {
    static SkinOnShow* filter = nullptr;
    if (filter || !qApp) return;
    filter = new SkinOnShow(qApp);
    qApp->installEventFilter(filter);
}

SkinService& skin_service() {
    static SkinService service;
    return service;
}

}  // namespace tarvex
