#pragma once
#include "print/unloadable_dialog.h"

class QLabel;
class QPushButton;

// The usage statistics window: the all-time counters, the program starts and
// the last cover-list update, as they stood when the window was opened.
namespace tarvex {

class frm_stats : public UnloadableDialog {
    Q_OBJECT
public:
    explicit frm_stats(QWidget* parent = nullptr);
    ~frm_stats() override;

    void set_form_language();
    void show_total_stats();

    QLabel* lbl_abuse = nullptr;
    QLabel* lbl_coverupdate = nullptr;
    QLabel* lbl_run = nullptr;
    QLabel* lbl_lists = nullptr;
    QLabel* lbl_listf = nullptr;
    QLabel* lbl_downs = nullptr;
    QLabel* lbl_downf = nullptr;
    QLabel* lbl_uploads = nullptr;
    QLabel* lbl_uploadf = nullptr;
    QLabel* lbl_printed = nullptr;
    QPushButton* cmd_close = nullptr;

private:
    void cmd_close_Click();
};

// View > Usage Statistics: loads the window when it is not, skins it and shows it modeless.
void show_statistics_window();
// The loaded statistics window, or null.
frm_stats* statistics_window();

}  // namespace tarvex
