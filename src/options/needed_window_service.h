#pragma once
#include "options/mod_cneeded.h"
#include "shell/covers_needed_commands.h"

#include <QPointer>

// The covers-needed window as the main window reaches it (Tools menu, File >
// Open, the end of a download run), and what the list's compare reaches
// around it: that window, the main window's lists and the download queue.
// The main window is the one the downloads are connected to.
namespace tarvex {

class CoverDownloads;
class frm_main;
class frm_needed;

class CoversNeededService final : public CoversNeeded, public NeededSurroundings {
public:
    explicit CoversNeededService(CoverDownloads& downloads);
    ~CoversNeededService() override;

    // CoversNeeded
    void show_needed_window(frm_main& main) override;
    void open_needed_file(frm_main& main, const QString& path) override;
    void after_download_run(frm_main& main) override;
    bool may_end() override;

    // NeededSurroundings
    void do_save() override;
    void show_progress(int value, int maximum) override;
    void show_search_view() override;
    void show_download_list() override;
    void compare_done() override;
    void queue_filled() override;
    QStringList arrived_titles() override;

    // The window while it is loaded.
    frm_needed* window() const;

private:
    frm_needed& load_window(frm_main& main);

    CoverDownloads& downloads_;  // also knows the main window
    QPointer<frm_needed> window_;
};

}  // namespace tarvex
