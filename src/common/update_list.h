#pragma once
#include <QString>
#include <cstddef>
#include <vector>

// The vendor's update list: tagged records of [APP], [TITLE], [OBJECT], [VER],
// [PKG] and [KB]. Tarvex's update check and Novarel read it with this one
// scanner; Tarvex takes the first four fields of a record, Novarel all six.
namespace common {

// The list's web path on the vendor's server.
inline constexpr const char* update_list_path = "/content/novarel/UpdateList/nv41engine.txt";
// Where the packages lie: this path + APP + "/" + PKG.
inline constexpr const char* update_packages_path = "/content/novarel/";

// The start of the page a browser shows for a list the server does not have.
inline constexpr const char* not_found_page_start = "<HEAD><TITLE>HTTP 404 Not Found</TITLE>";

// Longest list text taken; a longer one is refused as a whole.
inline constexpr std::size_t update_list_max_chars = 1024 * 1024;

struct UpdateRecord {
    QString APP;
    QString TITLE;
    QString OBJECT;
    QString VER;
    QString PKG;
    QString KB;
    friend bool operator==(const UpdateRecord&, const UpdateRecord&) = default;
};

struct UpdateListRules {
    // Six fields, a record ending with [KB] (Novarel); otherwise the first
    // four, a record ending with [VER] (Tarvex).
    bool all_six_fields = true;
    // Records kept; reading stops at the first one beyond.
    std::size_t max_records = 100;
};

enum class UpdateListPage {
    records,        // a list (perhaps without any record)
    server_down,    // the browser's page for a server it could not reach
    not_found,      // the browser's 404 page
    too_long,       // longer than update_list_max_chars
};

struct UpdateList {
    UpdateListPage page = UpdateListPage::records;
    std::vector<UpdateRecord> records;  // complete records in list order
    bool records_dropped = false;       // the list held more than max_records
    bool blank = true;                  // nothing but blanks: an empty list, not another page
};

// Reads `text` as the list. Error pages are recognised by their exact start.
// The browser's plain-text wrapping ("<HEAD></HEAD>" CR LF "<BODY><PRE>" and
// "</PRE></BODY>") is removed first. A field counts only when its opening tag
// stands exactly where the scan is; its value runs (at least one character)
// up to its closing tag or the end of the text. Values are taken as they
// stand. After the last field of a record one character is always stepped
// over, so the next record's first tag must not follow directly.
UpdateList parse_update_list(const QString& text, const UpdateListRules& rules = {});

// Why a record's [VER] cannot be offered ("the version "1.2.x" is not a
// version number"); empty when it is a version (is_version).
QString version_fault(const QString& VER);

}  // namespace common
