/*
 * Turns a title, a cover type and a search mode into searches of the vendor's list, outside sites
 * or a request to the vendor. search_plan() only names the steps and runs none of them; the search
 * functions below carry them out one at a time. The address builders have no side effects, and the
 * functions that use them open the page and write the log line. search_quandrel() works on the
 * shared cover list state instead, and its result tells whether the steps after a list search are
 * due.
 */
#include "shell/mod_search.h"

#include "common/request_url.h"
#include "common/url_opener.h"
#include "common/vendor_web.h"
#include "foundation/mod_log.h"
#include "shell/frm_main_web.h"
#include "shell/web_page.h"

#include <QUrl>

namespace tarvex {
namespace {

using enum SearchStep;

// The mode text is matched exactly, case included, so a name changed here must change wherever
// modes are stored or compared. The first row, for example, gives the list search, then a request,
// then CdCovers.
struct ModeRow {
    const char* mode;
    bool list_first;
    std::vector<SearchStep> steps;
};

// With the download module on; the steps after a list search run only when
// it found nothing.
const ModeRow mode_table[] = {
    {"QD w/ request, then CdCovers", true, {request, cdcovers}},
    {"QD, then CdCovers", true, {cdcovers}},
    {"QD, then DVDCoverArt", true, {dvdcoverart}},
    {"QD, then MegaSearch", true, {megasearch}},
    {"QD w/ request", true, {request}},
    {"QD", true, {}},
    {"DVDCoverArt", false, {dvdcoverart}},
    {"MegaSearch", false, {megasearch}},
    {"CdCovers", false, {cdcovers}},
};

bool is_one_of(const QString& mode, const char* a, const char* b) {
    return mode == QLatin1String(a) || mode == QLatin1String(b);
}

QString encoded(const QString& value) { return QString::fromLatin1(common::encode_query_value(value)); }

// Blanks as "+", everything else encoded as usual.
QString plus_encoded(const QString& value) {
    // "star wars" becomes "star+wars". Two blanks in a row give two plus signs, since split()
    // keeps the empty part between them.
    QStringList parts;
    for (const QString& part : value.split(u' ')) parts << encoded(part);
    return parts.join(u'+');
}

QString site(const char* host) { return QStringLiteral("http://") + QLatin1String(host); }

void open_site(const QString& address, const QString& log_line) {
    // A browser that does not open is logged by the opener; no success is claimed then.
    if (open_web_page(address)) add_log(log_line, 1);
}

}  // namespace

SearchPlan search_plan(const QString& search_mode, bool download_module_on) {
    // Neither the vendor's list nor a request is used here. Whatever is not a DVDCoverArt or
    // MegaSearch mode ends at CdCovers, even plain "QD" and a mode the table does not know.
    if (!download_module_on) {
        if (is_one_of(search_mode, "DVDCoverArt", "QD, then DVDCoverArt")) return {false, {dvdcoverart}};
        if (is_one_of(search_mode, "MegaSearch", "QD, then MegaSearch")) return {false, {megasearch}};
        return {false, {cdcovers}};
    }
    for (const ModeRow& row : mode_table)
        if (search_mode == QLatin1String(row.mode)) return {row.list_first, row.steps};
    return {};
}

// "DVD-MOVIE" is put in first so that it heads both the short and the long list; the long one
// names it again at its place among the DVD types.
QStringList search_type_list(const QString& search_mode) {
    QStringList types{QStringLiteral("DVD-MOVIE")};
    if (is_one_of(search_mode, "QD, then DVDCoverArt", "DVDCoverArt")) return types;
    for (const char* type : {"CD-DREAMCAST", "CD-MOVIE", "CD-PC", "CD-PSX", "CD-PSX2", "CD-VCD", "CD-XBOX",
                             "DVD-AUDIO", "DVD-MOVIE", "DVD-PC", "DVD-PSX2", "DVD-XBOX", "JEWEL-DREAMCAST",
                             "JEWEL-PC", "JEWEL-PSX", "JEWEL-VCD", "JEWEL-XBOX"})
        types << QLatin1String(type);
    return types;
}

QString search_group(const QString& search_type) {
    // "DVD Covers" is the settings' default type; it names the DVD group too.
    if (is_one_of(search_type, "DVD-AUDIO", "DVD Covers")) return QStringLiteral("dvd");
    // "CD-PSX2" loses its prefix and becomes "psx2"; "CD-MOVIE" and "DVD-MOVIE" both come down to
    // "movie" and so give "dvd". "DVD-AUDIO" has to be caught above, or it would end as "audio".
    QString group = search_type;
    for (const char* prefix : {"DVD-", "CD-", "JEWEL-"}) group.remove(QLatin1String(prefix), Qt::CaseSensitive);
    group = group.toLower();
    return group == QLatin1String("movie") ? QStringLiteral("dvd") : group;
}

bool dvdcoverart_takes(const QString& search_type) {
    return search_type == QLatin1String("DVD Covers") || search_type.startsWith(QLatin1String("DVD-"));
}

QString cdcovers_address(const QString& text, const QString& search_type) {
    return site(cdcovers_host) + QStringLiteral("/search.php?group=") + encoded(search_group(search_type)) +
           QStringLiteral("&terms=") + encoded(text);
}

// Blanks in the text go out as "+" here, whereas cdcovers_address() leaves them to the ordinary
// encoding.
QString megasearch_address(const QString& text, const QString& search_type) {
    return site(megasearch_host) + QStringLiteral("/search.php?terms=") + plus_encoded(text) +
           QStringLiteral("&group=") + encoded(search_group(search_type));
}

QString dvdcoverart_address(const QString& text) {
    return site(dvdcoverart_host) + QStringLiteral("/dvdcoverart/search.php?dowhat=search&keywords=") +
           plus_encoded(text) + QStringLiteral("&mod=and&iso=all");
}

QString covers_needed_address(const QString& text) {
    QString title = text;
    // Done on the plain text, before encoding: "Alien (1979) & More" is sent as "Alien 1979 and
    // More".
    title.remove(u'(').remove(u')').replace(u'&', QStringLiteral("and"));
    return common::vendor_web_base() + QStringLiteral("/modules.php?name=Covers_Needed&op=submit&dvdtitle=") +
           encoded(title);
}

// Matches any part of a title, not whole words: "art" also finds "Martian".
QList<CoverRow> matching_covers(const CoverTable& table, const QString& text) {
    const QString wanted = text.toLower();
    QList<CoverRow> found;
    for (const CoverRow& row : table.rows)
        if (row.title.toLower().contains(wanted)) found.append(row);
    return found;
}

QString search_count_text(int section_count, int found) {
    return QString::number(section_count) + QStringLiteral(" Total Covers's     ") + QString::number(found) +
           QStringLiteral("  Search results found");
}

void search_cdcovers(const QString& text, const QString& search_type) {
    open_site(cdcovers_address(text, search_type), QStringLiteral("Submited search to Cd Covers for ") + quoted(text));
}

void search_megasearch(const QString& text, const QString& search_type) {
    open_site(megasearch_address(text, search_type), QStringLiteral("Submited search to ") +
                                                         QLatin1String(megasearch_host) + QStringLiteral(" for ") +
                                                         quoted(text));
}

void search_dvdcoverart(const QString& text, const QString& search_type) {
    // For a type such as "CD-PC" the step ends here, with no page opened and no log line.
    if (!dvdcoverart_takes(search_type)) return;
    open_site(dvdcoverart_address(text), QStringLiteral("Submited search to DVDCoverArt for ") + quoted(text));
}

// Goes through the program's own covers_needed page, not the user's browser. Without a browser
// object nothing is sent and nothing is logged.
void submit_request(const QString& text) {
    WebBrowser1* browser = main_web_browser();
    if (!browser) return;
    browser->covers_needed.navigate(common::request_url(covers_needed_address(text)));
    add_log(QStringLiteral("Submitted Request to Quandrel Covers needed for ") + quoted(text), 1);
}

bool search_quandrel(const QString& text) {
    CoverListState& s = cover_list_state();
    // Matches are taken from the whole current section, not from the view, so a second search is
    // not limited to what the first one found.
    s.view.items = matching_covers(s.current, text);
    const int found = static_cast<int>(s.view.items.size());
    s.view.count_text = search_count_text(s.current.count(), found);
    // Sent after both the items and the count text are set, so that receivers find them matching.
    // It comes before the test for no match: a search without result also empties the shown list
    // and shows a count of 0.
    emit cover_list_events().view_changed();
    if (found == 0) return false;
    const QString count = QString::number(found);
    emit cover_list_events().status(QStringLiteral("Found ") + count + QStringLiteral(" matches for search query at ") +
                                    QUrl(common::vendor_web_base()).host());
    add_log(QStringLiteral("Found ") + count + QStringLiteral(" matches for search query ") + quoted(text), 1);
    return true;
}

}  // namespace tarvex
