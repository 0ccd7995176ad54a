#include "shell/frm_main.h"
#include "shell/frm_main_transfer.h"
#include "shell/frm_main_web.h"

#include "platform/window_twips.h"

#include <QEvent>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>

namespace tarvex {
namespace {

// The layouts' outer window sizes were made for a frame of two 4-pixel borders
// and a title bar and a menu bar of 19 pixels each; the client area is what is
// left of them, whatever frame the window manager draws around it.
constexpr double frame_width_twips = 120;
constexpr double frame_height_twips = 690;

constexpr double status_bar_height_twips = 555;

}  // namespace

frm_main::frm_main(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frm_main"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("frm_main_client"));
    setCentralWidget(client_);
    client_->installEventFilter(this);

    build_menus();
    build_controls();
    load_form_language();
    show_default_mode();
    new frm_main_transfer(*this);  // Inet1: the window's HTTP transfer, a child of the window
    new WebBrowser1(*this);        // the hidden browser's background pages
}

frm_main::~frm_main() { client_->removeEventFilter(this); }

double frm_main::client_width_twips() const { return width_twips_ - frame_width_twips; }
double frm_main::client_height_twips() const { return height_twips_ - frame_height_twips; }

void frm_main::set_window_width_twips(double width) {
    width_twips_ = width;
    apply_window_size();
}

void frm_main::set_window_height_twips(double height) {
    height_twips_ = height;
    apply_window_size();
}

void frm_main::apply_window_size() {
    const int width = platform::twips_to_pixels_x(client_, client_width_twips());
    const int height = platform::twips_to_pixels_y(client_, client_height_twips());
    resize(std::max(1, width), std::max(1, height) + menuBar()->sizeHint().height());
    keep_status_bar_at_bottom();
}

// The status bar is aligned to the bottom edge over the full client width.
void frm_main::keep_status_bar_at_bottom() {
    if (!stbar1) return;
    platform::place_twips(stbar1, {0, client_height_twips() - status_bar_height_twips, client_width_twips(),
                         status_bar_height_twips});
}

void frm_main::redraw_lines() { client_->update(); }

bool frm_main::eventFilter(QObject* watched, QEvent* event) {
    if (watched != client_) return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        paint_lines();
        return true;
    }
    if (event->type() == QEvent::Resize) {
        // Sizes set in twips stay exact; a size the user dragged is taken over.
        if (client_->width() != platform::twips_to_pixels_x(client_, client_width_twips()))
            width_twips_ = platform::pixels_to_twips_x(client_, client_->width()) + frame_width_twips;
        if (client_->height() != platform::twips_to_pixels_y(client_, client_height_twips()))
            height_twips_ = platform::pixels_to_twips_y(client_, client_->height()) + frame_height_twips;
        keep_status_bar_at_bottom();
    }
    return false;
}

void frm_main::paint_lines() {
    QPainter painter(client_);
    painter.setPen(QPen(Qt::black, 1));
    for (const LineElement* line : {&Line1, &Line2, &Line3, &Line4, &Line5, &Line6}) {
        if (!line->Visible) continue;
        painter.drawLine(platform::twips_to_pixels_x(client_, line->X1),
                         platform::twips_to_pixels_y(client_, line->Y1),
                         platform::twips_to_pixels_x(client_, line->X2),
                         platform::twips_to_pixels_y(client_, line->Y2));
    }
}

}  // namespace tarvex
