/*
 * Converts the settings record to and from the settings text that secure_state() holds. Tables tie
 * a key's name and default to a pointer to its record field, so reading and writing walk the same
 * rows. read_settings looks keys up, converts them by field type, repairs a few values and passes
 * language flags to cover_language_flags(). save_settings builds a whole new text, replaces the
 * one in memory and then has it written to disk. The text must be loaded before read_settings, and
 * read_settings must run before a save, or zero values would replace the stored ones.
 */
#include "foundation/mod_settings.h"

#include "foundation/mod_secure.h"
#include "platform/numeric.h"
#include "platform/paths.h"

#include <QLocale>
#include <type_traits>
#include <variant>

namespace tarvex {
namespace {

using Field = std::variant<bool ProgramSettings::*, qint16 ProgramSettings::*, qint32 ProgramSettings::*,
                           QDateTime ProgramSettings::*, QString ProgramSettings::*>;

// Exceptions to the plain fetch, convert and store. read_section and append_section test the two
// printer rules through is_saved_printer_key, read_key acts on paper_size, and value_text acts on
// written_false.
enum class KeyRule {
    plain,
    written_false,  // First_Run: read as stored, always written "False"
    saved_printer,  // only when Save_Printer is True
    paper_size,     // saved printer; read into paper_code and saved_paper_code, written from saved_paper_code
};

// One row of the key tables. The type of the member held in field decides how the text is
// converted, in both directions. Names are turned into QString as Latin-1, fallbacks as UTF-8.
struct Key {
    const char* name;
    const char* fallback;  // the default as text; nullptr: computed_default
    Field field;
    KeyRule rule = KeyRule::plain;
};

// A section's keys in file order, which is also the order they are read in. empty_lines is the
// number of blank lines written after the last key.
struct Section {
    const char* name;
    std::vector<Key> keys;
    int empty_lines;
};

using PS = ProgramSettings;

// The forms dates are written in, and read in first.
constexpr const char* date_time_form = "yyyy-MM-dd HH:mm:ss";
constexpr const char* date_form = "yyyy-MM-dd";

// Keys whose name is the tail of a longer key of the same section come first
// (Mode before Download_Mode): older readers took the first match and matched
// inside longer keys, so this order is part of the file format.
const std::vector<Section>& sections_before_languages() {
    // Within PRINTER, Save_Printer has to stand before the keys with a printer rule: read_section
    // decides whether to read those from the Save_Printer value it has just stored.
    static const std::vector<Section> sections = {
        {"REGISTRATION", {{"UserName", "", &PS::UserName}, {"Password", "", &PS::Password}}, 1},
        {"PROG_STATS",
         {{"First_Run", "True", &PS::First_Run, KeyRule::written_false},
          {"Installed", "False", &PS::Installed},
          {"Personalized_Stats", "False", &PS::Personalized_Stats},
          {"Times_Run", "1", &PS::Times_Run},
          {"PrevList_Date", nullptr, &PS::PrevList_Date},
          {"Last_Update", "", &PS::Last_Update}},
         1},
        {"SETTINGS",
         {{"Current_Skin", "Paper.skn", &PS::Current_Skin},
          {"Mode", "DVD Full Cover", &PS::Mode},
          {"Alternate_Path", "False", &PS::Alternate_Path},
          {"Covers_Path", nullptr, &PS::Covers_Path},
          {"Case_Type", "1 or 2 Disc Case", &PS::Case_Type},
          {"Multiprint", "False", &PS::multi_print_on},
          {"Downloads", "False", &PS::download_module_on},
          {"Download_Mode", "DVD-MOVIE", &PS::download_section},
          {"Logging", "True", &PS::Logging},
          {"Sorting", "None", &PS::Sorting},
          {"Logging_Level", "2", &PS::Logging_Level},
          {"Check_Update", "True", &PS::Check_Update},
          {"Cover_Segment", "A", &PS::Cover_Segment},
          {"List_Frequency", "30", &PS::List_Frequency},
          {"CutLines", "True", &PS::CutLines},
          {"FoldLines", "False", &PS::FoldLines},
          {"Jpeg_Quality", "70", &PS::Jpeg_Quality},
          {"Options_Tab", "0", &PS::Options_Tab},
          {"Delete_Covers", "False", &PS::Delete_Covers},
          {"No_Statistics", "False", &PS::No_Statistics},
          {"No_Statistics_Forever", "False", &PS::No_Statistics_Forever},
          {"Search_Mode", "QD, then MegaSearch", &PS::Search_Mode},
          {"Search_Type", "DVD Covers", &PS::Search_Type}},
         1},
        {"COVERS_NEEDED", {{"CN_Exact_Match", "True", &PS::CN_Exact_Match}, {"CN_Load", "True", &PS::CN_Load}}, 1},
        {"PRINTER",
         {{"CMD_Close_Print_Success", "True", &PS::CMD_Close_Print_Success},
          {"Save_Printer", "False", &PS::Save_Printer},
          {"No_8x11_Nag", "False", &PS::No_8x11_Nag},
          {"Print_Copies", "1", &PS::Print_Copies, KeyRule::saved_printer},
          {"Paper_Size", "5", &PS::saved_paper_code, KeyRule::paper_size},
          {"Selected_Printer", "Disabled", &PS::Selected_Printer, KeyRule::saved_printer},
          // "-4" is the value of the "High Resolution" quality, the only
          // default a saved set-up without this line can sensibly get.
          {"Quality", "-4", &PS::Quality, KeyRule::saved_printer}},
         1},  // two when a printer set-up is saved
        {"TEMPLATE",
         {{"Disc_Template", "Avery [US] Regular", &PS::Disc_Template},
          {"DVD_Template", "Alpha Single DVD Case [Letter]", &PS::DVD_Template},
          {"Inlay_Template", "No Fold Inlay [Letter]", &PS::Inlay_Template},
          {"Jewel_Template", "Avery [US] Regular", &PS::Jewel_Template},
          {"MiniDisc_Jewel_Template", "Generic Mini-Disc Case [Letter]", &PS::MiniDisc_Jewel_Template},
          {"VHS_Template", "Generic VHS [Letter]", &PS::VHS_Template},
          {"ZipDisc_Template", "Generic Zip Cover [Letter]", &PS::ZipDisc_Template},
          {"Disc_Paper", "8 1/2 x 11", &PS::Disc_Paper},
          {"DVD_Paper", "8 1/2 x 14", &PS::DVD_Paper},
          {"Inlay_Paper", "8 1/2 x 11", &PS::Inlay_Paper},
          {"Jewel_Paper", "8 1/2 x 11", &PS::Jewel_Paper},
          {"MiniDisc_Jewel_Paper", "8 1/2 x 11", &PS::MiniDisc_Jewel_Paper},
          {"VHS_Paper", "8 1/2 x 11", &PS::VHS_Paper},
          {"ZipDisc_Paper", "8 1/2 x 11", &PS::ZipDisc_Paper},
          {"Show_A3", "True", &PS::Show_A3},
          {"Show_A4", "True", &PS::Show_A4},
          {"Show_A5", "True", &PS::Show_A5},
          {"Show_Legal", "True", &PS::Show_Legal},
          {"Show_Letter", "True", &PS::Show_Letter}},
         2},
    };
    return sections;
}

// Kept apart from the other sections because its place in the file is after Languages, which has
// rows that are known only at run time and so cannot sit in a fixed table.
const Section& shell_extensions_section() {
    static const Section section = {"SHELL_EXTENSIONS",
                                    {{"Shell_Tab", "0", &PS::Shell_Tab},
                                     {"EXT_Open", "True", &PS::EXT_Open},
                                     {"EXT_Print", "True", &PS::EXT_Print},
                                     {"Default_APP", "False", &PS::Default_APP}},
                                    2};
    return section;
}

// Pairs a counter's key with its member, so that one table serves both STATS and TOTAL_STATS.
struct StatKey {
    const char* name;
    qint32 StatCounters::*field;
};

// Both read_stats and append_stats walk this table; a counter added here is read and written in
// both sections, in this order.
constexpr StatKey stat_keys[] = {
    {"Downloads", &StatCounters::Downloads},
    {"Downloads_Failed", &StatCounters::Downloads_Failed},
    {"ListUpdate", &StatCounters::ListUpdate},
    {"ListUpdate_Failed", &StatCounters::ListUpdate_Failed},
    {"Uploads", &StatCounters::Uploads},
    {"Uploads_failed", &StatCounters::Uploads_failed},
    {"Sent_To_Printer", &StatCounters::Sent_To_Printer},
};

// True for the keys that are read and written only while Save_Printer is on.
bool is_saved_printer_key(const Key& key) {
    return key.rule == KeyRule::saved_printer || key.rule == KeyRule::paper_size;
}

// The default is produced as text, not as a typed value, so it takes the same conversion as text
// from the file.
QString default_text(const Key& key) {
    if (key.fallback) return QString::fromUtf8(key.fallback);
    // Comparing two variants compares the alternative held first and then the member pointer, so
    // this matches that one field only. Today's date at midnight becomes a date without a time,
    // such as "2024-03-05".
    if (key.field == Field(&PS::PrevList_Date)) {
        return date_to_setting(QDateTime(settings_record_state().hooks.today(), QTime(0, 0)));
    }
    // Reached by any other key with a null fallback, so a further computed default needs its own
    // branch above.
    return platform::paths::program_dir() + "/Covers/";  // Covers_Path
}

// A value must stay on its own line, whatever the user typed.
QString value_on_one_line(QString value) {
    // Dropping the line ends joins the pieces: "A", CR LF, "B" becomes "AB". Left in, the rest of
    // the value would be read back as a separate line, possibly as a key or a section header.
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

// Gives the text after the "=" for one key. A written_false key ignores its field, so the running
// program can still see First_Run as True while the file already says "False".
QString value_text(const ProgramSettings& s, const Key& key) {
    if (key.rule == KeyRule::written_false) return bool_to_setting(false);
    return std::visit(
        [&](auto member) -> QString {
            // The member is reached through a const record, so the deduced type is a const
            // reference; decay strips both, and the type comparisons below would fail without it.
            const auto& v = s.*member;
            using T = std::decay_t<decltype(v)>;
            // The branches are picked at compile time for each field type. What remains for the
            // last one is qint16 and qint32.
            if constexpr (std::is_same_v<T, bool>) return bool_to_setting(v);
            else if constexpr (std::is_same_v<T, QDateTime>) return date_to_setting(v);
            else if constexpr (std::is_same_v<T, QString>) return value_on_one_line(v);
            else return QString::number(v);
        },
        key.field);
}

// The fallback comes back only when the section or key is missing. A key that is present with
// nothing after its "=" yields an empty string.
QString lookup(const QString& section, const QString& key, const QString& fallback) {
    return get_setting(section, key, fallback, secure_state().settings_text);
}

// The unnamed pointer is never read: its type alone selects the overload that matches the field.
// An empty result means the text does not fit that type.
std::optional<bool> converted(const QString& text, bool*) { return setting_to_bool(text); }
std::optional<qint16> converted(const QString& text, qint16*) { return setting_to_int16(text); }
std::optional<qint32> converted(const QString& text, qint32*) { return setting_to_int32(text); }
std::optional<QDateTime> converted(const QString& text, QDateTime*) { return setting_to_date(text); }
// The writer keeps a value on its line by dropping line ends: the reader drops
// them too, so what it keeps is what the next start reads.
std::optional<QString> converted(const QString& text, QString*) { return value_on_one_line(text); }

// One fetch-convert-store; a value that does not convert takes the default.
void read_key(ProgramSettings& s, const QString& section, const Key& key) {
    // The default text is needed twice: for a missing key inside lookup, and again below when the
    // stored text is present but does not convert.
    const QString fallback = default_text(key);
    const QString text = lookup(section, QString::fromLatin1(key.name), fallback);
    std::visit(
        [&](auto member) {
            auto& target = s.*member;
            // Example: if the text stored for Times_Run is no number, its default "1" is converted
            // and 1 is stored. If neither text converts, the field keeps the value it had. String
            // fields convert from any text, so an empty stored string stays empty here.
            if (const auto value = converted(text, &target)) target = *value;
            else if (const auto value_of_default = converted(fallback, &target)) target = *value_of_default;
        },
        key.field);
    // The field in the table is saved_paper_code; this gives the code in use the same starting
    // value. Later changes to paper_code do not reach the file, since value_text reads
    // saved_paper_code.
    if (key.rule == KeyRule::paper_size) s.paper_code = s.saved_paper_code;
}

void read_section(ProgramSettings& s, const Section& section) {
    const QString name = QString::fromLatin1(section.name);
    for (const Key& key : section.keys) {
        // Skipped fields are not set to their defaults; they keep what the record held before,
        // which is zero or empty at start-up.
        if (is_saved_printer_key(key) && !s.Save_Printer) continue;
        read_key(s, name, key);
    }
}

void read_stats(StatCounters& counters, const QString& section) {
    for (const StatKey& key : stat_keys) {
        // A missing counter and one that does not convert both become 0. Member access binds
        // tighter than the pointer-to-member operator, so key.field is taken first and then
        // applied to counters.
        counters.*key.field = setting_to_int32(lookup(section, QString::fromLatin1(key.name), "0")).value_or(0);
    }
}

// Fills the flags of the language table and the two language settings of the record. The table
// supplies the names to look for, so its rows must be in place before this runs.
void read_languages(ProgramSettings& s) {
    const QString section = QStringLiteral("Languages");
    CoverLanguageFlags& table = cover_language_flags();
    const std::vector<LanguageFlag> rows = table.language_filter();
    std::optional<bool> english_row;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].name.isEmpty()) continue;  // a row without a name is no key
        // A language without a line in the file counts as off. Normalizing turns a stored "1" or
        // "true" into "True", so the table receives one of two texts.
        const QString flag = normalized_flag(lookup(section, rows[row].name, "False"));
        table.set_language_flag(int(row), flag);
        // The first row named exactly "English" decides; later rows of that name still get their
        // flag but do not change the setting.
        if (rows[row].name == QLatin1String("English") && !english_row) english_row = flag == bool_to_setting(true);
    }
    // With an English row the setting is that row's flag, so it reads back the
    // same after a save (the row is what is written); without one, its own line.
    s.English = english_row ? *english_row : setting_to_bool(lookup(section, "English", "True")).value_or(true);
    s.Filter_Languages = setting_to_bool(lookup(section, "Filter_Languages", "False")).value_or(false);
    // Has to follow the loop, because whether some language is on is known only once the stored
    // flags are in the table.
    table.ensure_language_selected();
}

