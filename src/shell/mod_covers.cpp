/*
 * Reads one key's section of the cover list into the current or the fresh table and derives from a
 * table the rows and count text to show. filter_cover_list goes the whole way for the current
 * covers, while load_cover_section only fills a table, so fill_cover_list must follow before its
 * rows show. The view holds its own row list, so clearing a table leaves the shown rows alone
 * until the next fill.
 */
#include "shell/mod_covers.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/state_reset.h"

#include <numeric>

namespace tarvex {
namespace {

// The reset drops tables, view and letter together and sends no view_changed.
const bool cover_list_reset_registered = platform::register_state_reset("shell_cover_list", [] { cover_list_state() = {}; });

CoverTable& table_of(CoverTableKind kind) {
    CoverListState& s = cover_list_state();
    return kind == CoverTableKind::current ? s.current : s.fresh;
}

std::optional<CoverTableKind> table_named(const QString& which) {
    if (which == QLatin1String("Current")) return CoverTableKind::current;
    if (which == QLatin1String("New")) return CoverTableKind::fresh;
    return std::nullopt;
}

std::optional<QByteArray> read_cover_list() {
    return platform::read_file_capped(cover_list_path(), cover_list_limit_bytes);
}

// The list is shown empty (it could not be read, or holds no letter view).
void show_empty_view() {
    CoverView& view = cover_list_state().view;
    view.items.clear();
    view.count_text.clear();
    emit cover_list_events().view_changed();
}

void report_unreadable() {
    add_log(get_text(1037), 1);
    emit cover_list_events().status(get_text(1037));
}

// ASCII digits only; QChar::isDigit would also accept those of other scripts.
bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

CoverListState& cover_list_state() {
    static CoverListState state;
    (void)cover_list_reset_registered;
    return state;
}

const CoverTable& cover_table(CoverTableKind kind) { return table_of(kind); }

CoverListEvents& cover_list_events() {
    static CoverListEvents events;
    return events;
}

QString cover_list_path() { return platform::paths::program_dir() + QStringLiteral("/cover_list.dat"); }
QString new_covers_path() { return platform::paths::program_dir() + QStringLiteral("/new_covers.txt"); }

void parse_cover_list(const QString& key, QByteArrayView block, const QString& which) {
    const std::optional<CoverTableKind> kind = table_named(which);
    if (!kind) return;
    std::function<bool(const QString&)> keep;
    // An empty keep takes every title. Refused titles never reach the table, so a changed filter
    // setting shows only after the section is parsed again.
    if (*kind == CoverTableKind::current && program_settings().Filter_Languages)
        keep = [](const QString& title) { return language_filter_allows(title); };
    table_of(*kind).rows = parse_cover_rows(key, block, keep);
}

void load_cover_section(const QString& key, const QString& which) {
    const std::optional<CoverTableKind> kind = table_named(which);
    // Cleared before reading, so an unreadable file or a missing section leaves the table empty
    // instead of holding another key's rows.
    if (kind) table_of(*kind).rows.clear();
    const std::optional<QByteArray> text = read_cover_list();
    if (!text) return;
    // The block points into text, which must outlive the parsing. An unknown `which` leaves kind
    // empty and unequal to fresh: the current section is cut, and parse_cover_list then drops it.
    const std::optional<QByteArrayView> block = cut_cover_section(*text, key, kind == CoverTableKind::fresh);
    if (block) parse_cover_list(key, *block, which);
}

bool filter_cover_list(const QString& key) {
    CoverListState& s = cover_list_state();
    // The fresh table stays empty after this call until load_cover_section fills it.
    s.current.rows.clear();
    s.fresh.rows.clear();
    // The view changes once, to what it ends as: a view that went empty in
    // between would lose the covers the user had chosen in it.
    const std::optional<QByteArray> text = read_cover_list();
    if (!text) {
        add_log(get_text(1036), 1);
        show_empty_view();
        report_unreadable();
        return false;
    }
    const std::optional<QByteArrayView> block = cut_cover_section(*text, key, false);
    if (!block) {
        show_empty_view();
        report_unreadable();
        return false;
    }
    parse_cover_list(key, *block, QStringLiteral("Current"));
    // The tag of such a key was found like that of an ordinary section, so its rows are in the
    // current table although the view is emptied.
    if (key.startsWith(QLatin1String("NEW"))) {
        show_empty_view();
        return false;
    }
    fill_cover_list(key);
    return true;
}

// Gives zero-based row numbers in table order. Only the first character of `letter` counts, in
// either case: "Ab" lists titles starting with a or A. An empty letter lists nothing.
std::vector<int> cover_view_rows(const CoverTable& table, const QString& segment, const QString& letter) {
    std::vector<int> rows;
    if (segment == QLatin1String("Complete List") || segment == QLatin1String("New Covers")) {
        rows.resize(static_cast<std::size_t>(table.count()));
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    const bool digits = segment == QLatin1String("0-9");
    if (!digits && letter.isEmpty()) return rows;
    const QChar first = digits ? QChar() : letter.front().toLower();
    for (int i = 0; i < table.count(); ++i) {
        const QString& title = table.rows[i].title;
        if (title.isEmpty()) continue;
        if (digits ? is_digit(title.front()) : title.front().toLower() == first) rows.push_back(i);
    }
    return rows;
}

QString cover_count_text(int listed, int total, const QString& key) {
    return QString::number(listed) + QStringLiteral("  Covers in Section   ") + QString::number(total) +
           QStringLiteral(" Total in Category ") + key;
}

void fill_cover_list(const QString& key) {
    CoverListState& s = cover_list_state();
    const QString& segment = program_settings().Cover_Segment;
    const CoverTable& source = segment == QLatin1String("New Covers") ? s.fresh : s.current;
    const std::vector<int> rows = cover_view_rows(source, segment, s.letter);
    CoverView& view = s.view;
    // Row numbers do not repeat, so equal counts mean the whole table is listed, also when a
    // letter happens to match every title; the QList then shares its data instead of copying rows.
    if (rows.size() == static_cast<std::size_t>(source.count())) {
        view.items = source.rows;
    } else {
        view.items.clear();
        view.items.reserve(static_cast<qsizetype>(rows.size()));
        for (int row : rows) view.items.append(source.rows[row]);
    }
    // The total counts the current table even when new covers are listed: 12 shown beside 340
    // current rows gives 12 and 340.
    view.count_text = cover_count_text(static_cast<int>(view.items.size()), s.current.count(), key);
    emit cover_list_events().view_changed();
}

}  // namespace tarvex
