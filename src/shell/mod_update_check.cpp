/*
 * Fetches the vendor's update list, compares it with the versions in the registry and offers to
 * start Novarel for the first newer one. start_update_check() begins the fetch and a timer;
 * tmr_update_tick() polls until the page is there, then passes its text to parse_update_list() and
 * the stored records to check_for_new_version(). The records and the pair of versions last
 * compared are kept in update_check_state(). Progress goes through a StatusSink, so parsing and
 * comparing need no window.
 */
#include "shell/mod_update_check.h"

#include "common/mod_reg.h"
#include "common/shown_value.h"
#include "common/update_list.h"
#include "common/update_list_names.h"
#include "common/vendor_web.h"
#include "common/versions.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "platform/names.h"
#include "platform/state_reset.h"
#include "shell/frm_main.h"
#include "shell/frm_main_web.h"
#include "shell/mod_main.h"

#include <QLabel>
#include <QTimer>

namespace tarvex {
namespace {

// Runs during static initialisation. The reset assigns an empty state to the same object, so
// references to it stay valid, though its old records are gone.
const bool update_check_reset_registered = platform::register_state_reset("shell_update_check", [] { update_check_state() = {}; });

// Adds no backslash of its own, so the constant has to end with one.
QString vendor_key(const QString& below) { return QLatin1String(platform::names::vendor_key) + below; }

QString machine_text(const QString& key, const char* name) {
    return common::reg_text(common::reg_get_setting(common::HKEY_LOCAL_MACHINE, key, QLatin1String(name)));
}

// The key holding the component's "version"; empty for an OBJECT this
// program has no key for.
QString version_key(const common::UpdateRecord& record) {
    if (record.OBJECT == QLatin1String("Main")) return vendor_key(record.TITLE);
    // APP "SHARED" with TITLE "Updater" gives SHARED\Updater below the vendor key; a "Main" record
    // has its TITLE directly below it.
    if (record.OBJECT == QLatin1String("Child")) return vendor_key(record.APP + u'\\' + record.TITLE);
    return {};
}

// A text exactly at the limit stays whole; a longer one is cut to the limit and gets three dots on
// top of it.
QString shown(const QString& server_text) {
    return server_text.size() > update_text_shown ? server_text.left(update_text_shown) + QStringLiteral("...")
                                                   : server_text;
}

void show_on(frm_main* window, const QString& text) {
    // start_update_check() may call this before it has tested the window for null.
    if (window) window->lbl_status->setText(text);
}

}  // namespace

UpdateCheckState& update_check_state() {
    static UpdateCheckState state;
    (void)update_check_reset_registered;
    return state;
}

// False only when the server is down; the list read before then stays in place. A missing or
// refused page is logged but still returns true, so the comparison runs and sets the closing
// status text.
bool parse_update_list(const QString& text, const StatusSink& status) {
    const common::UpdateList list = common::parse_update_list(text, {false, update_list_rows});
    switch (list.page) {
    case common::UpdateListPage::server_down:
        status(get_text(1114));
        return false;
    case common::UpdateListPage::not_found:
        add_log(QStringLiteral("Update list not found on the server"), 1);
        break;
    case common::UpdateListPage::too_long:
        add_log(QStringLiteral("Update list refused: longer than %1 characters").arg(common::update_list_max_chars), 1);
        break;
    case common::UpdateListPage::records:
        break;
    }
    if (list.records_dropped)
        add_log(QStringLiteral("Update list: only the first %1 records are read").arg(update_list_rows), 1);
    update_check_state().update_list_entry = list.records;
    return true;
}

// No value means that the record is to be skipped. An empty text is different: the component
// belongs here but has no "version" recorded, and the comparison still takes place.
std::optional<QString> recorded_version(const common::UpdateRecord& record) {
    // The product key, not the window title: a rebranded program still finds its records.
    if (record.APP != QLatin1String(update_product_key) && record.APP != QLatin1String("SHARED")) return std::nullopt;
    if (record.TITLE.isEmpty()) return std::nullopt;
    // TITLE becomes part of a registry path in version_key(), so it has to pass this test before
    // any key is built from it.
    const QString unsafe = common::name_refusal(record.TITLE, common::NameUse::here);
    if (!unsafe.isEmpty()) {
        add_log(QStringLiteral("Update list record left out, its TITLE \"%1\" %2")
                    .arg(common::shown_value(record.TITLE), unsafe),
                1);
        return std::nullopt;
    }
    if (machine_text(vendor_key(record.APP), "installed").isEmpty()) return std::nullopt;
    const QString key = version_key(record);
    if (key.isEmpty()) return std::nullopt;
    return machine_text(key, "version");
}

QString new_version_message(const QString& title, const QString& installed, const QString& offered) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("There is a new version of \"") + shown(title) + QStringLiteral("\" available!") + crlf +
           crlf + QStringLiteral("   Your Version:  ") + shown(installed) + crlf + QStringLiteral("Latest Version:  ") +
           shown(offered) + crlf + crlf + QStringLiteral("Would you like to run Novarel now?");
}

