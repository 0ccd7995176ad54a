/*
 * Saves a dialog's top left corner as two whole twip numbers and moves the dialog back there,
 * shifted where needed to stay on a screen.
 */
#include "shell/window_place.h"

#include "common/mod_reg.h"
#include "platform/names.h"
#include "platform/numeric.h"
#include "platform/window_twips.h"
#include "shell/mod_main.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tarvex {
namespace {

double stored_place(const char* name) {
    const QString text = common::reg_text(
        common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QLatin1String(name)));
    const std::optional<double> twips = platform::parse_number(text);
    // Far beyond any screen; keeps the pixel arithmetic within range.
    constexpr double limit = 1e7;
    // Negative places are raised to 0 as well: a Left saved as -300 comes back as 0.
    return twips ? std::clamp(*twips, 0.0, limit) : 0.0;
}

void store_place(const char* name, double twips) {
    // Format 'f' with no decimals keeps large values free of an exponent; 1234.6 is stored as
    // "1235".
    common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QLatin1String(name),
                             QString::number(std::nearbyint(twips), 'f', 0), common::REG_SZ);
}

}  // namespace

void restore_window_place(QWidget& window, const char* top_name, const char* left_name) {
    const QPoint wanted(platform::twips_to_pixels_x(&window, stored_place(left_name)),
                        platform::twips_to_pixels_y(&window, stored_place(top_name)));
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    // The size includes the window's border and title bar, because move() also places the outer
    // frame, as x() and y() report it when saving.
    window.move(keep_on_screen(QRect(wanted, window.frameGeometry().size()), screens));
}

void save_window_place(const QWidget& window, const char* top_name, const char* left_name) {
    store_place(top_name, platform::pixels_to_twips_y(&window, window.y()));
    store_place(left_name, platform::pixels_to_twips_x(&window, window.x()));
}

}  // namespace tarvex
