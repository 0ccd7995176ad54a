/*
 * Decides at each call of check_components() whether this is a fresh install, an upgrade or a
 * user's first run, and repairs the registry to match. The three flags go into main_state(), where
 * setup_install() reads fresh_install again. The language file, the updater and the templates are
 * then looked for in that order, and the first one missing ends the process through
 * report_missing(). The two Novarel functions at the end hand over to the updater while the
 * program is running: they start it, then unload the program.
 */
#include "shell/mod_main.h"

#include "common/mod_fileio.h"
#include "common/mod_reg.h"
#include "common/versions.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "platform/dialogs.h"
#include "platform/ini_reader.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/process_launcher.h"
#include "platform/terminate.h"
#include "shell/shell_services.h"

#include <QFileInfo>
#include <QUrl>

namespace tarvex {
namespace {

constexpr auto hklm = common::HKEY_LOCAL_MACHINE;
constexpr auto hkcu = common::HKEY_CURRENT_USER;

// Below this every stored version counts as no installation at all.
constexpr const char* oldest_kept_version = "2.5.0";

const QString program_key = QLatin1String(platform::names::program_key);
const QString brand_key = QStringLiteral("Software\\Quandrel");
// Built from program_key, so it has to stay below it: objects at namespace scope are initialised
// in the order of their definitions.
const QString language_key = program_key + QStringLiteral("\\Language");
const QString shared_parent_key = QStringLiteral("Software\\Orlenda\\Shared");

// Callers here take an empty text to mean that the value was never written.
QString text_value(quint32 hive, const QString& key, const char* name) {
    return common::reg_text(common::reg_get_setting(hive, key, QLatin1String(name)));
}

void write_text(quint32 hive, const QString& key, const char* name, const QString& value) {
    common::reg_save_setting(hive, key, QLatin1String(name), value, common::REG_SZ);
}

QString program_dir() { return platform::paths::program_dir(); }

// False for a folder and for a file without execute permission, so start_quietly() and
// start_novarel_for_user() treat those like a file that is not there.
bool is_program(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Started hidden in the background; a program that is not there is skipped.
void start_quietly(const QString& program, const QStringList& arguments) {
    if (is_program(program)) platform::process_launcher().start_detached(program, arguments);
}

// Starts Novarel for the user; says so when it cannot be started, since
// Tarvex closes right after.
bool start_novarel_for_user() {
    const QString novarel = shared_component_path(platform::names::novarel_exe);
    // The start is tried only when the file is there; a missing file and a failed start then share
    // the same log line and message.
    if (is_program(novarel) && platform::process_launcher().start_detached(novarel)) return true;
    add_log(QStringLiteral("Novarel could not be started: ") + novarel, 1);
    platform::dialogs().message_box(QStringLiteral("Novarel could not be started:\n") + novarel, platform::Buttons::ok,
                                    platform::Icon::exclamation);
    return false;
}

// Only the host part of retrieve_url is shown. An empty setting has no host, nor has one without a
// scheme, which QUrl reads as a path; both give the fixed name.
QString vendor_domain() {
    const QString host = QUrl(secure_state().retrieve_url).host();
    return host.isEmpty() ? QStringLiteral("orlenda.example") : host;
}

// A shared component is missing: offer Novarel, then end at once either way.
void missing_component() {
    const platform::Answer answer =
        platform::dialogs().message_box(QStringLiteral("Orlenda Needs Additional Component to Function, Launch Novarel Now?"),
                                        platform::Buttons::ok_cancel);
    // The result is not needed: if the start fails the user has already been told, and the process
    // ends below just the same.
    if (answer == platform::Answer::ok)
        start_novarel_for_user();
    else
        platform::dialogs().message_box(QStringLiteral("Closing Now, Must Get Update From ") + vendor_domain(),
                                        platform::Buttons::ok);
    platform::terminate_now();
}

QString shared_key(const char* component) {
    return QLatin1String(platform::names::shared_key) + QLatin1Char('\\') + QLatin1String(component);
}

// Records the missing `file` at version 0.0.0 so that the updater fetches it,
// offers Novarel and ends at once. Always false: the program is ending.
bool report_missing(const QString& file, const QString& key, bool with_install_dir) {
    // The registry is written before missing_component(), which does not come back; anything
    // placed after that call would be lost.
    common::reg_create_key(hklm, key);
    write_text(hklm, key, "installed", QStringLiteral("1"));
    if (with_install_dir) write_text(hklm, key, "install_dir", program_dir());
    write_text(hklm, key, "version", QStringLiteral("0.0.0"));
    add_log(QStringLiteral("Component missing: ") + file, 1);
    missing_component();
    return false;
}

}  // namespace

// True only when all three files are there. A caller that gets false must not go on with the
// start-up.
bool check_components() {
    MainState& s = main_state();
    s.fresh_install = false;
    s.version_upgrade = false;
    s.first_user_run = false;

    const QString existing_user = text_value(hkcu, program_key, "existing_user");
    const QString installed = text_value(hklm, program_key, "installed");
    // An empty "installed" settles it as a fresh install; the user's own mark counts only on a
    // machine that already has the program.
    if (installed.isEmpty()) s.fresh_install = true;
    else if (existing_user != QLatin1String("1")) s.first_user_run = true;

    // A stored "2.4.0" is below "2.5.0" and counts as fresh; "2.6.0" under a newer running version
    // is an upgrade. If "installed" was empty as well, both flags can be set, and setup_install()
    // then follows fresh_install.
    const QString version = text_value(hklm, program_key, "version");
    if (common::compare_versions(version, QLatin1String(oldest_kept_version))) s.fresh_install = true;
    else if (common::compare_versions(version, running_version())) s.version_upgrade = true;

    // setup_install() writes "existing_user" itself, so an upgrade that is also this user's first
    // run does not need the second branch.
    if (s.fresh_install || s.version_upgrade) setup_install();
    else if (s.first_user_run) check_existing_user();

    // Written only after the old version has been compared. Done earlier, the running version
    // would be compared with itself and no upgrade would ever be seen.
    write_text(hklm, program_key, "install_dir", program_dir());
    write_text(hklm, program_key, "version", running_version());

    const QString language = language_file();
    if (!common::file_exists(language)) return report_missing(language, language_key, true);
    // The language file is there, so this replaces whatever report_missing() recorded earlier,
    // including version 0.0.0. A file that names no version counts as 1.0.0.
    common::reg_create_key(hklm, language_key);
    write_text(hklm, language_key, "installed", QStringLiteral("1"));
    write_text(hklm, language_key, "version",
               platform::profile_string(language, QStringLiteral("LANGUAGE_INFO"), QStringLiteral("Version"),
                                        QStringLiteral("1.0.0")));

    const QString updater = shared_component_path(platform::names::updater_exe);
    if (!common::file_exists(updater)) return report_missing(updater, shared_key("Updater"), false);
    // The copy in the program folder, not the shared one.
    start_quietly(program_dir() + QLatin1Char('/') + QLatin1String(platform::names::updater_exe), {});

    const QString templates = shared_component_path(platform::names::templates_file);
    if (!common::file_exists(templates)) return report_missing(templates, shared_key("Templates"), false);
    return true;
}

// "existing_user" is written last, once the key and the Covers folder are there. If either step
// fails the mark stays unset, and the next start tries again.
void check_existing_user() {
    if (common::reg_create_key(hkcu, program_key) != common::ERROR_SUCCESS) return;
    if (common::make_path(program_dir() + QStringLiteral("/Covers/")) == QLatin1String("False")) return;
    write_text(hkcu, program_key, "existing_user", QStringLiteral("1"));
}

void setup_install() {
    common::reg_delete_tree(hkcu, brand_key);
    common::reg_delete_tree(hklm, brand_key);
    // Nothing writes "title" back, so a rebranded installation keeps it
    // across the wipe.
    const common::RegVariant title = common::reg_get_setting(hklm, program_key, QStringLiteral("title"));
    // An upgrade skips this delete. The title has to be read before it, because the machine tree
    // takes the value along.
    if (main_state().fresh_install) {
        common::reg_delete_tree(hkcu, program_key);
        common::reg_delete_tree(hklm, program_key);
    }
    common::reg_create_key(hklm, program_key);
    common::reg_create_key(hkcu, program_key);
    common::reg_create_key(hklm, shared_parent_key);
    // Put back in the type it was read in, a number as REG_DWORD and anything else as REG_SZ.
    if (!title.is_empty())
        common::reg_save_setting(hklm, program_key, QStringLiteral("title"), title,
                                 title.is_number() ? common::REG_DWORD : common::REG_SZ);
    write_text(hklm, program_key, "version", running_version());
    write_text(hkcu, program_key, "existing_user", QStringLiteral("1"));
    write_text(hklm, program_key, "installed", QStringLiteral("1"));

    const QStringList setupreg{QStringLiteral("setupreg")};
    start_quietly(shared_component_path(platform::names::novarel_exe), setupreg);
    start_quietly(shared_component_path(platform::names::updater_exe), setupreg);

    FileAssociations& associations = file_associations();
    associations.fill_file_type_list();
    associations.check_print_list_type();
    associations.register_file_type();
    associations.associate_extension(true);
}

void mnu_novarel_click() {
    // Tarvex ends for the updater: what is not saved yet is asked about first.
    if (!user_may_end_program()) return;
    start_novarel_for_user();
    force_unload();
}

// False means that the program goes on running and the user has already seen the message from
// start_novarel_for_user(). check_for_new_version() reports that case as updater_failed.
bool shell_novarel() {
    // Without the updater there is nothing to end for: the user keeps working.
    if (!start_novarel_for_user()) return false;
    force_unload();
    return true;
}

}  // namespace tarvex
