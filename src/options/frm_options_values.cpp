/*
 * Converts between settings values and what the preferences controls show, in plain functions that
 * keep no changing state. One table of text and number pairs supplies a list's entries, the text
 * for a number and the number for a text, so the three agree. A value with no entry is turned into
 * a fixed fallback or a limit instead of being reported as an error.
 */
#include "options/frm_options_values.h"

#include <algorithm>

namespace tarvex::options_values {
namespace {

struct Named {
    const char* text;
    int value;
};

// Logging levels and update intervals in list order.
constexpr Named levels[] = {{"Minimal", 0}, {"Extended", 1}, {"Extensive", 2}, {"Everything", 3}, {"Nothing", -1}};
// "Never" is stored as 0, so zero is a real entry here. 14 days matches nothing, shows "Monthly",
// and reads back as 30.
constexpr Named frequencies[] = {{"Monthly", 30}, {"Weekly", 7}, {"Daily", 1}, {"Never", 0}};

template <size_t N>
QStringList texts_of(const Named (&table)[N]) {
    QStringList out;
    for (const Named& n : table) out << QLatin1String(n.text);
    return out;
}

template <size_t N>
QString text_for(const Named (&table)[N], int value, const char* fallback) {
    for (const Named& n : table)
        if (n.value == value) return QLatin1String(n.text);
    return QLatin1String(fallback);
}

// The text must match an entry exactly, including case; the first match wins and anything else
// gives the fallback.
template <size_t N>
int value_for(const Named (&table)[N], const QString& text, int fallback) {
    for (const Named& n : table)
        if (text == QLatin1String(n.text)) return n.value;
    return fallback;
}

// These are indexes into PaperSelection and must keep the order of paper_templates().
enum Paper { legal, letter, a3, a4, a5 };

}  // namespace

// The first entry is also the answer for an unknown mode, so reordering the list changes that
// fallback.
const QStringList& search_modes() {
    static const QStringList modes = {"QD, then MegaSearch", "QD, then DVDCoverArt", "QD, then CdCovers", "QD",
                                      "MegaSearch",          "DVDCoverArt",          "CdCovers"};
    return modes;
}

QString empty_search_mode() { return QStringLiteral("MegaSearch"); }
QString unknown_search_mode() { return search_modes().front(); }

const QStringList& logging_levels() {
    static const QStringList list = texts_of(levels);
    return list;
}

QString logging_level_text(int level) { return text_for(levels, level, "Minimal"); }
int logging_level_of(const QString& text) { return value_for(levels, text, 0); }

const QStringList& update_frequencies() {
    static const QStringList list = texts_of(frequencies);
    return list;
}

QString list_frequency_text(int days) { return text_for(frequencies, days, "Monthly"); }
int list_frequency_of(const QString& text) { return value_for(frequencies, text, 30); }

const QStringList& paper_templates() {
    static const QStringList list = {"8 1/2 x 14 [Legal]", "8 1/2 x 11 [Letter]", "297 x 420 mm [A3]",
                                     "210 x 297 mm [A4]", "148 x 210 mm [A5]"};
    return list;
}

// Both families are judged from the incoming selection and flags are only switched on. With just
// A4 selected, A3 and A5 join it while Legal and Letter stay off.
PaperSelection whole_paper_families(const PaperSelection& selected) {
    PaperSelection out = selected;
    const bool us = selected[legal] || selected[letter];
    const bool metric = selected[a3] || selected[a4] || selected[a5];
    if (us) out[legal] = out[letter] = true;
    if (metric) out[a3] = out[a4] = out[a5] = true;
    return out;
}

QString default_covers_path(const QString& program_dir) { return program_dir + QStringLiteral("/Covers/"); }

// With the alternate path on, "/data/art" becomes "/data/art/" in both the box and the stored
// value. With it off, or with an empty box, the box text stays and the default folder is stored.
CoversPathChoice saved_covers_path(const QString& box_text, bool alternate_path, const QString& program_dir) {
    CoversPathChoice out{box_text, default_covers_path(program_dir)};
    if (!box_text.isEmpty() && alternate_path) {
        if (!out.box_text.endsWith(u'/')) out.box_text += u'/';
        out.covers_path = out.box_text;
    }
    return out;
}

int shown_tab(int options_tab) { return options_tab >= 0 && options_tab < tab_count ? options_tab : 0; }

// Unlike the tab, an outside value moves to the nearest limit: 40 shows 60.
int shown_jpeg_quality(int jpeg_quality) { return std::clamp(jpeg_quality, jpeg_quality_min, jpeg_quality_max); }

bool cover_language_passes(const QString& flag, bool filter_on) {
    return !filter_on || flag == QLatin1String("True");
}

}  // namespace tarvex::options_values
