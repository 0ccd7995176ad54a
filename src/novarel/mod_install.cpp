/*
 * Installs the fetched packages and reports what became of each chosen row. install_updates walks
 * the product table: a row that did not arrive gets its reason from the download state, the
 * program's own update is only staged under the updater's expected name, and other rows go through
 * install_row. The result carries the outcomes, a status text and the relaunch flag.
 * relaunch_through_updater must come after it, since it ends the program when an own update is
 * staged.
 */
#include "novarel/mod_install.h"

#include "common/mod_fileio.h"
#include "common/mod_reg.h"
#include "novarel/mod_download.h"
#include "novarel/mod_main.h"
#include "novarel/mod_products.h"
#include "novarel/package_check.h"
#include "novarel/package_file.h"
#include "novarel/templates_merge.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/names.h"
#include "platform/process_launcher.h"
#include "platform/terminate.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace novarel {
namespace {

// A row whose OBJECT is "Main" is recorded directly under the vendor key by its TITLE; another row
// goes one level deeper, under its APP, as in APP\TITLE.
QString record_key_of(const ProductRow& row) {
    const QString base = QLatin1String(vendor_key);
    if (row.OBJECT == QLatin1String("Main")) return base + row.TITLE;
    return base + row.APP + u'\\' + row.TITLE;
}

void record_version(const ProductRow& row) {
    using common::HKEY_LOCAL_MACHINE;
    const QString key = record_key_of(row);
    common::reg_create_key(HKEY_LOCAL_MACHINE, key);
    common::reg_save_setting(HKEY_LOCAL_MACHINE, key, QStringLiteral("installed"), QStringLiteral("1"), common::REG_SZ);
    common::reg_save_setting(HKEY_LOCAL_MACHINE, key, QStringLiteral("version"), row.VER, common::REG_SZ);
}

// Starts the registrar from the install folder, with the installed file as its argument, and does
// not wait for it. If it is absent, not executable or does not start, the user is told to register
// the control; the row still counts as installed.
void register_control(const QString& folder, const QString& installed, const QString& PKG) {
    const QString registrar = folder + u'/' + QLatin1String(platform::names::registrar_exe);
    const QFileInfo program(registrar);
    if (program.isFile() && program.isExecutable() &&
        platform::process_launcher().start_detached(registrar, {QStringLiteral("/s"), installed}))
        return;
    // The message runs the name into "to", as it always has.
    platform::dialogs().message_box(QStringLiteral("You need to Run REGSVR32 ") + PKG +
                                    QStringLiteral("to complete install"));
}

// Puts one row's package in place; "" on success, else why not. `note`
// gets what the user should know of an installed one.
QString install_row(const ProductRow& row, QString* note) {
    // The checks from here to replacement_problem come before any change to the installed file, so
    // a refused row leaves it as it was.
    if (const QString why = row_problem(row); !why.isEmpty()) return why;
    const QString folder = install_folder(row);
    if (folder.isEmpty()) return QStringLiteral("no folder to install %1 into").arg(row.OBJECT);
    // The list may spell the name in another case; the installed file of
    // that name is the one Tarvex reads, so it is the one replaced.
    const QString target = common::resolve_path_case(folder + u'/' + row.PKG);
    if (!stays_inside(folder, target)) return QStringLiteral("%1 would leave %2").arg(row.PKG, folder);
    const QString package = package_path(row.PKG);
    if (!QFileInfo(package).isFile()) return QStringLiteral("%1 is missing").arg(package);
    if (const QString why = replacement_problem(row, target, package); !why.isEmpty()) return why;
    const PackageKind kind = package_kind(row);
    TemplatesCarry carried;
    if (kind == PackageKind::templates_file) {
        // Has to run before install_package_file, while target is still the user's present file
        // and not yet the new one.
        carried = carry_user_templates(target, package);
        if (!carried.why.isEmpty()) return carried.why;
        *note = not_taken_note(carried.not_taken, carried.no_record);
    }
    QString error;
    // A failure leaves here, so the steps below run only for a file that is in place, and a
    // version is not recorded for one that is not.
    if (!install_package_file(package, target, &error, installs_as_program(row, package))) return error;
    if (kind == PackageKind::templates_file) keep_vendor_record(target, carried.vendor);
    if (registers_control(row)) register_control(folder, target, row.PKG);
    record_version(row);
    return {};
}

// The updater finishes the own update from the package under the program's
// own name in the updates folder; a package listed under another name is
// renamed there. "" on success, else why not.
QString stage_own_update(const ProductRow& row) {
    const QString package = package_path(row.PKG);
    const QString staged = package_path(QLatin1String(platform::names::novarel_exe));
    if (!QFileInfo(package).isFile()) return QStringLiteral("%1 is missing").arg(package);
    // The package already has the name the updater looks for, so there is nothing to rename.
    if (package == staged) return {};
    if (std::rename(QFile::encodeName(package).constData(), QFile::encodeName(staged).constData()) != 0)
        return QStringLiteral("%1 could not be renamed to %2: %3")
            .arg(package, staged, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

// Why a row chosen but not fetched did not arrive.
QString why_not_fetched(std::size_t index) {
    // The key is the row's index in the product table, the same one book_download used. An absent
    // or empty reason falls back to a general sentence.
    const auto found = downloads().why_not.find(index);
    return found == downloads().why_not.end() || found->second.isEmpty() ? QStringLiteral("it did not arrive")
                                                                          : found->second;
}

}  // namespace

// Downloads are written to this path and the installation reads from it, so both sides must build
// it here.
QString package_path(const QString& PKG) { return novarel_dir() + QStringLiteral("/updates/") + PKG; }

// Handles the rows in table order, and one that fails does not stop those after it.
InstallResult install_updates() {
    InstallResult result;
    const auto& table = products().product_table;
    for (std::size_t index = 0; index < table.size(); ++index) {
        const ProductRow& row = table[index];
        // An unset downloaded means the row was not booked and is skipped. A booked failure holds
        // false and passes, so that it is listed with its reason.
        if (!row.selected || !row.downloaded) continue;
        // The updater replaces the running program, but only with a package that arrived.
        const bool own = row.TITLE == QLatin1String("Novarel") && *row.downloaded;
        QString note;
        const QString why = !*row.downloaded ? why_not_fetched(index)
                            : own            ? stage_own_update(row)
                                             : install_row(row, &note);
        result.outcomes.push_back({row.list_label, why, note});
        // A staged own update waits for the updater, so the loop goes on to the remaining rows
        // before the relaunch.
        if (own && why.isEmpty()) {
            result.relaunch = true;
            continue;
        }
        if (why.isEmpty()) continue;
        platform::report(platform::Severity::error, QStringLiteral("%1 not installed: %2").arg(row.PKG, why));
        result.failed = true;
        result.not_fetched = result.not_fetched || !*row.downloaded;
        result.status = QStringLiteral("Download of ") + row.PKG + QStringLiteral(" failed.");
    }
    // Without a relaunch, one summary replaces the text set in the loop. If one row did not arrive
    // and another could not be placed, not_fetched decides and the text is install_failed_text.
    if (!result.relaunch)
        result.status = QLatin1String(!result.failed        ? install_done_text
                                      : result.not_fetched ? install_failed_text
                                                           : install_not_placed_text);
    return result;
}

bool relaunch_through_updater(const InstallResult& result) {
    if (!result.relaunch) return false;
    platform::dialogs().message_box(QStringLiteral("Relaunching Novarel with newly updated Engine."));
    const QString updater = novarel_dir() + u'/' + QLatin1String(platform::names::updater_exe);
    // Started detached, so that the updater outlives this process, which ends just below.
    if (!platform::process_launcher().start_detached(updater))
        platform::report(platform::Severity::error, QStringLiteral("Could not start \"%1\"").arg(updater));
    platform::terminate_now(0);
    // Tells finish_downloads to leave the results page alone.
    return true;
}

}  // namespace novarel
