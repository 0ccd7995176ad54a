#include "foundation/window_place.h"

#include "common/mod_reg.h"
#include "platform/names.h"
#include "platform/numeric.h"
#include "platform/window_twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvex {
namespace {

// A window counts as reachable while this much of its top edge, where the
// title bar is, shows on a screen.
constexpr int reachable_width = 100;
constexpr int reachable_height = 20;

void store_coordinate(const char* name, double twips) {
    common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QLatin1String(name),
                             QString::number(std::nearbyint(twips), 'f', 0), common::REG_SZ);
}

// The primary screen first: a window that is out of reach goes there.
QList<QRect> available_screens() {
    QList<QRect> screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) screens.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary) screens.append(screen->availableGeometry());
    return screens;
}

// Qt places a window that is not yet created by its frame, but a resize
// between its creation and its showing (a layout of fixed size does one)
// turns that into the client area's place: under a window manager the title
// bar then lands above the stored place. The native window is told to place
// its frame just before it is shown, when its size is final; once.
class FramePlaceAtShow : public QObject {
public:
    explicit FramePlaceAtShow(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        QWindow* handle = window_.windowHandle();
        if (watched == &window_ && handle) {
            // The native window shows next; its own show event comes first.
            window_.removeEventFilter(this);
            handle->installEventFilter(this);
        } else if (watched == handle) {
            // Until the window manager frames it, pos() is the place asked for.
            handle->setFramePosition(window_.pos());
            handle->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

double stored_window_coordinate(const char* name) {
    const QString text = common::reg_text(
        common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QLatin1String(name)));
    const std::optional<double> twips = platform::parse_number(text);
    // Any number form, read the same in every locale; the bound keeps the
    // pixel arithmetic within range.
    constexpr double high = std::numeric_limits<qint32>::max();
    return twips ? std::clamp(*twips, 0.0, high) : 0.0;
}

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

WindowPlace restore_window_place(QWidget& window, const char* top_name, const char* left_name) {
    const double top = stored_window_coordinate(top_name);
    const double left = stored_window_coordinate(left_name);
    const QPoint wanted(platform::twips_to_pixels_x(&window, left), platform::twips_to_pixels_y(&window, top));
    const QPoint place = keep_on_screen(QRect(wanted, window.frameGeometry().size()), available_screens());
    window.move(place);
    if (!window.isVisible()) new FramePlaceAtShow(window);
    if (place == wanted) return {place, top, left};
    return {place, platform::pixels_to_twips_y(&window, place.y()), platform::pixels_to_twips_x(&window, place.x())};
}

void save_window_place(const QWidget& window, const char* top_name, const char* left_name,
                       const WindowPlace* restored) {
    const QPoint place = window.pos();
    const bool unmoved = restored && restored->pixels == place;
    common::reg_create_key(common::HKEY_CURRENT_USER, platform::names::program_key);
    store_coordinate(top_name, unmoved ? restored->top : platform::pixels_to_twips_y(&window, place.y()));
    store_coordinate(left_name, unmoved ? restored->left : platform::pixels_to_twips_x(&window, place.x()));
}

}  // namespace tarvex
