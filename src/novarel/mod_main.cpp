#include "novarel/mod_main.h"

#include "common/mod_reg.h"
#include "common/own_update_note.h"
#include "novarel/frm_main.h"
#include "novarel/frm_scan.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/instance_lock.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/version.h"

#include <memory>

namespace novarel {
namespace {

struct Windows {
    std::unique_ptr<platform::InstanceLock> running;  // held while the windows are open
    std::unique_ptr<frm_main> wizard;
    std::unique_ptr<frm_scan> scan;
};

Windows& windows() {
    static Windows w;
    return w;
}

// One Novarel at a time: two would fetch into the same updates folder and
// install each other's packages. False when another one runs.
bool take_run_lock(Windows& w) {
    using platform::InstanceLock;
    const QString path = novarel_dir() + QStringLiteral("/novarel.lock");
    InstanceLock::Outcome outcome{};
    std::unique_ptr<InstanceLock> lock = InstanceLock::take(path, &outcome);
    if (outcome == InstanceLock::Outcome::held_elsewhere) {
        platform::dialogs().message_box(QStringLiteral("Novarel is already running."));
        return false;
    }
    if (!lock)  // nothing can be detected without the lock file: run
        platform::report(platform::Severity::warning, QStringLiteral("Cannot use the lock \"%1\"").arg(path));
    w.running = std::move(lock);
    return true;
}

}  // namespace

void record_itself() {
    using common::HKEY_LOCAL_MACHINE;
    const QString shared = QLatin1String(platform::names::shared_key);
    const QString own = shared + QStringLiteral("\\Novarel");
    common::reg_create_key(HKEY_LOCAL_MACHINE, shared);
    common::reg_create_key(HKEY_LOCAL_MACHINE, own);
    common::reg_save_setting(HKEY_LOCAL_MACHINE, own, QStringLiteral("installed"), QStringLiteral("1"), common::REG_SZ);
    common::reg_save_setting(HKEY_LOCAL_MACHINE, own, QStringLiteral("version"),
                             QString::fromLatin1(platform::novarel_version), common::REG_SZ);
}

bool Main(const QStringList& arguments) {
    record_itself();
    // Tarvex passes "setupreg"; whatever the argument, recording was all.
    if (!arguments.isEmpty()) return false;
    Windows& w = windows();
    if (!take_run_lock(w)) return false;
    // The updater could not finish Novarel's own update and kept this one: say why.
    if (const QString note = common::take_own_update_note(); !note.isEmpty()) platform::dialogs().message_box(note);
    w.wizard = std::make_unique<frm_main>();
    w.scan = std::make_unique<frm_scan>(*w.wizard);
    w.scan->Form_Load();
    return true;
}

QString novarel_dir() { return platform::paths::shared_dir(); }

frm_main* wizard_window() { return windows().wizard.get(); }
frm_scan* scan_window() { return windows().scan.get(); }

void on_wizard_ended(std::function<void()> done) {
    if (frm_main* w = wizard_window()) QObject::connect(w, &frm_main::ended, w, std::move(done));
}

void close_windows() {
    Windows& w = windows();
    w.scan.reset();
    w.wizard.reset();
    w.running.reset();
}

}  // namespace novarel
