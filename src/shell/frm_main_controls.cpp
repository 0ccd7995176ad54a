#include "shell/frm_main.h"
#include "platform/window_twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace tarvex {
namespace {

using platform::TwipsRect;

// A control named as the window design names it, at its place there.
template <class Control>
Control* make(QWidget* parent, const char* name, const TwipsRect& place) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    platform::place_twips(control, place);
    return control;
}

QLabel* make_label(QWidget* parent, const char* name, const TwipsRect& place) {
    QLabel* label = make<QLabel>(parent, name, place);
    label->setTextFormat(Qt::PlainText);  // shows titles and server text: never rich text
    return label;
}

// A list view in report form: one row per item, the text and its sub-items.
QTreeWidget* make_list_view(QWidget* parent, const char* name, int columns, const TwipsRect& place) {
    QTreeWidget* list = make<QTreeWidget>(parent, name, place);
    list->setColumnCount(columns);
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setUniformRowHeights(true);
    return list;
}

QTimer* make_timer(QObject* parent, const char* name, int interval_ms) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval_ms);
    return timer;
}

}  // namespace

// Every control at its place in the window design (twips, client area). The
// status bar comes first, so the row of buttons, the progress bar and the
// status line that lie on it are drawn above it.
void frm_main::build_controls() {
    QWidget* c = client_;
    stbar1 = make<QStatusBar>(c, "stbar1", {0, 6735, 17265, 555});
    stbar1->setSizeGripEnabled(false);

    pic_full = make<PictureFrame>(c, "pic_full", {120, 480, 8595, 5805});
    img_full = make<StretchImage>(pic_full, "img_full", {0, 0, 8595, 5805});
    img_full->show_slot(CoverSlot::full);
    pic_left = make<PictureFrame>(c, "pic_left", {120, 480, 4500, 5803});
    img_left = make<StretchImage>(pic_left, "img_left", {0, 0, 4500, 5803});
    img_left->show_slot(CoverSlot::left);
    pic_right = make<PictureFrame>(c, "pic_right", {4501, 480, 4100, 5803});
    img_right = make<StretchImage>(pic_right, "img_right", {0, 0, 4100, 5803});
    img_right->show_slot(CoverSlot::right);
    picX = make<PictureFrame>(c, "picX", {120, 480, 8560, 5773});

    lst_multi = make_list_view(c, "lst_multi", 2, {120, 480, 8595, 5565});  // text, row status
    multi_progress = make<QProgressBar>(c, "multi_progress", {120, 6000, 8595, 285});
    multi_progress->setTextVisible(false);

    lbl_txtcaption = make_label(c, "lbl_txtcaption", {240, 6400, 1095, 255});
    txt_caption = make<QLineEdit>(c, "txt_caption", {1440, 6360, 2745, 270});
    cmd_font = make<QPushButton>(c, "cmd_font", {4320, 6360, 1335, 255});

    lbl_mode = make_label(c, "lbl_mode", {120, 120, 3400, 300});
    lbl_count = make_label(c, "lbl_count", {8280, 120, 4500, 300});
    cmb_letter = make<QComboBox>(c, "cmb_letter", {8800, 480, 4000, 315});
    txt_search = make<QLineEdit>(c, "txt_search", {8800, 480, 4000, 315});
    lst_covers = make_list_view(c, "lst_covers", 2, {8800, 840, 4000, 5415});  // title, size
    Drive1 = make<QComboBox>(c, "Drive1", {8800, 480, 4000, 315});
    Dir1 = make<QTreeView>(c, "Dir1", {8800, 840, 4000, 1890});
    Dir1->setHeaderHidden(true);
    File1 = make<QListView>(c, "File1", {8800, 2760, 4000, 3405});
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);

    lbl_status = make_label(c, "lbl_status", {120, 6960, 4935, 255});
    probbar_single = make<QProgressBar>(c, "probbar_single", {5160, 6880, 2205, 360});
    probbar_single->setTextVisible(false);
    cmd_reverse = make<QPushButton>(c, "cmd_reverse", {6120, 6880, 1215, 360});
    cmd_print = make<QPushButton>(c, "cmd_print", {7440, 6880, 1215, 360});
    cmd_download = make<QPushButton>(c, "cmd_download", {8880, 6880, 3880, 360});

    Line1 = {120, 6240, 8700, 6240, true};
    Line2 = {120, 480, 8700, 480, true};
    Line3 = {8700, 480, 8700, 6270, true};
    Line4 = {120, 480, 120, 6270, true};
    Line5 = {4175, 120, 4175, 480, true};
    Line6 = {4625, 120, 4625, 480, true};

    tmr_retrieve = make_timer(this, "tmr_retrieve", 800);
    tmr_update = make_timer(this, "tmr_update", 1000);
    tmr_stats = make_timer(this, "tmr_stats", 2000);
}

}  // namespace tarvex
