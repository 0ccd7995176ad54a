#pragma once
#include <QString>
#include <QStringList>
#include <array>

// What the preferences window shows for a settings value and what it stores
// for a control's state; kept apart from the window so it can be checked
// without a display.
namespace tarvex::options_values {

inline constexpr int tab_count = 6;
inline constexpr int jpeg_quality_min = 60;
inline constexpr int jpeg_quality_max = 100;

const QStringList& search_modes();
// Shown for an empty search mode, and stored on load in its place.
QString empty_search_mode();
// Shown for a search mode that names no entry (an old or edited file), so
// Save never stores an empty mode.
QString unknown_search_mode();

const QStringList& logging_levels();
QString logging_level_text(int level);
int logging_level_of(const QString& text);

const QStringList& update_frequencies();
// "Monthly" for any number of days that is not an entry.
QString list_frequency_text(int days);
int list_frequency_of(const QString& text);

// Legal, Letter, A3, A4, A5, in the list's order.
inline constexpr int paper_entries = 5;
using PaperSelection = std::array<bool, paper_entries>;
const QStringList& paper_templates();
// A selected paper selects the rest of its family (US: Legal, Letter;
// metric: A3, A4, A5); nothing is ever deselected.
PaperSelection whole_paper_families(const PaperSelection& selected);

// The default covers folder, with its closing "/".
QString default_covers_path(const QString& program_dir);

struct CoversPathChoice {
    QString box_text;     // what the path box shows afterwards
    QString covers_path;  // the value stored, always ending in "/"
};
CoversPathChoice saved_covers_path(const QString& box_text, bool alternate_path, const QString& program_dir);

// Whether a cover language passes the cover list, which is what its box
// shows: every language passes while the filter is off, else its flag decides.
bool cover_language_passes(const QString& flag, bool filter_on);

// The tab shown for a stored tab number; out-of-range numbers show the first.
int shown_tab(int options_tab);
int shown_jpeg_quality(int jpeg_quality);

}  // namespace tarvex::options_values
