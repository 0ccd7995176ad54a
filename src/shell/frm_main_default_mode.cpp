#include "shell/frm_main.h"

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
    // The layout model starts in this state (design_layout); nothing is loaded,
    // so no picture box shows and the outline marks the cover.
    for (QWidget* box : {pic_full, pic_left, pic_right, picX}) box->setVisible(false);
    probbar_single->setVisible(false);  // shown only while a transfer runs
    show_layout();
    set_single_cover_captions();
}

}  // namespace tarvex