// Handles stored values that are present but empty, which lookup returns as they are instead of
// giving the default.
void apply_fix_ups(ProgramSettings& s) {
    // Code that appends a file name relies on the closing slash: "/home/covers" becomes
    // "/home/covers/", and a path that already ends in one is left alone.
    if (s.Covers_Path.isEmpty()) s.Covers_Path = platform::paths::program_dir() + "/Covers/";
    else if (!s.Covers_Path.endsWith(QLatin1Char('/'))) s.Covers_Path += QLatin1Char('/');
    if (s.Search_Mode.isEmpty()) s.Search_Mode = QStringLiteral("QD, then MegaSearch");
}

// Section lines all go through here, which gives each its CR LF; the lookup does not count a line
// without a line end. An empty argument makes a blank line.
void append_line(QString& out, const QString& line) { out += line + QStringLiteral("\r\n"); }

void append_section(QString& out, const ProgramSettings& s, const Section& section) {
    append_line(out, "[" + QString::fromLatin1(section.name) + "]");
    for (const Key& key : section.keys) {
        // With Save_Printer off these lines are left out, and as the text is rebuilt whole, a
        // printer set-up stored earlier disappears from the file with this save.
        if (is_saved_printer_key(key) && !s.Save_Printer) continue;
        append_line(out, QString::fromLatin1(key.name) + "=" + value_text(s, key));
    }
    // PRINTER is followed by two blank lines when a set-up is saved and by the one from its table
    // row otherwise.
    const bool saved_printer_section = QLatin1String(section.name) == QLatin1String("PRINTER") && s.Save_Printer;
    for (int i = 0; i < (saved_printer_section ? 2 : section.empty_lines); ++i) append_line(out, {});
}

