#pragma once
#include "common/update_list.h"
#include "shell/shell_services.h"

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// The update check at start-up: the vendor's update list is read in the
// background, the versions it lists for this program and for the vendor's
// shared components are compared with the installation records, and a newer
// one is offered through the updater Novarel.
namespace tarvex {

// Records taken from the list; the list's makers count to 101.
inline constexpr std::size_t update_list_rows = 101;
// Longest TITLE or VER shown in the offer: the text comes from a server.
inline constexpr qsizetype update_text_shown = 200;
// The product key this program's records carry, under either title.
inline constexpr const char* update_product_key = "Tarvex";

struct UpdateCheckState {
    std::vector<common::UpdateRecord> update_list_entry;  // APP, TITLE, OBJECT and VER of each record
    QString installed_version;  // of the record being compared
    QString offered_version;
};

UpdateCheckState& update_check_state();

// Where the check reports: the main window's status line.
using StatusSink = std::function<void(const QString& text)>;

// Takes the list page into the table. False when there is nothing to compare:
// the server could not be reached (status text 1114). A list without records
// (an error page) leaves the table empty and says why in the log.
bool parse_update_list(const QString& text, const StatusSink& status);

enum class UpdateOutcome {
    compared,         // every record compared; nothing newer, or each offer taken
    declined,         // the user said No to an offer
    updater_started,  // Novarel runs and this program is ending
    updater_failed,   // Novarel could not be started; this program goes on
};

// Walks the table and offers each newer version; the first Yes starts the
// updater and ends the program, the first No ends the check.
UpdateOutcome check_for_new_version(const StatusSink& status);

// The version recorded for a record's component, or nothing when the record
// is not compared here (another product, no TITLE, an unsafe TITLE, not
// installed, an OBJECT other than Main or Child).
std::optional<QString> recorded_version(const common::UpdateRecord& record);

// The offer's text, with the server's TITLE and VER cut to update_text_shown.
QString new_version_message(const QString& title, const QString& installed, const QString& offered);

// The start-up's update check on the loaded main window: its own page
// fetcher for the list, polled by tmr_update.
class UpdateCheckService final : public QObject, public UpdateCheck {
    Q_OBJECT
public:
    void start_update_check() override;
    void tmr_update_tick();
};

}  // namespace tarvex