// Asks at most one question per call: the first newer record ends the loop whatever the answer,
// and the records after it are not looked at.
UpdateOutcome check_for_new_version(const StatusSink& status) {
    status(QStringLiteral("Comparing Tarvex Version Information"));
    UpdateCheckState& s = update_check_state();
    for (const common::UpdateRecord& record : s.update_list_entry) {
        const std::optional<QString> installed = recorded_version(record);
        if (!installed) continue;
        // A server's text that is no version is never offered, nor shown as the latest.
        if (const QString fault = common::version_fault(record.VER); !fault.isEmpty()) {
            add_log(QStringLiteral("Update list record \"%1\" left out: %2").arg(common::shown_value(record.TITLE), fault),
                    1);
            continue;
        }
        // Stored before the comparison, so the state shows the last pair compared even when
        // nothing newer was found.
        s.installed_version = *installed;
        s.offered_version = record.VER;
        if (!common::offer_is_newer(s.installed_version, s.offered_version)) continue;
        const QString question = new_version_message(record.TITLE, s.installed_version, s.offered_version);
        if (platform::dialogs().message_box(question, platform::Buttons::yes_no) != platform::Answer::yes) {
            status(get_text(1001));
            return UpdateOutcome::declined;
        }
        // Novarel installs every newer package itself; one start is enough.
        if (shell_novarel()) return UpdateOutcome::updater_started;
        status(get_text(1001));
        return UpdateOutcome::updater_failed;
    }
    status(get_text(1001));
    return UpdateOutcome::compared;
}

void UpdateCheckService::start_update_check() {
    // The list has a fetcher of its own, so there is nothing to wait for here.
    main_state().startup_complete = true;
    frm_main* window = loaded_main_form();
    if (!program_settings().Check_Update) {
        show_on(window, get_text(1001));
        return;
    }
    WebBrowser1* browser = main_web_browser();
    if (!window || !browser) return;
    // A second call must not connect the tick twice, or one fetch would be handled twice.
    // Qt::UniqueConnection works with a member function like this one, not with a lambda.
    connect(window->tmr_update, &QTimer::timeout, this, &UpdateCheckService::tmr_update_tick, Qt::UniqueConnection);
    // The fetch begins before the timer, so the first tick already polls this fetch.
    browser->update_list.navigate(QUrl(common::vendor_web_base() + QLatin1String(common::update_list_path)));
    window->tmr_update->start();
}

void UpdateCheckService::tmr_update_tick() {
    frm_main* window = loaded_main_form();
    WebBrowser1* browser = main_web_browser();
    if (!window || !browser) return;
    const common::PageFetcher& page = browser->update_list;
    // The timer keeps running, and the next tick looks again.
    if (page.busy()) return;
    // Stopped before the list is handled: check_for_new_version() can wait on a message box, and a
    // further tick would take up the same list again.
    window->tmr_update->stop();
    // A failed fetch is logged but not dropped; whatever text the page holds still goes to
    // parse_update_list(), which settles the status line.
    if (!page.ok()) add_log(QStringLiteral("Update list not read: ") + page.error_text(), 1);
    const StatusSink status = [window](const QString& text) { show_on(window, text); };
    if (parse_update_list(page.document_text(), status)) check_for_new_version(status);
}

}  // namespace tarvex
