#pragma once
#include "print/unloadable_dialog.h"

// The editor's two modeless dialogs: one loaded instance each, for the editor
// that opened it.
namespace tarvex {

class frm_manage;

// Loads the dialog for `editor` when it is not loaded, shows it and gives it the focus.
template <class Window>
Window& show_editor_dialog(frm_manage& editor) {
    LoadedWindow<Window>& slot = loaded_window<Window>();
    if (!slot.get()) slot.loading(new Window(editor));
    Window& window = *slot.get();
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

}  // namespace tarvex
