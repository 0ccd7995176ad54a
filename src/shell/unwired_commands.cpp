#include "shell/unwired_commands.h"
#include "foundation/mod_log.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QWidget>

namespace tarvex {
namespace {

// QObject keeps receivers() for its subclasses; a pointer to it taken
// through one may be called on any object.
struct SignalProbe : QObject {
    static int receivers_of(const QObject* object, const char* signal) {
        constexpr auto probe = &SignalProbe::receivers;
        return (object->*probe)(signal);
    }
};

// Every menu that shows an item listens to it itself; anything beyond that
// carries the command out.
bool wired(const QAction* action) {
    qsizetype menus = 0;
    for (const QObject* shown_in : action->associatedObjects())
        if (qobject_cast<const QMenu*>(shown_in)) ++menus;
    return SignalProbe::receivers_of(action, SIGNAL(triggered(bool))) > menus ||
           SignalProbe::receivers_of(action, SIGNAL(toggled(bool))) > 0;
}

bool wired(const QAbstractButton* button) {
    return SignalProbe::receivers_of(button, SIGNAL(clicked(bool))) > 0 ||
           SignalProbe::receivers_of(button, SIGNAL(pressed())) > 0 ||
           SignalProbe::receivers_of(button, SIGNAL(toggled(bool))) > 0;
}

}  // namespace

int disable_unwired_commands(QWidget& window) {
    int disabled = 0;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->menu() || action->isSeparator() || wired(action)) continue;
        action->setEnabled(false);
        ++disabled;
        add_log(QStringLiteral("Not available in this version: ") + action->objectName(), 3);
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (wired(button)) continue;
        button->setEnabled(false);
        ++disabled;
        add_log(QStringLiteral("Not available in this version: ") + button->objectName(), 3);
    }
    return disabled;
}

}  // namespace tarvex
