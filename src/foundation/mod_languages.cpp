#include "foundation/mod_languages.h"

#include "common/mod_fileio.h"
#include "common/mod_reg.h"
#include "common/name_list_file.h"
#include "foundation/mod_settings.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/ini_reader.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/process_launcher.h"
#include "platform/qt_translations.h"
#include "platform/terminate.h"

namespace tarvex {
namespace {

const QString language_key = QStringLiteral("Software\\Orlenda\\Tarvex\\Language");
const QString filtercovers_key = QStringLiteral("Software\\Orlenda\\SHARED\\Filtercovers");
const QString missing_file_message = QStringLiteral("Language File Missing, acquire from Novarel");

// Shown when the interface texts are not known yet (the loaders and the
// settings run before the user's language is chosen).
const QString fallback_load_error = QStringLiteral("The language file could not be read completely.");
const QString fallback_no_cover_language = QStringLiteral(
    "No cover language is selected. Covers are only listed for the languages you select. "
    "You can choose the cover languages under Tools, Options, Filter Covers.");

QString filtercovers_file() {
    return common::resolve_path_case(platform::paths::shared_dir() + '/' + platform::names::filtercovers_file);
}

void show_message(const QString& text) { platform::dialogs().message_box(text, platform::Buttons::ok); }

QString text_or(const QString& id, const QString& fallback) {
    const QString text = get_text(id);
    return text.trimmed().isEmpty() ? fallback : text;
}

// The component record an installer leaves, then the updater, then the end.
void missing_file_path(const QString& component_key) {
    show_message(missing_file_message);
    const auto hklm = common::HKEY_LOCAL_MACHINE;
    common::reg_create_key(hklm, component_key);
    common::reg_save_setting(hklm, component_key, QStringLiteral("installed"), "1", common::REG_SZ);
    common::reg_save_setting(hklm, component_key, QStringLiteral("version"), "0.0.0", common::REG_SZ);
    const QString novarel = platform::paths::shared_dir() + '/' + platform::names::novarel_exe;
    if (!platform::process_launcher().start_detached(novarel))
        platform::report(platform::Severity::error, QStringLiteral("Could not start \"%1\"").arg(novarel));
    platform::terminate_now();
}

struct ListFile {
    QString path;
    QString count_section;
    QString component_key;
};

void report_count_error(const ListFile& file, const QString& count_text) {
    platform::report(platform::Severity::warning, QStringLiteral("%1: Count \"%2\" is not a number from 0 to %3")
                                                      .arg(file.path, count_text)
                                                      .arg(language_slots));
    show_message(text_or(QStringLiteral("21115"), fallback_load_error));
}

// Reads the names of sections 1 to Count into `store`, at most the table's
// rows. Empty names are skipped: an empty name would match every cover title.
// Returns the highest used row, or nothing when the file is missing (the
// program is ending then).
std::optional<int> load_names(const ListFile& file, const std::function<void(int, const QString&)>& store) {
    if (!common::file_exists(file.path)) {
        missing_file_path(file.component_key);
        return std::nullopt;
    }
    const common::NameList list = common::read_name_list(file.path, file.count_section, language_slots);
    if (!list.count) {
        report_count_error(file, list.count_text);
        return -1;
    }
    const QString version = platform::profile_string(file.path, "LANGUAGE_INFO", "Version", "1.0.0");
    const auto hklm = common::HKEY_LOCAL_MACHINE;
    common::reg_create_key(hklm, file.component_key);
    common::reg_save_setting(hklm, file.component_key, QStringLiteral("installed"), "1", common::REG_SZ);
    common::reg_save_setting(hklm, file.component_key, QStringLiteral("version"), version, common::REG_SZ);
    int used = 0;
    for (const QString& name : list.names) store(used++, name);
    if (*list.count > language_slots) report_count_error(file, list.count_text);
    // An empty or cut-off file names nothing: the program would run without a
    // text or cover language, and the user must hear why.
    if (used == 0) {
        platform::report(platform::Severity::warning, QStringLiteral("%1 names no entry").arg(file.path));
        show_message(text_or(QStringLiteral("21115"), fallback_load_error));
    }
    return used - 1;
}

bool row_named(int row, const QString& text) {
    const QString& name = language_state().language_filter[size_t(row)][0];
    return !name.isEmpty() && text.contains(name, Qt::CaseInsensitive);
}

// Section names of language.dat compare without regard to case.
bool in_language_list(const QString& name) {
    const LanguageState& s = language_state();
    for (int i = 0; i <= s.language_count; ++i)
        if (s.language_list[size_t(i)].compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// For this run only: the chooser appears again at the next start.
void use_first_language_if_unknown() {
    LanguageState& s = language_state();
    if (s.language_count < 0 || in_language_list(s.current_language)) return;
    if (!s.current_language.isEmpty())
        platform::report(platform::Severity::warning,
                         QStringLiteral("Interface language \"%1\" is not in %2; using \"%3\"")
                             .arg(s.current_language, platform::names::language_file, s.language_list[0]));
    s.current_language = s.language_list[0];
}

}  // namespace

LanguageState& language_state() {
    static LanguageState state;
    return state;
}

void reset_languages() {
    language_state() = LanguageState{};
    platform::use_qt_translations(QString());
}

namespace {

class MissingLanguageChooser final : public LanguageChooser {
public:
    void show_language_chooser() override {
        platform::report_missing_service("language chooser", "show_language_chooser");
    }
};

}  // namespace

LanguageChooser& language_chooser() {
    static MissingLanguageChooser missing;
    LanguageChooser* installed = platform::installed_service<LanguageChooser>();
    return installed ? *installed : missing;
}

QString get_text(const QString& id) {
    LanguageState& s = language_state();
    if (s.current_language.isEmpty()) return QString();
    if (s.language_path.isEmpty()) s.language_path = language_file();
    QString text = platform::profile_string(s.language_path, s.current_language, id);
    if (!text.isEmpty()) return text;
    // The file may have been delivered again under another spelling of its
    // name, or the program folder moved: look for it anew.
    const QString found = language_file();
    if (found == s.language_path) return text;
    s.language_path = found;
    return platform::profile_string(found, s.current_language, id);
}

QString in_interface_language(QString number) {
    // Finding the locale of a language name walks Qt's languages: once per language.
    static QString language;
    static QString mark = QStringLiteral(".");
    const QString& current = language_state().current_language;
    if (current != language) {
        language = current;
        const QString point = platform::locale_for_language_name(current).decimalPoint();
        mark = point.size() == 1 && (point == u"," || point == u".") ? point : QStringLiteral(".");
    }
    if (mark != u".") number.replace(u'.', mark.at(0));
    return number;
}

QString language_file() {
    return common::resolve_path_case(platform::paths::program_dir() + '/' + platform::names::language_file);
}

QStringList language_file_names() {
    const common::NameList list = common::read_name_list(language_file(), QStringLiteral("Language_Count"), language_slots);
    return QStringList(list.names.begin(), list.names.end());
}

void load_languages() {
    LanguageState& s = language_state();
    s.language_list = {};
    s.language_count = -1;
    s.language_path = language_file();
    const auto last = load_names({s.language_path, "Language_Count", language_key},
                                 [&s](int row, const QString& name) { s.language_list[size_t(row)] = name; });
    if (last) s.language_count = *last;
}

void load_filtercovers() {
    LanguageState& s = language_state();
    s.language_filter = {};
    s.filter_count = -1;
    const auto last = load_names({filtercovers_file(), "Filter_Count", filtercovers_key},
                                 [&s](int row, const QString& name) {
                                     s.language_filter[size_t(row)] = {name, QStringLiteral("False")};
                                 });
    if (last) s.filter_count = *last;
}

void load_user_language() {
    load_languages();
    LanguageState& s = language_state();
    const QString stored = common::reg_text(
        common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QStringLiteral("user_language")));
    if (!stored.isEmpty())
        s.current_language = stored;
    else
        language_chooser().show_language_chooser();
    use_first_language_if_unknown();
    platform::use_qt_translations(s.current_language);
}

void store_user_language(const QString& name) {
    language_state().current_language = name;
    platform::use_qt_translations(name);
    common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QStringLiteral("user_language"),
                             name, common::REG_SZ);
    emit language_events().language_changed();
}

LanguageEvents& language_events() {
    static LanguageEvents events;
    return events;
}

bool language_filter_allows(const QString& text) {
    const LanguageState& s = language_state();
    for (int i = 0; i <= s.filter_count; ++i)
        if (row_named(i, text)) return s.language_filter[size_t(i)][1] == QLatin1String("True");
    return program_settings().English;
}

bool ensure_language_selected() {
    LanguageState& s = language_state();
    for (int i = 0; i <= s.filter_count; ++i)
        if (s.language_filter[size_t(i)][1] == QLatin1String("True")) return true;
    for (int i = 0; i <= s.filter_count; ++i) {
        auto& row = s.language_filter[size_t(i)];
        if (row[0] != QLatin1String("English")) continue;
        row[1] = QStringLiteral("True");
        program_settings().English = true;
        return true;
    }
    const QString composed = get_text("1084") + ' ' + get_text("901") + ' ' + get_text("1085");
    show_message(composed.trimmed().isEmpty() ? fallback_no_cover_language : composed.trimmed());
    return false;
}

namespace {

// The languages module's table as the settings see it.
class LanguageTableFlags final : public CoverLanguageFlags {
public:
    std::vector<LanguageFlag> language_filter() override {
        std::vector<LanguageFlag> rows;
        const LanguageState& s = language_state();
        for (int i = 0; i <= s.filter_count; ++i)
            rows.push_back({s.language_filter[size_t(i)][0], s.language_filter[size_t(i)][1]});
        return rows;
    }
    void set_language_flag(int row, const QString& flag) override {
        LanguageState& s = language_state();
        if (row >= 0 && row <= s.filter_count) s.language_filter[size_t(row)][1] = normalized_flag(flag);
    }
    bool ensure_language_selected() override { return tarvex::ensure_language_selected(); }
};

}  // namespace

CoverLanguageFlags& cover_language_flags() {
    static LanguageTableFlags table;
    CoverLanguageFlags* installed = platform::installed_service<CoverLanguageFlags>();
    return installed ? *installed : table;
}

}  // namespace tarvex
