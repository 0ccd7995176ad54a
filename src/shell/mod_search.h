#pragma once
#include "shell/mod_covers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Searching for a cover by title: in the vendor's cover list, on three
// outside cover sites opened in the user's browser, or by asking the vendor
// for the cover (a covers-needed request). The search mode from the options
// decides which, and in which order.
namespace tarvex {

// The outside sites' hosts. They resolve nowhere until real ones are set here.
inline constexpr const char* cdcovers_host = "cdcovers.invalid";
inline constexpr const char* megasearch_host = "megasearch.invalid";
inline constexpr const char* dvdcoverart_host = "dvdcoverart.invalid";

// The search mode a window finds empty becomes this one.
inline constexpr const char* default_search_mode = "QD, then CdCovers";
// Longest search text taken: it goes into addresses and log lines.
inline constexpr int search_text_limit = 256;

enum class SearchStep { request, cdcovers, megasearch, dvdcoverart };

// What one search does: perhaps the vendor's list first, then the steps; the
// steps after a list search run only when it found nothing.
struct SearchPlan {
    bool list_first = false;
    std::vector<SearchStep> steps;
    bool operator==(const SearchPlan&) const = default;
};

// With the download module off only an outside site is searched; with it on
// the mode's table applies. A mode it does not know does nothing.
SearchPlan search_plan(const QString& search_mode, bool download_module_on);

// The type list for the mode: "DVD-MOVIE" alone for the DVDCoverArt modes.
QStringList search_type_list(const QString& search_mode);

// The group that sites A and B take for a cover type ("DVD-MOVIE" -> "dvd").
QString search_group(const QString& search_type);
// Site C has DVD covers only.
bool dvdcoverart_takes(const QString& search_type);

// Addresses; the search text and the group are always encoded, so a typed
// "&", "#" or "=" stays part of the value.
QString cdcovers_address(const QString& text, const QString& search_type);
QString megasearch_address(const QString& text, const QString& search_type);
QString dvdcoverart_address(const QString& text);
QString covers_needed_address(const QString& text);

// The covers of `table` whose title holds `text` without regard to case, in
// table order; the empty text finds them all.
QList<CoverRow> matching_covers(const CoverTable& table, const QString& text);

// lbl_count after a search.
QString search_count_text(int section_count, int found);

// The searches themselves: each opens its site or sends its request and
// writes its log line.
void search_cdcovers(const QString& text, const QString& search_type);
void search_megasearch(const QString& text, const QString& search_type);
void search_dvdcoverart(const QString& text, const QString& search_type);
void submit_request(const QString& text);
// Shows the matches of the current section as the cover list's view; true
// when there is at least one, which the status line and the log then tell.
bool search_quandrel(const QString& text);

}  // namespace tarvex
