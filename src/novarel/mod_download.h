#pragma once
#include <QString>
#include <QUrl>
#include <map>
#include <optional>

// Fetching the chosen packages, one after the other, into Novarel's updates
// folder: which row comes next, where it comes from, how much may arrive,
// and how each finished row is booked.
namespace novarel {

struct ProductRow;

struct DownloadState {
    qint64 selected_kb = 0;    // the chosen rows' sizes: the overall bar's end
    qint64 downloaded_kb = 0;  // the listed sizes of the rows booked so far
    std::optional<std::size_t> current_row;  // the row being fetched
    std::map<std::size_t, QString> why_not;  // rows not fetched, and why, in words
};

DownloadState& downloads();

// Adds up the KB of the selected rows into selected_kb and returns it.
qint64 sum_selected_kb();

// The first selected row not yet fetched.
std::optional<std::size_t> next_download_row();

// An earlier row whose package was fetched under the same name as that of
// `row` and waits in the updates folder: fetching `row` would put its package
// in that one's place, and that row would install another's file.
std::optional<std::size_t> row_fetched_under_the_same_name(std::size_t row);

// The vendor's address of a row's package; APP and PKG percent-encoded.
QUrl package_url(const ProductRow& row);

// The most bytes taken for a package listed with `KB`: twice the listed size
// and 64 KiB more (a package rebuilt after the list was written may have
// grown a little). Far more is no such package, and a server cannot fill the disk.
qint64 package_cap_bytes(const QString& KB);

// The fewest bytes a package listed with `KB` may have, at least one byte. The
// list gives sizes rounded up to whole KB, so a data file holds more than its
// listed size less one KB; one shorter was cut off by a server that never
// said how long its reply was. A program, checked whole by its own structure,
// need only be half its listed size less that KB: a shorter reply is no
// program but an error page.
qint64 package_floor_bytes(const QString& KB, bool data_file);

// Books the current row as fetched, or not with the reason, and adds its listed size.
void book_download(bool arrived, const QString& why = {});

// "1,500.00 KB @ 12.50 KB/s": what arrived and how fast.
QString status_line(qint64 bytes, double kb_per_second);

}  // namespace novarel
