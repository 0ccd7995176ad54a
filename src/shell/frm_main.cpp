#include "shell/frm_main.h"
#include "shell/frm_main_transfer.h"
#include "shell/frm_main_web.h"

#include "foundation/mod_languages.h"
#include "platform/menu_keys.h"
#include "platform/window_twips.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>

namespace tarvex {
namespace {

// The client area as shown. Before the window is shown its central widget has
// no size of its own yet, so the layout's is taken.
LayoutView shown_view(const MainWindowLayout& layout, const QWidget* client) {
    if (!client->isVisible()) return fit_layout(layout, layout.client_width(), layout.client_height());
    return fit_layout(layout, platform::pixels_to_twips_x(client, client->width()),
                      platform::pixels_to_twips_y(client, client->height()));
}

}  // namespace

frm_main::frm_main(QWidget* parent, const QString& style_sheet) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frm_main"));
    if (!style_sheet.isEmpty()) setStyleSheet(style_sheet);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("frm_main_client"));
    setCentralWidget(client_);
    client_->installEventFilter(this);

    build_menus();
    platform::menu_shortcuts_first(this);  // Ctrl+U also in the search box
    build_controls();
    load_form_language();
    connect(&language_events(), &LanguageEvents::language_changed, this, &frm_main::load_form_language);
    show_default_mode();
    new frm_main_transfer(*this);  // Inet1: the window's HTTP transfer, a child of the window
    new WebBrowser1(*this);        // the hidden browser's background pages
}

frm_main::~frm_main() { client_->removeEventFilter(this); }

void frm_main::set_window_width_twips(double width) {
    layout.set_window_width(width);
    apply_window_size();
}

void frm_main::set_window_height_twips(double height) {
    layout.set_window_height(height);
    apply_window_size();
}

// The window takes the layout's size; its controls follow at once.
void frm_main::apply_window_size() {
    const int width = platform::twips_to_pixels_x(client_, client_width_twips());
    const int height = platform::twips_to_pixels_y(client_, client_height_twips());
    // The menu bar as shown; before the window shows, the one it will have.
    const int menu = menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
    resize(std::max(1, width), std::max(1, height) + menu);
    keep_status_bar_at_bottom();
}

void frm_main::show_layout() {
    apply_window_size();
    for (int i = 0; i < control_count; ++i) {
        const auto c = static_cast<control>(i);
        QWidget* w = control_widget(c);
        if (layout_sets_enabled(c)) w->setEnabled(layout[c].enabled);
        if (layout_sets_visible(c)) w->setVisible(layout[c].visible);
    }
    mnu_multiprint->setEnabled(layout.mnu_multiprint_enabled);
    mnu_multiprint->setChecked(layout.mnu_multiprint_checked);
    mnu_mupload->setChecked(layout.mnu_mupload_checked);
    mnu_logs->setChecked(layout.mnu_logs_checked);
}

// Every control at the layout's place, fitted to the client area the window
// really has: the user may have made it larger, and the window manager's menu
// bar may be taller than the one the layouts were made for.
void frm_main::keep_status_bar_at_bottom() {
    const LayoutView view = shown_view(layout, client_);
    for (int i = 0; i < control_count; ++i) {
        const auto c = static_cast<control>(i);
        platform::place_twips(control_widget(c), view_place(layout, view, c));
    }
    redraw_lines();
}

QWidget* frm_main::control_widget(control c) const {
    QWidget* const widgets[control_count] = {
        stbar1,       pic_full,   img_full,   pic_left,   img_left,  pic_right,      img_right,
        picX,         lst_multi,  multi_progress, lbl_txtcaption, txt_caption, cmd_font, lbl_mode,
        lbl_count,    cmb_letter, txt_search, lst_covers, Drive1,    Dir1,           File1,
        lbl_status,   probbar_single, cmd_reverse, cmd_print, cmd_download,
    };
    return widgets[size_t(c)];
}

void frm_main::redraw_lines() { client_->update(); }

bool frm_main::eventFilter(QObject* watched, QEvent* event) {
    if (watched != client_) return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        paint_lines();
        return true;
    }
    // A size the user drags scales the layout; the layout itself stays as set.
    if (event->type() == QEvent::Resize) keep_status_bar_at_bottom();
    return false;
}

void frm_main::paint_lines() {
    const LayoutView view = shown_view(layout, client_);
    QPainter painter(client_);
    painter.setPen(QPen(Qt::black, 1));
    for (const LineElement& element : layout.lines) {
        if (!element.Visible) continue;
        const LineElement line = view_line(element, view);
        painter.drawLine(platform::twips_to_pixels_x(client_, line.X1), platform::twips_to_pixels_y(client_, line.Y1),
                         platform::twips_to_pixels_x(client_, line.X2), platform::twips_to_pixels_y(client_, line.Y2));
    }
}

}  // namespace tarvex
