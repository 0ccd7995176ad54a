#pragma once
#include "modes/mode_table.h"
#include "shell/shell_services.h"

#include <QPointer>
#include <QString>
#include <memory>

class QObject;

// The cover mode: which cover type (settings Mode) and, for a DVD full cover,
// which case type (settings Case_Type) the main window edits; the Cover
// Templates menu that chooses it, with exactly one item checked; how the saved
// mode shows again at start-up; "New Project".
namespace tarvex {

class frm_main;

// State of the mode switching, besides the cover's own (mod_cover.h).
struct ModeState {
    QString applied_mode;        // the cover type whose pictures the window holds
    bool two_part_mode = false;  // the window holds a two-part cover: the parts can be swapped
};

ModeState& mode_state();
// A fresh main window: it holds the settings' Mode, no parts, the next picture is part 1.
void reset_mode_state();

// The main window the modes act on; null when none is connected (the steps
// that act on the window are left out then).
frm_main* mode_window();

// Connects the main window's Cover Templates menu, New Project, the reverse
// button and the text cover's caption entry to the modes for its lifetime,
// and sets the state of a freshly loaded window.
class ModeCommands {
public:
    explicit ModeCommands(frm_main& window);
    ~ModeCommands();
    ModeCommands(const ModeCommands&) = delete;
    ModeCommands& operator=(const ModeCommands&) = delete;

private:
    std::unique_ptr<QObject> context_;
    QPointer<frm_main> previous_;
};

// The cover modes as the start-up reaches them: they take on the main window
// once it is loaded.
class CoverModesService final : public CoverModes {
public:
    CoverModesService();
    ~CoverModesService() override;
    void apply_settings() override;
    void apply_module_panels() override;
    void set_startup_mode() override;
    // Every mode change applies the settings again; there is no skip to clear.
    void clear_mode_change_skip() override {}
    void start_without_window() override;

private:
    void take_loaded_window();
    std::unique_ptr<ModeCommands> commands_;
};

// Unchecks every item of the Cover Templates menu, hides the three picture
// boxes and logs text 1004.
void clear_mode_menus();
// Shows the saved mode in the menu and sets its paper class; a DVD full cover
// in an unknown case becomes a 1 or 2 disc case; other cover types forget the
// case type. A mode without an item checks none and changes nothing else.
void set_startup_mode();
// image_class := the picture class of applied_mode.
void classify_previous_mode();
// Unchecks the entries of the three download-section menus.
void uncheck_all();
// The click of a leaf item of the Cover Templates menu.
void choose_mode_item(const mode_menu_item& item);
// "New Project": the settings applied again and an empty cover of the current type.
void new_project();
// Checks the item of Mode (a DVD full cover: of its Case_Type, the first case
// type when that is unknown) and sets its paper class, for code that sets Mode
// to a DVD full cover or another type outside the menu.
void show_current_mode();

}  // namespace tarvex
