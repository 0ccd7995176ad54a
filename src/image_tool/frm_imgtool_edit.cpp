// The image tool's Edit and Image commands: the undo and redo submenus, the
// clipboard, the operations that ask for parameters, and crop.
#include "image_tool/frm_dialog.h"
#include "image_tool/frm_imgtool.h"
#include "image_tool/image_operations.h"
#include "foundation/mod_languages.h"
#include "platform/dialogs.h"
#include "print/print_services.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace tarvex {

// Clears and refills one submenu. Entry 0 is the latest step, so choosing entry 2 takes back three
// steps in one go.
void frm_imgtool::fill_undo_menu(QMenu* menu, bool undo, int& last_count) {
    menu->clear();
    const int count = undo ? document.undo_count() : document.redo_count();
    last_count = count;
    if (count == 0) {
        // A disabled line tells the user why there is nothing to choose, where an empty submenu
        // would show nothing.
        menu->addAction(undo ? QStringLiteral("Nothing to Undo") : QStringLiteral("Nothing to Redo"))->setEnabled(false);
        return;
    }
    // Entry i takes back (or brings again) the latest i + 1 steps.
    for (int i = 0; i < count; ++i) {
        QAction* a = menu->addAction(undo ? document.undo_name(i) : document.redo_name(i));
        connect(a, &QAction::triggered, this, [this, undo, i] {
            if (undo) document.undo(i + 1);
            else document.redo(i + 1);
        });
    }
}

// Either submenu opening refreshes both, because an undo moves steps from one list to the other.
void frm_imgtool::mnu_unredo_click() {
    fill_undo_menu(mnuEditUndo, true, last_undo_count_);
    fill_undo_menu(mnuEditRedo, false, last_redo_count_);
}

void frm_imgtool::update_clipboard_items() {
    mnu_copy->setEnabled(!document.empty());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    mnu_paste->setEnabled(data && data->hasImage());
}

void frm_imgtool::copy_picture() {
    if (!document.empty()) QGuiApplication::clipboard()->setImage(document.picture());
}

void frm_imgtool::paste_picture() {
    const QImage picture = QGuiApplication::clipboard()->image();
    // The clipboard may have changed since the menu opened, so the enabled Paste item is no proof
    // that a picture is there.
    if (picture.isNull()) return;
    if (const QString why = platform::ImageDocument::size_refusal(picture.width(), picture.height()); !why.isEmpty()) {
        RaiseError(why, QStringLiteral("Paste"));
        return;
    }
    document.load(picture, QString(), QStringLiteral("Paste"));
}

// Runs one operation from start to end: fill the dialog, wait for it, apply its values. Rows that
// cannot be added skip the dialog and go straight to the message; a cancel leaves ok true and so
// shows none.
void frm_imgtool::run_operation(ImageOperation operation) {
    if (frmDlg) return;
    if (operation == ImageOperation::new_image && !ask_save_changes()) return;
    const QString caption = operation_caption(operation);
    frmDlg = new frm_dialog(this);
    frmDlg->setWindowTitle(caption);
    QString error;
    bool ok = add_operation_rows(*frmDlg, operation, document, &error);
    if (ok) {
        // Connected after the rows are in place, so filling them does not start the ratio handler.
        connect(frmDlg, &frm_dialog::ControlChanged, this, &frm_imgtool::frmDlg_ControlChanged);
        if (operation_skinned(operation)) main_window().apply_skin(frmDlg);
        frmDlg->exec();
        if (!frmDlg->Cancelled) ok = apply_operation(operation, *frmDlg, document, &error);
    }
    // Deleting the dialog sets the pointer to null, which lets the next operation past the check
    // at the top.
    delete frmDlg.data();
    if (!ok) RaiseError(error, caption);
}

void frm_imgtool::frmDlg_ControlChanged(QWidget*, int Index) {
    if (in_ratio_update || !frmDlg) return;
    // Adjusting one field can emit ControlChanged for the other and come back here; the flag ends
    // that second call. It is cleared before the message box, which runs its own event loop.
    in_ratio_update = true;
    QString error;
    const bool ok = keep_aspect_ratio(*frmDlg, Index, document, &error);
    in_ratio_update = false;
    if (!ok) RaiseError(error, QStringLiteral("frmDlg_ControlChanged"));
}

void frm_imgtool::crop_selection() {
    const QRect area = document.selection();
    // A selection without width or height counts as none and gets a hint instead of an error.
    if (area.isEmpty()) {
        platform::dialogs().message_box(get_text(3701), platform::Buttons::ok, platform::Icon::information);
        return;
    }
    QString error;
    if (!document.crop(area, QString(), &error))
        platform::dialogs().message_box(QStringLiteral("Error: ") + error, platform::Buttons::ok,
                                        platform::Icon::exclamation, QStringLiteral("Crop"));
}

}  // namespace tarvex
