#include "shell/frm_main.h"
#include "platform/window_twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>

namespace tarvex {

// The window as start-up first shows it with the default settings: a DVD full
// cover in a 1 or 2 disc case, no module on, no picture loaded yet.
void frm_main::show_default_mode() {
    set_window_height_twips(7305);
    set_window_width_twips(8910);

    // Nothing is loaded, so no picture box shows; the outline marks the cover.
    for (QWidget* box : {pic_full, pic_left, pic_right, picX}) box->setVisible(false);
    platform::set_height_twips(img_full, 5803);
    platform::set_height_twips(pic_full, 5803);
    Line1 = {120, 6270, 8700, 6270, true};  // the 1 or 2 disc outline closes where its sides end

    // One picture: nothing to swap, no caption entry.
    cmd_reverse->setVisible(false);
    cmd_reverse->setEnabled(false);
    cmd_font->setVisible(false);
    txt_caption->setVisible(false);
    lbl_txtcaption->setVisible(false);

    // No module: no multi list, no cover list, no picture browser, no download.
    lst_multi->setVisible(false);
    multi_progress->setVisible(false);
    cmd_download->setVisible(false);
    for (QWidget* browser : {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Dir1),
                             static_cast<QWidget*>(File1)}) {
        browser->setEnabled(false);
        browser->setVisible(false);
    }
    lst_covers->setVisible(false);
    cmb_letter->setVisible(false);
    txt_search->setVisible(false);
    probbar_single->setVisible(false);  // shown only while a transfer runs
    set_single_cover_captions();

    // The status line ends short of the progress bar; the row sits on the status bar.
    platform::set_width_twips(lbl_status, platform::twips_place(probbar_single).left - 300);
    const double bar_top = platform::twips_place(stbar1).top;
    for (QWidget* w : {static_cast<QWidget*>(cmd_reverse), static_cast<QWidget*>(cmd_print),
                       static_cast<QWidget*>(cmd_download), static_cast<QWidget*>(probbar_single)})
        platform::set_top_twips(w, bar_top + 100);
    platform::set_top_twips(lbl_status, bar_top + 180);
}

}  // namespace tarvex
