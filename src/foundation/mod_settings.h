#pragma once
#include "platform/service.h"
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The settings record: one field per key of settings.dat, filled once at
// start-up by read_settings and written back whole by save_settings. Other
// parts of the program read and change the fields directly; only
// save_settings makes a change lasting.
namespace tarvex {

// One section's usage counters ([STATS] the ones not yet sent, [TOTAL_STATS]
// the all-time ones).
struct StatCounters {
    qint32 Downloads = 0;
    qint32 Downloads_Failed = 0;
    qint32 ListUpdate = 0;
    qint32 ListUpdate_Failed = 0;
    qint32 Uploads = 0;
    qint32 Uploads_failed = 0;
    qint32 Sent_To_Printer = 0;

    bool operator==(const StatCounters&) const = default;
};

// Fields hold their zero values until read_settings runs. Boolean keys are
// bool, Integer keys qint16, Long keys qint32, Date keys QDateTime, String
// keys QString. Paths use "/" and Covers_Path always ends in "/".
struct ProgramSettings {
    // [REGISTRATION]
    QString UserName;  // account on the vendor's cover service; empty: none
    QString Password;

    // [PROG_STATS]
    bool First_Run = false;  // True only when no settings were found; always saved as False
    bool Installed = false;
    bool Personalized_Stats = false;
    qint32 Times_Run = 0;
    QDateTime PrevList_Date;
    QString Last_Update;

    // [SETTINGS]
    QString Current_Skin;
    QString Mode;  // current cover type
    bool Alternate_Path = false;
    QString Covers_Path;
    QString Case_Type;
    bool multi_print_on = false;      // key "Multiprint"
    bool download_module_on = false;  // key "Downloads"
    QString download_section;         // key "Download_Mode"
    bool Logging = false;
    QString Sorting;
    qint16 Logging_Level = 0;  // -1 nothing .. 3 everything
    bool Check_Update = false;
    QString Cover_Segment;
    qint16 List_Frequency = 0;
    bool CutLines = false;
    bool FoldLines = false;
    qint16 Jpeg_Quality = 0;
    qint16 Options_Tab = 0;
    bool Delete_Covers = false;
    bool No_Statistics = false;
    bool No_Statistics_Forever = false;
    QString Search_Mode;
    QString Search_Type;

    // [COVERS_NEEDED]
    bool CN_Exact_Match = false;
    bool CN_Load = false;

    // [PRINTER]; the four saved set-up values count only when Save_Printer is True.
    bool CMD_Close_Print_Success = false;
    bool Save_Printer = false;
    bool No_8x11_Nag = false;
    qint16 Print_Copies = 0;
    qint16 paper_code = 0;        // key "Paper_Size": the paper code in use
    qint16 saved_paper_code = 0;  // key "Paper_Size": the code written back
    QString Selected_Printer;
    QString Quality;  // value text of the print quality ("-4", "300", ...)

    // [TEMPLATE]
    QString Disc_Template;
    QString DVD_Template;
    QString Inlay_Template;
    QString Jewel_Template;
    QString MiniDisc_Jewel_Template;
    QString VHS_Template;
    QString ZipDisc_Template;
    QString Disc_Paper;
    QString DVD_Paper;
    QString Inlay_Paper;
    QString Jewel_Paper;
    QString MiniDisc_Jewel_Paper;
    QString VHS_Paper;
    QString ZipDisc_Paper;
    bool Show_A3 = false;
    bool Show_A4 = false;
    bool Show_A5 = false;
    bool Show_Legal = false;
    bool Show_Letter = false;

    // [Languages]; the per-language flags live in the languages module's table.
    bool English = false;
    bool Filter_Languages = false;

    // [SHELL_EXTENSIONS]
    qint16 Shell_Tab = 0;
    bool EXT_Open = false;
    bool EXT_Print = false;
    bool Default_APP = false;

    // [STATS] and [TOTAL_STATS]
    StatCounters stats;
    StatCounters total_stats;

    bool operator==(const ProgramSettings&) const = default;
};

// One row of the cover-language table as the settings see it.
struct LanguageFlag {
    QString name;
    QString flag;  // "True" or "False"
};

// The cover-language table as the settings read and write it. The languages
// module provides it; a test may install a table of its own.
class CoverLanguageFlags {
public:
    virtual ~CoverLanguageFlags() = default;
    // Rows 0 to the last of the cover-language table.
    virtual std::vector<LanguageFlag> language_filter() = 0;
    // Stores the flag text of one row.
    virtual void set_language_flag(int row, const QString& flag) = 0;
    // Run at the end of reading the languages: makes sure some cover language is on.
    virtual bool ensure_language_selected() = 0;
};
CoverLanguageFlags& cover_language_flags();
using CoverLanguageFlagsScope = platform::ServiceScope<CoverLanguageFlags>;

struct SettingsHooks {
    // Today's date, for the default of PrevList_Date; tests fix it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
};

struct SettingsRecordState {
    ProgramSettings values;
    SettingsHooks hooks;
};

SettingsRecordState& settings_record_state();
inline ProgramSettings& program_settings() { return settings_record_state().values; }
// Zero values, as before start-up; the installed hooks stay.
void reset_program_settings();

// Fills program_settings and the cover-language flags from the settings text.
// An absent key, or a value that does not convert to the field's type, takes
// the key's default.
void read_settings();
// Rebuilds the settings text from program_settings and writes settings.dat.
void save_settings();

// The settings text for `settings` and the cover-language rows, exactly as
// save_settings writes it.
// `previous` is the settings text as last read or saved: the lines of its
// cover-language section that name no language of the table (a language file
// that could not be read, or one that lost a language) are written again as
// they were, so the user's choices outlive it.
QString settings_text_for(const ProgramSettings& settings, const std::vector<LanguageFlag>& languages,
                          const QString& previous = {});

// Text forms shared with the record's readers. Booleans: "True"/"False" in
// any case, or a number (0 is False). Dates: written "yyyy-MM-dd", with
// " HH:mm:ss" when the time is not midnight; read in that form first, then in
// the locale's short forms.
std::optional<bool> setting_to_bool(const QString& text);
std::optional<qint16> setting_to_int16(const QString& text);
std::optional<qint32> setting_to_int32(const QString& text);
std::optional<QDateTime> setting_to_date(const QString& text);
QString bool_to_setting(bool value);
// A cover-language flag as stored: "True" for a true Boolean text or a
// non-zero number, "False" for anything else.
QString normalized_flag(const QString& value);
QString date_to_setting(const QDateTime& value);

}  // namespace tarvex