void append_stats(QString& out, const char* section, const StatCounters& counters) {
    append_line(out, "[" + QString::fromLatin1(section) + "]");
    for (const StatKey& key : stat_keys) {
        append_line(out, QString::fromLatin1(key.name) + "=" + QString::number(counters.*key.field));
    }
    append_line(out, {});
}

}  // namespace

// The state is created on the first call, with zero values and the default hooks, and the same
// object is returned for the rest of the run.
SettingsRecordState& settings_record_state() {
    static SettingsRecordState state;
    return state;
}

void reset_program_settings() { settings_record_state().values = ProgramSettings{}; }

// With an empty settings text each lookup falls back to its default, which is how First_Run comes
// out True on a new installation. The fix-ups need the SETTINGS section read first.
void read_settings() {
    SettingsRecordState& state = settings_record_state();
    ProgramSettings& s = state.values;
    for (const Section& section : sections_before_languages()) read_section(s, section);
    apply_fix_ups(s);
    read_languages(s);
    read_section(s, shell_extensions_section());
    read_stats(s.stats, QStringLiteral("STATS"));
    read_stats(s.total_stats, QStringLiteral("TOTAL_STATS"));
}

// Builds the text without touching the record, the language table or the file. Fixed sections come
// first, then Languages, SHELL_EXTENSIONS and the two counter sections. Of the previous text only
// the Languages section is carried over; unknown keys elsewhere are dropped.
QString settings_text_for(const ProgramSettings& s, const std::vector<LanguageFlag>& languages,
                          const QString& previous) {
    QString out;
    for (const Section& section : sections_before_languages()) append_section(out, s, section);
    const QString section = QStringLiteral("Languages");
    append_line(out, QLatin1Char('[') + section + QLatin1Char(']'));
    // Names already dealt with. Filter_Languages is listed from the start because it shares the
    // section with the languages: its old line would otherwise be carried over as an unknown
    // language, ahead of the current value written at the end.
    QStringList written{QStringLiteral("Filter_Languages")};
    for (const LanguageFlag& row : languages) {
        if (row.name.isEmpty()) continue;
        append_line(out, value_on_one_line(row.name) + "=" + normalized_flag(row.flag));
        written << row.name;
    }
    for (const auto& [key, value] : section_settings(section, previous)) {
        // Keeps a line such as "Danish=True" when the table has no Danish row. Case is ignored, as
        // in the lookup, so "danish" does not come back beside a "Danish" row.
        if (key.isEmpty() || written.contains(key, Qt::CaseInsensitive)) continue;
        append_line(out, key + "=" + value);
        // Makes a second line with the same key count as written, so repeated lines shrink to the
        // first one, which keeps its value unchanged.
        written << key;
    }
    append_line(out, "Filter_Languages=" + bool_to_setting(s.Filter_Languages));
    append_line(out, {});
    append_line(out, {});
    append_section(out, s, shell_extensions_section());
    append_stats(out, "STATS", s.stats);
    append_stats(out, "TOTAL_STATS", s.total_stats);
    return out;
}

