#pragma once
#include "online/mod_download_queue.h"
#include "shell/frm_main_transfer.h"

#include <QObject>

#include <QString>
#include <QStringList>

// Fetching covers from the vendor's service one by one or as the multi
// list's queue, and the multi-print runs over that queue. The main window's
// transfer hands every reply here; the cover list's replies go on to the
// cover list.
namespace tarvex {

class frm_main;
class OnlineService;

class CoverDownloads final : public QObject, public TransferHandOn {
public:
    explicit CoverDownloads(OnlineService& online);

    // cmd_download and the multi list's double-click.
    void connect_window(frm_main& window);
    frm_main* window() const { return window_; }

    // The download button, by its state.
    void download_cover_queue();
    void download_selected_cover();
    void build_retrieve_request();
    void download_next_in_queue();
    // Puts the queue into the multi list's order.
    void sync_queue_with_list();
    // Drops the multi list's selected rows from the queue.
    void remove_selected_rows();

    // TransferHandOn
    void finish_cover_list_download() override;
    void download_complete() override;
    void send_cover_request() override;
    void download_failed(DownloadKind kind, const QString& reason) override;

    void show_download_summary();
    void run_multi_list();
    void print_downloaded_covers();
    void print_loaded_file();
    // Ends a download run at once: the transfer under way is cancelled and its
    // reply, should one still come, prints nothing.
    void stop_run();
    // A run, or a single cover on its way.
    void stop_downloads();

    // The picture files fetched for the cover being edited; emptied with it.
    const QStringList& fetched_files() const { return fetched_; }
    bool run_active() const { return run_active_; }
    // The queue was filled by the covers-needed compare; the summary hands
    // over to that list once.
    bool needed_compare_run = false;

    // The table a download-and-print run works through: the titles of the
    // multi-print module with downloads, never another module's rows.
    static CoverQueueState& run_queue() { return cover_queue_of(QueueUse::print_downloads); }
    // A row's result in the run's table.
    RowState row_state(int row) const;
    // Keeps a row's result in its table, and shows it when the table is on screen.
    void set_row_state(CoverQueueState& table, int row, RowState state);

private:
    void add_rows_from_covers();
    void add_rows_from_files();
    bool judge_fetched_files();
    void open_fetched_pictures();
    // A cover that could not be fetched: a single download gives the window
    // back; a run marks the row and goes on.
    void cover_failed(const QString& status);
    void next_row_or_summary();
    bool print_and_mark(int first_row, int row);
    void after_row();
    void end_run();
    void hand_over_to_needed_list();
    QStringList mode_files() const;

    OnlineService& online_;
    frm_main* window_ = nullptr;  // until the window is connected, and after it goes
    QStringList fetched_;
    bool run_active_ = false;
    int waiting_disc_row_ = 0;  // a disc label waiting for its partner on the sheet
};

}  // namespace tarvex
