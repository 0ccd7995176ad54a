/*
 * Brings the dialog named by the main window's state to the front when the mouse moves over the
 * window's client area. An event filter watches that area and calls focus_active_dialog, which
 * translates the name to a window through a fixed table and activates it if it is already loaded.
 */
#include "modes/focus_active_dialog.h"
#include "shell/log_dock.h"
#include "shell/frm_main.h"
#include "shell/print_commands.h"

#include <QEvent>

namespace tarvex {
namespace {

struct DialogName {
    const char* name;
    const char* window;
};

const DialogName dialogs[] = {
    {"About", "frm_About"},         {"Contents", "frm_contents"}, {"History", "frm_list"},
    {"Integration", "frm_integration"}, {"Nag", "frm_nag"},       {"Options", "frm_options"},
    {"Print", "frm_print"},         {"Search", "frm_search"},     {"Stats", "frm_stats"},
};

class MouseMoveHook final : public QObject {
public:
    explicit MouseMoveHook(frm_main& window) : QObject(&window) {
        // The main window's own surface: the client area between the controls.
        window.client()->setMouseTracking(true);
        // Without the tracking set above, Qt would report moves just while a button is held down.
        window.client()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) focus_active_dialog();
        // False passes the event on, so the client area still handles its mouse moves.
        return false;
    }
};

}  // namespace

const char* active_dialog_window(const QString& active_dialog) {
    for (const DialogName& d : dialogs)
        if (active_dialog == QLatin1String(d.name)) return d.window;
    return nullptr;
}

void focus_active_dialog() {
    const char* name = active_dialog_window(main_window_state().active_dialog);
    if (!name) return;
    QWidget* dialog = loaded_window(name);
    if (!dialog || !dialog->isVisible() || dialog->isActiveWindow()) return;
    dialog->raise();
    dialog->activateWindow();
}

// The hook is a child of the window, which deletes it.
void focus_dialog_on_mouse_moves(frm_main& window) { new MouseMoveHook(window); }

}  // namespace tarvex
