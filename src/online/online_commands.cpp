#include "online/frm_stats.h"
#include "online/online_services.h"
#include "online/upload_view.h"
#include "platform/text_fit.h"
#include "shell/frm_main.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

namespace tarvex {

namespace {

// The main window's parts an upload shows in, installed for as long as the window lives.
class MainWindowUploadView final : public QObject, public UploadView {
public:
    explicit MainWindowUploadView(frm_main& window) : QObject(&window), w_(window), installed_(*this) {}

    // A reason with a long file name is cut, and whole in the tooltip.
    void set_status(const QString& text) override { platform::show_elided_right(w_.lbl_status, text); }
    void show_progress(bool visible) override { w_.probbar_single->setVisible(visible); }
    void set_progress_maximum(int maximum) override { w_.probbar_single->setRange(0, maximum); }
    void set_progress_value(int value) override { w_.probbar_single->setValue(value); }
    void set_window_enabled(bool enabled) override { w_.setEnabled(enabled); }
    void redraw() override { w_.repaint(); }
    void set_row_status(int row, const QString& text) override {
        if (QTreeWidgetItem* item = w_.lst_multi->topLevelItem(row - 1)) item->setText(1, text);
    }

private:
    frm_main& w_;
    UploadViewScope installed_;
};

}  // namespace

void OnlineServices::connect_commands(frm_main& main) {
    new MainWindowUploadView(main);
    QObject::connect(main.mnu_upload, &QAction::triggered, &upload_, [this] { upload_.mnu_upload_click(); });
    QObject::connect(main.mnu_zendrastats, &QAction::triggered, &main, [] { show_statistics_window(); });
    stats_.use_timer(main.tmr_stats);
    downloads_.connect_window(main);
}

}  // namespace tarvex
