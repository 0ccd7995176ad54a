/*
 * Checks a window's place on its way from the settings store to the screen and back. Text in the
 * store becomes twips, restore_window_place() moves the window by them, and save_window_place()
 * writes the place again. The tests seed and read the store through two small helpers, each
 * working in a TestPlaces of its own when it touches the store.
 */
#include "foundation/window_place.h"

#include "common/mod_reg.h"
#include "platform/names.h"
#include "platform/window_twips.h"
#include "support/test_env.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

void store(const char* name, const QString& text) {
    common::reg_create_key(common::HKEY_CURRENT_USER, platform::names::program_key);
    common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QLatin1String(name), text,
                             common::REG_SZ);
}

QString stored(const char* name) {
    return common::reg_text(
        common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QLatin1String(name)));
}

}  // namespace

// A frame moves only when too little of it would show, and then just far enough to fit: at x =
// 2000 a 700 wide frame goes to 1920 - 700 = 1220. One too wide to fit starts at 0, and with no
// screens the position is returned unchanged.
TEST(KeepOnScreen, AWindowIsNeverLostOffTheScreens) {
    const QRect wide(0, 0, 1920, 1080);
    const QRect right_of_it(1920, 0, 1280, 1024);
    const struct {
        const char* what;
        QRect frame;
        QList<QRect> screens;
        QPoint expected;
    } cases[] = {
        {"inside", {100, 50, 700, 500}, {wide}, {100, 50}},
        {"20000 twips across stays", {1333, 0, 700, 500}, {wide}, {1333, 0}},
        {"mostly off the right edge, title still reachable", {1800, 10, 700, 500}, {wide}, {1800, 10}},
        {"past the right edge", {2000, 10, 700, 500}, {wide}, {1220, 10}},
        {"below the bottom", {100, 1200, 700, 500}, {wide}, {100, 580}},
        {"above the top", {5000, -40, 640, 480}, {QRect(0, 0, 1024, 768)}, {384, 0}},
        {"on the second screen", {2000, 10, 700, 500}, {wide, right_of_it}, {2000, 10}},
        {"wider than the screen", {5000, 0, 2500, 500}, {wide}, {0, 0}},
        {"no screen known", {5000, 5000, 10, 10}, {}, {5000, 5000}},
    };
    for (const auto& c : cases) EXPECT_EQ(keep_on_screen(c.frame, c.screens), c.expected) << c.what;
}

TEST(WindowPlace, StoredCoordinatesTable) {
    const testing_support::TestPlaces places;
    const struct {
        const char* text;  // nullptr: missing
        double twips;
    } cases[] = {
        {nullptr, 0}, {"", 0},          {"1500", 1500},         {"1,5E3", 1500},      {" 750 ", 750},
        {"-300", 0},  {"abc", 0},       {"12px", 0},            {"nan", 0},           {"1e400", 0},
        {"99999999999", 2147483647.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "<missing>");
        // The key goes before each row, so the missing case can't find the previous row's value.
        common::reg_delete_tree(common::HKEY_CURRENT_USER, platform::names::program_key);
        if (c.text) store("w_top", QLatin1String(c.text));
        EXPECT_EQ(stored_window_coordinate("w_top"), c.twips);
    }
}

TEST(WindowPlace, ExactTwipsSurviveWhileTheWindowStaysPut) {
    const testing_support::TestPlaces places;
    // At 15 twips to the pixel this is 100.47 pixels, so a trip through whole pixels would lose
    // it.
    store("w_top", "1507");  // not a whole number of pixels
    store("w_left", "-20");
    QWidget window;
    const WindowPlace restored = restore_window_place(window, "w_top", "w_left");
    EXPECT_EQ(window.pos(), restored.pixels);
    EXPECT_EQ(restored.top, 1507);
    EXPECT_EQ(restored.left, 0);

    // The window still stands at restored.pixels, so the exact twips are written, with the
    // negative left already raised to 0.
    save_window_place(window, "w_top", "w_left", &restored);
    EXPECT_EQ(stored("w_top"), "1507");
    EXPECT_EQ(stored("w_left"), "0");

    save_window_place(window, "w_top", "w_left");
    EXPECT_EQ(stored("w_top"), QString::number(platform::pixels_to_twips_y(&window, window.y())));

    // Ten pixels off the restored place, the remembered left no longer holds and the pixel
    // position is converted instead.
    window.move(restored.pixels + QPoint(10, 0));
    save_window_place(window, "w_top", "w_left", &restored);
    EXPECT_EQ(stored("w_left"), QString::number(platform::pixels_to_twips_x(&window, window.x())));
    EXPECT_NE(stored("w_left"), "0");
}
