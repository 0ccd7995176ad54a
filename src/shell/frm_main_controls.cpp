#include "shell/frm_main.h"
#include "shell/frm_main_cover_list.h"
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

// Every control at its place in the window design (twips, client area), as
// the layout model holds it. The status bar comes first, so the row of
// buttons, the progress bar and the status line that lie on it are drawn
// above it.
void frm_main::build_controls() {
    QWidget* c = client_;
    stbar1 = make<QStatusBar>(c, "stbar1", layout.place(control::stbar1));
    stbar1->setSizeGripEnabled(false);

    pic_full = make<PictureFrame>(c, "pic_full", layout.place(control::pic_full));
    img_full = make<StretchImage>(pic_full, "img_full", layout.place(control::img_full));
    img_full->show_slot(CoverSlot::full);
    pic_left = make<PictureFrame>(c, "pic_left", layout.place(control::pic_left));
    img_left = make<StretchImage>(pic_left, "img_left", layout.place(control::img_left));
    img_left->show_slot(CoverSlot::left);
    pic_right = make<PictureFrame>(c, "pic_right", layout.place(control::pic_right));
    img_right = make<StretchImage>(pic_right, "img_right", layout.place(control::img_right));
    img_right->show_slot(CoverSlot::right);
    picX = make<PictureFrame>(c, "picX", layout.place(control::picX));

    lst_multi = make_list_view(c, "lst_multi", 2, layout.place(control::lst_multi));  // text, row status
    multi_progress = make<QProgressBar>(c, "multi_progress", layout.place(control::multi_progress));
    multi_progress->setTextVisible(false);

    lbl_txtcaption = make_label(c, "lbl_txtcaption", layout.place(control::lbl_txtcaption));
    txt_caption = make<QLineEdit>(c, "txt_caption", layout.place(control::txt_caption));
    cmd_font = make<QPushButton>(c, "cmd_font", layout.place(control::cmd_font));

    lbl_mode = make_label(c, "lbl_mode", layout.place(control::lbl_mode));
    lbl_count = make_label(c, "lbl_count", layout.place(control::lbl_count));
    lbl_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);  // ends with the cover list below it
    cmb_letter = make<QComboBox>(c, "cmb_letter", layout.place(control::cmb_letter));
    // Stands in for the letter choice while the list holds search results; a
    // click on it goes back to the letters.
    txt_search = make<QLineEdit>(c, "txt_search", layout.place(control::txt_search));
    txt_search->setText(QStringLiteral("Search Results"));
    txt_search->setReadOnly(true);
    lst_covers = make<QTreeView>(c, "lst_covers", layout.place(control::lst_covers));
    set_up_cover_list(*lst_covers);  // title, size
    Drive1 = make<QComboBox>(c, "Drive1", layout.place(control::Drive1));
    Dir1 = make<QTreeView>(c, "Dir1", layout.place(control::Dir1));
    Dir1->setHeaderHidden(true);
    File1 = make<QListView>(c, "File1", layout.place(control::File1));
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);

    lbl_status = make_label(c, "lbl_status", layout.place(control::lbl_status));
    probbar_single = make<QProgressBar>(c, "probbar_single", layout.place(control::probbar_single));
    probbar_single->setTextVisible(false);
    cmd_reverse = make<QPushButton>(c, "cmd_reverse", layout.place(control::cmd_reverse));
    cmd_print = make<QPushButton>(c, "cmd_print", layout.place(control::cmd_print));
    cmd_download = make<QPushButton>(c, "cmd_download", layout.place(control::cmd_download));

    tmr_retrieve = make_timer(this, "tmr_retrieve", 800);
    tmr_update = make_timer(this, "tmr_update", 1000);
    tmr_stats = make_timer(this, "tmr_stats", 2000);
}

}  // namespace tarvex
