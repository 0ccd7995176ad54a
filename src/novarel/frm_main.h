#pragma once
#include "common/http_transfer.h"
#include "common/page_fetcher.h"

#include <QElapsedTimer>
#include <QPixmap>

#include <QTimer>
#include <QWidget>
#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

// Novarel's wizard: page 1 lists the installed products while the update
// list loads, page 2 offers the newer packages, page 3 fetches and installs
// them. One page is shown at a time; Back, Next and Cancel move between them.
namespace novarel {

struct InstallResult;

class frm_main : public QWidget {
    Q_OBJECT
public:
    enum class NextCaption { next, exit };

    explicit frm_main(QWidget* parent = nullptr);
    ~frm_main() override;

    // Starts loading the update list; the scan calls it first.
    void fetch_update_list();
    // Page 1 with the installed products; the scan calls it when done.
    void load_form();

    void cmd_next_Click();
    void cmd_back_Click();
    void cmd_cancel_Click();
    void tmr_fetch_Timer();

    // Page 3: the chosen packages, one after the other, then their installation.
    void start_download();
    void DownloadFile(const QUrl& URL, const QString& LocalFileName, const QString& dSize);
    void Inet1_StateChanged(int state);
    void download_next();
    void Timer1_Timer();
    void update_image();
    // Time-outs of a package transfer (tests shorten them); the size cap
    // follows each package's listed size.
    void set_package_limits(const common::TransferLimits& limits) { package_limits_ = limits; }

    NextCaption next_caption() const { return next_caption_; }
    QWidget* current_page() const;
    QString status_text() const;

    common::PageFetcher WebBrowser1;
    QTimer tmr_fetch;
    common::HttpTransfer Inet1;
    QTimer Timer1;
    std::vector<QPixmap> ImageList1;
    int image_count = 0;

    QStackedWidget* pages = nullptr;
    QFrame* fra_find = nullptr;
    QFrame* fra_available = nullptr;
    QFrame* fra_retrieve = nullptr;
    QFrame* fra_download = nullptr;

    QPlainTextEdit* txt_available = nullptr;
    QLabel* pic_logo = nullptr;
    QLabel* lbl_welcome = nullptr;
    QLabel* lbl_installed = nullptr;

    QTreeWidget* lst_available = nullptr;
    QLabel* pic_logo1 = nullptr;
    QLabel* lbl_updated = nullptr;
    QLabel* lbl_welcome2 = nullptr;
    QLabel* lbl_available = nullptr;

    QProgressBar* probbar_single = nullptr;
    QProgressBar* progbar_total = nullptr;
    QLabel* lbl_overall = nullptr;
    QLabel* lbl_app = nullptr;
    QLabel* lbl_program = nullptr;
    QLabel* lbl_dfile = nullptr;
    QLabel* lbl_file = nullptr;
    QLabel* lbl_status = nullptr;
    QLabel* pic_logo2 = nullptr;
    QLabel* lbl_updated2 = nullptr;
    QLabel* lbl_retrieve = nullptr;
    QLabel* lbl_download = nullptr;
    // After the installation, when a chosen update failed: each chosen
    // update and what became of it.
    QListWidget* lst_results = nullptr;

    QPushButton* cmd_back = nullptr;
    QPushButton* cmd_next = nullptr;
    QPushButton* cmd_cancel = nullptr;
    QPushButton* cmd_help = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* status_panel = nullptr;

signals:
    // The window was unloaded: the program ends.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_pages();
    void build_find_page();
    void build_available_page();
    void build_retrieve_page();
    void build_buttons();
    void show_page(QWidget* page);
    void set_next_caption(NextCaption caption);
    void show_status(const QString& text);
    void read_list();
    void fill_available_list();
    void lst_available_ItemCheck(QTreeWidgetItem* item);
    void update_next_for_selection();
    void start_retrieve_page();
    void on_package_progress(qint64 bytes);
    void finish_downloads();
    void show_outcomes(const InstallResult& result);

    common::TransferLimits package_limits_;
    QElapsedTimer tick_clock_;
    qint64 last_tick_ms_ = 0;
    qint64 last_tick_bytes_ = 0;

    NextCaption next_caption_ = NextCaption::next;
    bool unloaded_ = false;
};

// The list page as the parser expects it: the page itself when it arrived
// whole; the not-found page for a 404; the server-down page for anything
// else that failed (no answer, another status, a cut or too long body).
QString update_list_document(const common::PageFetcher& page);

// Why a list page that did not arrive whole cannot be read, as the status
// line says it; "" when it arrived, and for the two failures the list page
// itself tells (no answer: "Update Server Not Available"; 404).
QString update_list_failure(const common::PageFetcher& page);

}  // namespace novarel
