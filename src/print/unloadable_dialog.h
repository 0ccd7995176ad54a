#pragma once
#include <QDialog>
#include <QPointer>
#include <functional>
#include <type_traits>

// A modeless window that is unloaded rather than deleted: hidden, its unload
// reaction run exactly once, and then let go with deleteLater. That makes it
// safe to unload from inside one of its own handlers, and it runs the same way
// whether a button, the close box, Escape or the program ending takes it away.
namespace tarvex {

class UnloadableDialog : public QDialog {
    Q_OBJECT
public:
    // `on_unload` is the window's unload reaction.
    explicit UnloadableDialog(std::function<void()> on_unload, QWidget* parent = nullptr);
    ~UnloadableDialog() override;

    void unload();
    bool is_unloaded() const { return unloaded_; }
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Runs the unload reaction unless it ran already. A window whose reaction
    // reads its own members calls this from its destructor, while they still exist.
    void run_unload_reaction();

private:
    std::function<void()> on_unload_;
    bool unloaded_ = false;
};

// The one loaded instance of a window kind: loaded on demand, and gone as soon
// as it unloads, though the object itself lives until deleteLater runs.
template <class Window>
class LoadedWindow {
    static_assert(std::is_base_of_v<UnloadableDialog, Window>);

public:
    // The loaded window, or null.
    Window* get() const { return window_ && !window_->is_unloaded() ? window_.data() : nullptr; }
    // The loaded window, loaded first when it is not.
    Window& load() {
        if (!get()) window_ = new Window;
        return *window_;
    }
    // Unloads the window when it is loaded.
    void unload() {
        if (Window* window = get()) window->unload();
    }
    // A window whose loading may ask for itself names itself loaded from its constructor.
    void loading(Window* window) { window_ = window; }

private:
    QPointer<Window> window_;
};

template <class Window>
LoadedWindow<Window>& loaded_window() {
    static LoadedWindow<Window> slot;
    return slot;
}

}  // namespace tarvex
