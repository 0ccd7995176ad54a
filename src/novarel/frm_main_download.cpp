// The wizard's third page: the chosen packages are fetched one after the
// other, each streamed into a temporary file beside its place in the updates
// folder, then installed.
#include "novarel/frm_main.h"

#include "common/mod_fileio.h"
#include "novarel/mod_download.h"
#include "novarel/mod_install.h"
#include "novarel/mod_main.h"
#include "novarel/mod_products.h"
#include "novarel/package_check.h"
#include "novarel/package_file.h"
#include "platform/diagnostics.h"
#include "platform/text_fit.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QListWidget>
#include <algorithm>

namespace novarel {
namespace {

int bar_value(qint64 kb) { return int(std::clamp<qint64>(kb, 0, INT_MAX)); }

// Commits a whole reply into the updates folder and checks it is what its
// row says; "" when it may be installed, else why not (nothing is kept).
QString take_package(common::HttpTransfer& Inet1, const ProductRow& row) {
    const qint64 bytes = Inet1.bytes_received();
    QString why = reply_problem(Inet1.http_status(), Inet1.content_type(), row.PKG);
    if (why.isEmpty() && bytes < package_floor_bytes(row.KB, package_kind(row) != PackageKind::program))
        why = QStringLiteral("the reply was cut off or is no such file: %1 bytes, short of the listed %2 KB")
                  .arg(bytes)
                  .arg(row.KB);
    if (!why.isEmpty()) {
        Inet1.discard();
        return why;
    }
    if (!Inet1.commit(&why)) return why;
    why = package_problem(row, Inet1.target_file(), Inet1.content_type());
    if (!why.isEmpty()) QFile::remove(Inet1.target_file());
    return why;
}

// Why the package of row `index` cannot be fetched into `local` in `folder`;
// "" when it can.
QString fetch_problem(std::size_t index, const QString& folder, const QString& local) {
    if (const QString why = row_problem(products().product_table.at(index)); !why.isEmpty()) return why;
    if (const auto other = row_fetched_under_the_same_name(index))
        return QStringLiteral("its package is named like that of \"%1\", fetched before it; run Novarel again for it")
            .arg(products().product_table[*other].list_label);
    if (common::make_path(folder + u'/') == QLatin1String("False") || !stays_inside(folder, local))
        return QStringLiteral("there is no place for it in %1").arg(folder);
    return {};
}

}  // namespace

void frm_main::start_retrieve_page() {
    progbar_total->setRange(0, bar_value(sum_selected_kb()));
    progbar_total->setValue(0);
    image_count = 2;
    tick_clock_.start();
    last_tick_ms_ = 0;
    last_tick_bytes_ = 0;
    Timer1.start();
    cmd_back->setEnabled(false);
    cmd_next->setEnabled(false);
    show_page(fra_retrieve);
    start_download();
}

void frm_main::start_download() {
    const std::optional<std::size_t> next = next_download_row();
    if (!next) {
        finish_downloads();
        return;
    }
    downloads().current_row = next;
    const ProductRow& row = products().product_table[*next];
    const QString folder = novarel_dir() + QStringLiteral("/updates");
    const QString local = package_path(row.PKG);
    if (const QString why = fetch_problem(*next, folder, local); !why.isEmpty()) {
        platform::report(platform::Severity::error, QStringLiteral("%1: %2").arg(row.PKG, why));
        book_download(false, why);
        download_next();
        return;
    }
    platform::show_elided_right(lbl_app, row.APP);
    platform::show_elided_middle(lbl_dfile, row.PKG);
    DownloadFile(package_url(row), local, row.KB);
}

void frm_main::DownloadFile(const QUrl& URL, const QString& LocalFileName, const QString& dSize) {
    common::TransferLimits limits = package_limits_;
    limits.max_body_bytes = package_cap_bytes(dSize);
    Inet1.set_limits(limits);
    probbar_single->setRange(0, bar_value(QLocale::c().toLongLong(dSize)));
    probbar_single->setValue(0);
    Inet1.start_to_file(URL, LocalFileName);
}

// A package counts only when it arrived whole with status 200, not much
// shorter and at most about twice its listed size, and is what its row says
// it is; anything else (another status, an error page, a cut, endless or
// dripping body, a time-out, no connection, a file of the wrong kind) books
// the row as not fetched, with the reason, and the next one starts.
void frm_main::Inet1_StateChanged(int state) {
    if (state != common::transfer_state::response_received && state != common::transfer_state::error) return;
    if (!downloads().current_row) return;  // already booked
    QString why = Inet1.error_text();
    if (state == common::transfer_state::response_received)
        why = take_package(Inet1, products().product_table.at(*downloads().current_row));
    const bool arrived = why.isEmpty();
    if (!arrived)
        platform::report(platform::Severity::error,
                         QStringLiteral("Download of %1 failed: %2").arg(Inet1.url().toString(), why));
    book_download(arrived, why);
    // The next transfer starts once this one has finished reporting.
    QTimer::singleShot(0, this, &frm_main::download_next);
}

void frm_main::on_package_progress(qint64 bytes) {
    const qint64 kb = qRound64(bytes / 1024.0);
    probbar_single->setValue(bar_value(std::min<qint64>(kb, probbar_single->maximum())));
    const qint64 total = downloads().downloaded_kb + probbar_single->value();
    progbar_total->setValue(bar_value(std::min<qint64>(total, progbar_total->maximum())));
}

void frm_main::download_next() {
    probbar_single->setValue(0);
    progbar_total->setValue(bar_value(std::min<qint64>(downloads().downloaded_kb, progbar_total->maximum())));
    start_download();
}

void frm_main::finish_downloads() {
    lbl_app->clear();
    lbl_dfile->clear();
    lbl_status->clear();
    Timer1.stop();
    pic_logo2->setPixmap(ImageList1.front());
    set_next_caption(NextCaption::exit);
    cmd_next->setEnabled(true);
    cmd_cancel->setEnabled(false);
    const InstallResult result = install_updates();
    if (relaunch_through_updater(result)) return;
    fra_download->hide();
    show_outcomes(result);
    show_status(result.status);
}

// All went well and there is nothing to tell: the system is up to date.
// Otherwise each chosen update with what became of it, so the user sees which
// one failed and why, or what an installed one left out.
void frm_main::show_outcomes(const InstallResult& result) {
    const bool noted = std::any_of(result.outcomes.begin(), result.outcomes.end(),
                                   [](const RowOutcome& o) { return !o.note.isEmpty(); });
    if (!result.failed && !noted) {
        lbl_updated2->show();
        return;
    }
    lst_results->clear();
    for (const RowOutcome& o : result.outcomes) {
        QString text = o.why.isEmpty() ? QStringLiteral("Installed") : QStringLiteral("Not installed: ") + o.why;
        if (o.why.isEmpty() && !o.note.isEmpty()) text += QStringLiteral("\n") + o.note;
        lst_results->addItem(o.label + QStringLiteral("\n") + text);
    }
    lst_results->show();
}

void frm_main::Timer1_Timer() {
    update_image();
    const qint64 bytes = Inet1.busy() ? Inet1.bytes_received() : 0;
    const qint64 now_ms = tick_clock_.elapsed();
    const double seconds = std::max<qint64>(now_ms - last_tick_ms_, 1) / 1000.0;
    lbl_status->setText(status_line(bytes, ((bytes - last_tick_bytes_) / 1024.0) / seconds));
    last_tick_ms_ = now_ms;
    last_tick_bytes_ = bytes;
}

void frm_main::update_image() {
    if (int(ImageList1.size()) < image_count) image_count = 4;
    pic_logo2->setPixmap(ImageList1[std::size_t(image_count - 1)]);
    ++image_count;
}

}  // namespace novarel
