#include "platform/menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

// Sees the key presses of every control of one window. A control receives a
// menu's shortcut as a key press only when it claimed the key for itself; the
// menu command runs instead.
class MenuShortcutsFirst final : public QObject {
public:
    explicit MenuShortcutsFirst(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("menu_shortcuts_first"));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != window_ || widget == window_.data()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        QAction* action = menu_action(QKeySequence(key->keyCombination()));
        if (!action) return false;
        action->trigger();
        return true;
    }

private:
    QAction* menu_action(const QKeySequence& keys) const {
        for (QAction* action : window_->findChildren<QAction*>())
            if (action->isEnabled() && action->isVisible() && action->shortcuts().contains(keys))
                return action;
        return nullptr;
    }

    QPointer<QWidget> window_;
};

}  // namespace

void menu_shortcuts_first(QWidget* window) { new MenuShortcutsFirst(window); }

}  // namespace platform
