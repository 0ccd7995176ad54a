/*
 * Keeps the single DownloadState and does the bookkeeping around each transfer. The wizard sums
 * the selected rows, sets current_row to the row next_download_row gives, and calls book_download
 * when that row is done or refused. Booking sets the row's downloaded value, and this is what
 * moves the search on to the next row.
 */
#include "novarel/mod_download.h"

#include "common/request_url.h"
#include "common/update_list.h"
#include "common/vendor_web.h"
#include "novarel/mod_products.h"

#include <QLocale>
#include <algorithm>

namespace novarel {
namespace {

// Text that is no number reads as 0, and a negative size is raised to 0.
qint64 kb_of(const QString& KB) { return std::max<qint64>(0, QLocale::c().toLongLong(KB)); }

}  // namespace

DownloadState& downloads() {
    static DownloadState state;
    return state;
}

qint64 sum_selected_kb() {
    qint64 sum = 0;
    for (const ProductRow& row : products().product_table)
        if (row.selected) sum += kb_of(row.KB);
    downloads().selected_kb = sum;
    return sum;
}

std::optional<std::size_t> next_download_row() {
    const auto& table = products().product_table;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].selected && !table[i].downloaded) return i;
    return std::nullopt;
}

std::optional<std::size_t> row_fetched_under_the_same_name(std::size_t row) {
    const auto& table = products().product_table;
    for (std::size_t i = 0; i < row && i < table.size(); ++i)
        if (table[i].downloaded.value_or(false) && table[i].PKG == table.at(row).PKG) return i;
    return std::nullopt;
}

QUrl package_url(const ProductRow& row) {
    return common::request_url(common::vendor_web_base() + QLatin1String(common::update_packages_path) +
                               QString::fromLatin1(common::encode_query_value(row.APP)) + u'/' +
                               QString::fromLatin1(common::encode_query_value(row.PKG)));
}

// A listed size of 100 gives 204800 + 65536 = 270336 bytes.
qint64 package_cap_bytes(const QString& KB) { return 2 * kb_of(KB) * 1024 + 64 * 1024; }

qint64 package_floor_bytes(const QString& KB, bool data_file) {
    // For 100 KB this is 99 * 1024 = 101376 bytes, and a program needs half, 50688. A size of 0
    // makes it negative, and the floor becomes 1.
    const qint64 least = (kb_of(KB) - 1) * 1024;
    return std::max<qint64>(data_file ? least : least / 2, 1);
}

void book_download(bool arrived, const QString& why) {
    DownloadState& d = downloads();
    // A second call for the same row does nothing, so its size is not added twice.
    if (!d.current_row) return;
    ProductRow& row = products().product_table.at(*d.current_row);
    // A failed row gets false rather than staying unset, so it is not picked again.
    row.downloaded = arrived;
    if (!arrived) d.why_not[*d.current_row] = why;
    d.downloaded_kb += kb_of(row.KB);
    d.current_row.reset();
}

QString status_line(qint64 bytes, double kb_per_second) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(bytes / 1024.0, 'f', 2) + QStringLiteral(" KB @ ") +
           english.toString(kb_per_second, 'f', 2) + QStringLiteral(" KB/s");
}

}  // namespace novarel
