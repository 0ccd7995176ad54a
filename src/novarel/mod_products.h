#pragma once
#include <QString>
#include <optional>
#include <vector>

// Novarel's view of the update list: which products are installed, which
// records the list offers, what version of each is installed here and which
// of them are newer. Windows only show what these passes leave behind.
namespace novarel {

// One update-list record and what the passes found out about it.
struct ProductRow {
    QString APP;
    QString TITLE;
    QString OBJECT;
    QString PKG;
    QString KB;
    QString installed_version{};
    QString VER{};
    bool needs_update = false;
    QString list_label{};
    bool selected = false;
    std::optional<bool> downloaded{};  // unset until the download sequence reaches the row
};

// An item of the list of available updates, bound to its row.
struct AvailableItem {
    QString label;
    std::size_t row = 0;
};

// A record of the list that is not offered, and why, in words for the window.
struct RefusedRecord {
    QString TITLE;  // as a message may show it
    QString why;
};

struct ProductsState {
    std::vector<ProductRow> product_table;  // the records read, in list order
    QString list_page_text;
    bool list_fetched = false;
    bool list_failed = false;
    // Records of the list that were left out, one line each in words for
    // the window, and whether the list held more records than are read.
    std::vector<RefusedRecord> refused;
    bool records_dropped = false;
    // Set by the product scan from the products' "installed" values.
    bool main_installed = false;
    bool updater_key_installed = false;
    bool second_product_installed = false;
};

ProductsState& products();

// Status texts the wizard shows.
inline constexpr const char* server_down_text = "Update Server Not Available";
inline constexpr const char* no_list_text = "No Beta Version is currently Available";
inline constexpr const char* up_to_date_text = "Your Computer System is up to date";
inline constexpr const char* list_too_large_text = "The update list is larger than the 1 MB Novarel accepts";
inline constexpr const char* list_unreadable_text = "The server sent a page that is no update list";

// Registry keys below HKEY_LOCAL_MACHINE.
inline constexpr const char* vendor_key = "Software\\Orlenda\\";

// Reads list_page_text into product_table. An error page, a page too long
// to be a list, or a page with text but no record, sets list_failed and gives
// the status text to show; otherwise "" and list_failed is cleared. Records
// that could not be installed safely (names that would leave their folder or
// key, an unknown install class, a size that is no positive number, a
// version that is none) are logged, left out and listed in `refused`. A
// record that repeats an earlier one (the same APP, TITLE, OBJECT, PKG and
// VER) is one update: it is read once.
QString parse_product_updates();

// The status line for what the list read left out; "" when nothing was.
QString refusal_status();

// The version, needs-update and list passes: fills installed_version,
// needs_update, list_label and selected of every row, records a component
// whose file is present without its key, and returns the items to offer
// (empty: the system is up to date). Rows for one file (one folder, the name
// without regard to case) are one update: the file's installed version is
// the newest recorded under any of their titles, and only the newest
// version newer than that is offered.
std::vector<AvailableItem> compare_installed_versions();

// True when `available` is newer than `installed`; the rule Tarvex uses too.
bool version_is_newer(const QString& installed, const QString& available);

// The folder a row's package is installed into; "" when it has none.
QString install_folder(const ProductRow& row);

// Sets the three product flags from the registry (the scan's steps 1 to 3).
void scan_product(int step);

// The "install_dir" of Software\Orlenda\<app>, when it is an absolute path to
// an existing folder; "" otherwise, with a log line when a value was there.
QString product_install_dir(const QString& app);

}  // namespace novarel
