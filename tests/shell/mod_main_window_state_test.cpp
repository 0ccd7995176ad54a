/*
 * Each test writes registry values as text, runs a whole program start through `Main` and then
 * looks at the main form, the settings or what a forced unload wrote back. Places are held in
 * twips and windows sit at pixels, so expected positions go through the same platform conversions
 * as the form. The order within a test matters: values must be in the registry before `start()`,
 * and saved ones can be read only after `force_unload()`. Tables of cases call `restart()` and
 * clear the program key for each row.
 */
#include "platform/twips.h"
#include "platform/window_twips.h"
#include "shell/frm_main.h"
#include "startup_world.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

using namespace startup_testing;

namespace {

class WindowState : public StartupWorld {
protected:
    tarvex::frm_main& start() {
        tarvex::Main({});
        EXPECT_TRUE(tarvex::main_form_loaded());
        return *tarvex::loaded_main_form();
    }
    static int px_x(tarvex::frm_main& w, double twips) { return platform::twips_to_pixels_x(&w, twips); }
    static int px_y(tarvex::frm_main& w, double twips) { return platform::twips_to_pixels_y(&w, twips); }
};

TEST_F(WindowState, StoredPlacesTable) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* top;   // nullptr: missing
        const char* left;
        // The place before `keep_on_screen`. In the last row the comma counts as the decimal point
        // and the exponent is read too: 1,5E3 is 1.5 x 1000 = 1500.
        double top_twips;  // where the window goes
        double left_twips;
    } cases[] = {
        {"-500", "1500", 0, 1500},
        {"900", "-1", 900, 0},
        {nullptr, nullptr, 0, 0},
        {"abc", "1e400", 0, 0},  // not a number, or none that fits: 0
        {"0", "99999999999", 0, 2147483647.0},  // kept within 32 bits, then on the screen
        {"1,5E3", "750", 1500, 750},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.top ? c.top : "<missing>") + " / " + (c.left ? c.left : "<missing>"));
        restart();
        lay_out_installation();
        // Without this the row with both values missing would still find 900 and -1 from the row
        // before it.
        common::reg_delete_tree(hkcu, program_key);
        set_reg(hkcu, program_key, "existing_user", "1");
        set_reg(hkcu, program_key, "user_language", "English");
        if (c.top) set_reg(hkcu, program_key, "frm_main_top", c.top);
        if (c.left) set_reg(hkcu, program_key, "frm_main_left", c.left);
        tarvex::frm_main& w = start();
        // The frame size comes from the live window, so the expectation holds for whatever size
        // the form takes on this desktop.
        const QPoint expected = tarvex::keep_on_screen(
            QRect(QPoint(px_x(w, c.left_twips), px_y(w, c.top_twips)), w.frameGeometry().size()), {screen});
        EXPECT_EQ(w.pos(), expected);
    }
}

TEST_F(WindowState, AWindowPutOffTheScreenComesBack) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    set_reg(hkcu, program_key, "frm_main_left", QString::number(platform::twips::from_pixels(screen.right() + 500)));
    set_reg(hkcu, program_key, "frm_main_top", QString::number(platform::twips::from_pixels(screen.bottom() + 500)));
    tarvex::frm_main& w = start();
    EXPECT_TRUE(screen.contains(w.frameGeometry().topLeft())) << w.pos().x() << "," << w.pos().y();
}

TEST_F(WindowState, PlaceSurvivesTheRoundTripExactly) {
    // At 15 twips to the pixel, 1507 is 100.47 pixels; a place worked out again from the window
    // would come back as 1500. The negative left is not kept but saved as 0.
    set_reg(hkcu, program_key, "frm_main_top", "1507");  // not a whole number of pixels
    set_reg(hkcu, program_key, "frm_main_left", "-500");
    start();
    tarvex::force_unload();
    EXPECT_EQ(reg(hkcu, program_key, "frm_main_top"), "1507");
    EXPECT_EQ(reg(hkcu, program_key, "frm_main_left"), "0");
}

TEST_F(WindowState, AMovedWindowIsSavedWhereItIs) {
    tarvex::frm_main& w = start();
    w.move(px_x(w, 3000), px_y(w, 1500));
    tarvex::force_unload();
    // Compared with where the window really is, not with 3000, because whole pixels or the desktop
    // may have shifted it.
    EXPECT_EQ(reg(hkcu, program_key, "frm_main_left"), QString::number(platform::pixels_to_twips_x(&w, w.pos().x())));
    EXPECT_EQ(reg(hkcu, program_key, "frm_main_top"), QString::number(platform::pixels_to_twips_y(&w, w.pos().y())));
}

TEST_F(WindowState, OpenDialogIndexAndLineChecksComeBack) {
    const struct {
        const char* extension;  // nullptr: missing
        int index;
        bool cut;
        bool fold;
    } cases[] = {{"5", 5, true, false}, {nullptr, 0, false, true}, {"x", 0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension ? c.extension : "<missing>");
        restart();
        common::reg_delete_tree(hkcu, program_key);
        lay_out_installation();
        if (c.extension) set_reg(hkcu, program_key, "extension", c.extension);
        // The settings as saved by a run before.
        tarvex::reset_program_settings();
        tarvex::load_filtercovers();
        tarvex::load_settings();
        tarvex::program_settings().CutLines = c.cut;
        tarvex::program_settings().FoldLines = c.fold;
        tarvex::save_settings();
        tarvex::frm_main& w = start();
        EXPECT_EQ(tarvex::main_state().cmdlg_main_filter_index, c.index);
        EXPECT_EQ(w.mnu_cutlines->isChecked(), c.cut);
        EXPECT_EQ(w.mnu_foldlines->isChecked(), c.fold);
    }
}

}  // namespace