void save_settings() {
    const SettingsRecordState& state = settings_record_state();
    const std::vector<LanguageFlag> languages = cover_language_flags().language_filter();
    QString& text = secure_state().settings_text;
    // The old text is both the argument and the target. That works because the new text is
    // complete before the assignment replaces the old one. The memory copy therefore holds the new
    // values even when writing the file fails.
    text = settings_text_for(state.values, languages, text);
    if (!text.isEmpty()) write_settings_file();
}

// The words are tried before numbers: " true " gives true, "0" gives false and "1" gives true.
// Other text gives no value, which leaves the choice of a default to the caller.
std::optional<bool> setting_to_bool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    if (const std::optional<double> n = platform::parse_number(t)) return *n != 0.0;
    return std::nullopt;
}

// Parsed at 32 bits first, then narrowed by to_int16.
std::optional<qint16> setting_to_int16(const QString& text) {
    const std::optional<int32_t> n = platform::parse_int32(text);
    if (!n) return std::nullopt;
    return platform::to_int16(int64_t(*n));
}

std::optional<qint32> setting_to_int32(const QString& text) { return platform::parse_int32(text); }

std::optional<QDateTime> setting_to_date(const QString& text) {
    const QString t = text.trimmed();
    // The longer form goes first, but the order does not change a result: each must match the
    // whole text. "2024-03-05" fails the first form and passes the second, with midnight as its
    // time.
    for (const char* form : {date_time_form, date_form}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(form));
        if (d.isValid()) return d;
    }
    const QLocale locale = QLocale::system();
    // Reached only for text in neither written form. These formats depend on the system's locale,
    // so the same text may read differently on another machine.
    for (const QString& form : {locale.dateTimeFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::ShortFormat)}) {
        // With a form like "M/d/yy", Qt reads "3/5/24" as 1924; the hundred years added below make
        // it 2024. A form with "yyyy" is taken as read.
        QDateTime d = locale.toDateTime(t, form);
        if (!d.isValid()) continue;
        // Two-digit years mean this century, not the last one.
        if (!form.contains(QLatin1String("yyyy")) && d.date().year() < 2000) d = d.addYears(100);
        return d;
    }
    return std::nullopt;
}

QString bool_to_setting(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Text that is no Boolean counts as False, so a damaged flag switches a language off.
QString normalized_flag(const QString& value) { return bool_to_setting(setting_to_bool(value).value_or(false)); }

QString date_to_setting(const QDateTime& value) {
    // The empty text does not convert back to a date, so on the next read the key takes its
    // default; for PrevList_Date that is the current day.
    if (!value.isValid()) return {};
    // The reader's own forms: ISO text has no form for every year it reads ("-2026-03-01").
    return value.time() == QTime(0, 0) ? value.date().toString(QLatin1String(date_form))
                                        : value.toString(QLatin1String(date_time_form));
}

}  // namespace tarvex
