/*
 * Drives an update wizard from a find page through a list of offered products to a retrieve page.
 * A one-second timer waits until the page fetch is over and then sets list_fetched, without which
 * Next reads nothing. The fetched text goes into the shared product state, is parsed and compared
 * with the installed versions, and the results appear as ticked rows whose changes are written
 * back to the product table. Closing the window stops the transfers and timers and emits ended
 * once.
 */
#include "novarel/frm_main.h"

#include "common/update_list.h"
#include "common/vendor_web.h"
#include "novarel/mod_products.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/version.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVersionNumber>

namespace novarel {
namespace {

// Which row of the product table an item of the available list stands for.
constexpr int row_role = Qt::UserRole + 1;

QString caption_with_version() {
    // Only the first two parts show, and a missing one counts as 0: 3.2.1 gives "3.2", a plain 3
    // gives "3.0".
    const QVersionNumber v = QVersionNumber::fromString(QLatin1String(platform::novarel_version));
    return QStringLiteral("Novarel  %1.%2").arg(v.majorVersion()).arg(v.minorVersion());
}

}  // namespace

// Gives every outcome a page text: a good answer as it is, a 404 as a not-found head, other
// failures as a cannot-find-server head, unless the text already starts with that.
QString update_list_document(const common::PageFetcher& page) {
    if (page.ok()) return page.document_text();
    if (page.http_status() == 404) return QLatin1String(common::not_found_page_start) + QStringLiteral("</HEAD>");
    const QString text = page.document_text();
    if (text.startsWith(QLatin1String(common::cannot_find_server_start))) return text;
    return QLatin1String(common::cannot_find_server_start) + QStringLiteral("</HEAD>");
}

// Empty leaves the verdict to the parser: success, no answer and 404 yield no message here. Size
// is tested before status, so an oversized reply gets its own text whatever its status.
QString update_list_failure(const common::PageFetcher& page) {
    if (page.ok() || page.no_answer() || page.http_status() == 404) return {};
    if (page.too_large()) return QLatin1String(list_too_large_text);
    const int status = page.http_status();
    // A 503 is reported by number; status 0 or a 2xx whose reading still failed falls through to
    // the fetcher's own error text.
    if (status != 0 && (status < 200 || status > 299))
        return QStringLiteral("The update server answered with an error (HTTP %1)").arg(status);
    return QStringLiteral("The update list could not be read: ") + page.error_text();
}

frm_main::frm_main(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_main"));
    build_pages();
    // Form_Load: the design caption, two blanks and the program's version.
    setWindowTitle(caption_with_version());
    tmr_fetch.setInterval(1000);
    connect(&tmr_fetch, &QTimer::timeout, this, &frm_main::tmr_fetch_Timer);
    connect(cmd_next, &QPushButton::clicked, this, &frm_main::cmd_next_Click);
    connect(cmd_back, &QPushButton::clicked, this, &frm_main::cmd_back_Click);
    connect(cmd_cancel, &QPushButton::clicked, this, &frm_main::cmd_cancel_Click);
    Timer1.setInterval(800);
    connect(&Timer1, &QTimer::timeout, this, &frm_main::Timer1_Timer);
    connect(&Inet1, &common::HttpTransfer::state_changed, this, &frm_main::Inet1_StateChanged);
    connect(&Inet1, &common::HttpTransfer::progress, this, &frm_main::on_package_progress);
    // itemChanged also fires for changes made in code, which is why fill_available_list blocks
    // signals.
    connect(lst_available, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { lst_available_ItemCheck(item); });
}

frm_main::~frm_main() = default;

void frm_main::fetch_update_list() {
    WebBrowser1.navigate(QUrl(common::vendor_web_base() + QLatin1String(common::update_list_path)));
}

void frm_main::load_form() {
    show_page(fra_find);
    cmd_back->setEnabled(false);
    tmr_fetch.start();
    const ProductsState& s = products();
    QString names;
    if (s.second_product_installed) names += QStringLiteral("Orlenda\r\n");
    if (s.main_installed) names += QStringLiteral("Tarvex\r\n");
    if (s.updater_key_installed) names += QStringLiteral("Novarel\r\n");
    // Appends to the text already in the box, so a second call would repeat the names.
    txt_available->setPlainText(txt_available->toPlainText() + QStringLiteral("\r\n\r\n") + names);
}

void frm_main::tmr_fetch_Timer() {
    if (WebBrowser1.busy()) return;
    // Set when loading ends, failed or not; read_list tells the outcomes apart.
    products().list_fetched = true;
    tmr_fetch.stop();
}

QWidget* frm_main::current_page() const { return pages->currentWidget(); }

QString frm_main::status_text() const { return status_panel->text(); }

void frm_main::cmd_next_Click() {
    // Tested before the page, so Exit closes the window from wherever it is shown.
    if (next_caption_ == NextCaption::exit) {
        close();
        return;
    }
    if (current_page() == fra_find) read_list();
    else if (current_page() == fra_available) start_retrieve_page();
}

void frm_main::read_list() {
    ProductsState& s = products();
    if (!s.list_fetched) return;
    s.list_page_text = update_list_document(WebBrowser1);
    QString status = update_list_failure(WebBrowser1);
    // The page is parsed only when the transfer gave no message; otherwise that message is logged
    // and becomes the status.
    if (status.isEmpty()) {
        status = parse_product_updates();
    } else {
        platform::report(platform::Severity::error, QStringLiteral("Update list not read: ") + status);
        s.list_failed = true;
    }
    if (s.list_failed) {
        show_status(status);
        platform::dialogs().message_box(QStringLiteral("Failed to retrieve list"));
        s.list_fetched = false;
        show_page(fra_find);
        cmd_back->setEnabled(false);
        return;
    }
    fill_available_list();
    show_page(fra_available);
    cmd_back->setEnabled(true);
}

void frm_main::fill_available_list() {
    const std::vector<AvailableItem> items = compare_installed_versions();
    // Without this, setFlags would call the check handler before the row number is stored; the
    // missing number reads as 0, so the first product would be deselected.
    const QSignalBlocker quiet(lst_available);
    lst_available->clear();
    for (const AvailableItem& a : items) {
        auto* item = new QTreeWidgetItem(lst_available, QStringList{a.label});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        // The product table index, not the place in this list: if only rows 0 and 2 are offered,
        // the second item carries 2.
        item->setData(0, row_role, qulonglong(a.row));
    }
    // What the list left out is said whatever is offered.
    const QString refused = refusal_status();
    show_status(refused);
    if (!items.empty()) {
        lst_available->show();
        lbl_updated->hide();
        update_next_for_selection();
        return;
    }
    lst_available->hide();
    lbl_updated->setText(refused.isEmpty() ? QStringLiteral("System is up to date.")
                                           : QStringLiteral("No update can be offered."));
    lbl_updated->show();
    // In the Exit state update_next_for_selection returns early, so the button stays enabled with
    // nothing ticked.
    set_next_caption(NextCaption::exit);
    cmd_next->setEnabled(true);
    cmd_cancel->setEnabled(false);
    if (refused.isEmpty()) show_status(QLatin1String(up_to_date_text));
}

void frm_main::lst_available_ItemCheck(QTreeWidgetItem* item) {
    auto& table = products().product_table;
    const std::size_t row = item->data(0, row_role).toULongLong();
    if (row < table.size()) table[row].selected = item->checkState(0) == Qt::Checked;
    update_next_for_selection();
}

// Going on with nothing ticked would fetch nothing and report success.
void frm_main::update_next_for_selection() {
    if (next_caption_ != NextCaption::next) return;
    bool any = false;
    for (const ProductRow& row : products().product_table) any = any || row.selected;
    cmd_next->setEnabled(any);
}

void frm_main::cmd_back_Click() {
    if (current_page() == fra_retrieve) {
        show_page(fra_available);  // Back keeps its state here
        return;
    }
    if (current_page() == fra_available) {
        show_page(fra_find);
        // Unticking everything may have disabled Next, and the find page has no ticks to enable it
        // again.
        cmd_next->setEnabled(true);
    }
    cmd_back->setEnabled(false);
}

void frm_main::cmd_cancel_Click() { close(); }

void frm_main::closeEvent(QCloseEvent* event) {
    // Form_QueryUnload: nothing keeps loading once the window goes.
    WebBrowser1.navigate(QUrl());
    Inet1.cancel();
    tmr_fetch.stop();
    Timer1.stop();
    event->accept();
    // A closed window can receive another close event; the flag keeps ended from being emitted
    // twice.
    if (!unloaded_) {
        unloaded_ = true;
        emit ended();
    }
}

void frm_main::show_page(QWidget* page) { pages->setCurrentWidget(page); }

void frm_main::set_next_caption(NextCaption caption) {
    // cmd_next_Click goes by this state, not the button text, so both change together here.
    next_caption_ = caption;
    cmd_next->setText(caption == NextCaption::exit ? QStringLiteral("Exit") : QStringLiteral("Next"));
}

void frm_main::show_status(const QString& text) { status_panel->setText(text); }

}  // namespace novarel
