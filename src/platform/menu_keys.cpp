#include "platform/menu_keys.h"

#include "platform/alt_letters.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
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

void collect(const QList<QAction*>& actions, QStringList& out) {
    QStringList captions;
    for (const QAction* action : actions) {
        if (!action->isVisible() || action->isSeparator()) continue;
        captions << action->text();
        if (const QMenu* menu = action->menu()) collect(menu->actions(), out);
    }
    out << shared_alt_letters(captions);
}

}  // namespace

void menu_shortcuts_first(QWidget* window) { new MenuShortcutsFirst(window); }

QStringList duplicate_mnemonics(const QMenuBar* bar) {
    QStringList out;
    collect(bar->actions(), out);
    return out;
}

}  // namespace platform
