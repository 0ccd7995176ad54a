#include "shell/mod_main.h"

#include "common/mod_reg.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/names.h"
#include "platform/numeric.h"
#include "platform/window_twips.h"
#include "shell/frm_main.h"
#include "shell/shell_services.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvex {
namespace {

// A window counts as reachable while this much of its top edge, where the
// title bar is, shows on a screen.
constexpr int reachable_width = 100;
constexpr int reachable_height = 20;

QString user_value(const char* name) {
    return common::reg_text(
        common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QLatin1String(name)));
}

// A stored place in twips: any number form, read the same in every locale;
// anything else is 0, and the value stays within 32 bits.
double stored_twips(const char* name) {
    const std::optional<double> value = platform::parse_number(user_value(name));
    if (!value) return 0;
    constexpr double low = std::numeric_limits<qint32>::min();
    constexpr double high = std::numeric_limits<qint32>::max();
    return std::clamp(*value, low, high);
}

QString twips_text(double twips) { return QString::number(std::nearbyint(twips), 'f', 0); }

QList<QRect> available_screens() {
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) screens.append(screen->availableGeometry());
    return screens;
}

}  // namespace

QPoint keep_on_screen(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty()) return frame.topLeft();
    const QRect band(frame.left(), frame.top(), frame.width(), std::min(frame.height(), reachable_height));
    const int need_width = std::min(frame.width(), reachable_width);
    for (const QRect& screen : screens) {
        const QRect shown = band & screen;
        if (shown.width() >= need_width && shown.height() >= band.height()) return frame.topLeft();
    }
    const QRect& home = screens.first();
    const int left = std::max(home.left(), std::min(frame.left(), home.right() + 1 - frame.width()));
    const int top = std::max(home.top(), std::min(frame.top(), home.bottom() + 1 - frame.height()));
    return {left, top};
}

void restore_window_state(frm_main& window) {
    double top = stored_twips("frm_main_top");
    double left = stored_twips("frm_main_left");
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    const QPoint wanted(platform::twips_to_pixels_x(&window, left), platform::twips_to_pixels_y(&window, top));
    const QRect frame(wanted, window.frameGeometry().size());
    const QPoint place = keep_on_screen(frame, available_screens());
    window.move(place);
    // Twips survive a round trip while the window stays where it was put.
    RestoredPlace& restored = main_state().restored_place;
    restored = {place, place == wanted ? top : platform::pixels_to_twips_y(&window, place.y()),
                place == wanted ? left : platform::pixels_to_twips_x(&window, place.x())};

    bool ok = false;
    const int index = common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key,
                                              QStringLiteral("extension"))
                          .to_number(&ok);
    main_state().cmdlg_main_filter_index = ok ? index : 0;

    window.mnu_cutlines->setChecked(program_settings().CutLines);
    window.mnu_foldlines->setChecked(program_settings().FoldLines);
    cover_modes().set_startup_mode();
}

void save_window_state(frm_main& window) {
    save_log_file();
    common::reg_save_setting(common::HKEY_LOCAL_MACHINE, platform::names::program_key, QStringLiteral("version"),
                             running_version(), common::REG_SZ);
    const QPoint place = window.pos();
    const RestoredPlace& restored = main_state().restored_place;
    const bool unmoved = restored.pixels && *restored.pixels == place;
    const double top = unmoved ? restored.top : platform::pixels_to_twips_y(&window, place.y());
    const double left = unmoved ? restored.left : platform::pixels_to_twips_x(&window, place.x());
    const auto hkcu = common::HKEY_CURRENT_USER;
    common::reg_save_setting(hkcu, platform::names::program_key, QStringLiteral("frm_main_top"), twips_text(top),
                             common::REG_SZ);
    common::reg_save_setting(hkcu, platform::names::program_key, QStringLiteral("frm_main_left"), twips_text(left),
                             common::REG_SZ);
}

}  // namespace tarvex
