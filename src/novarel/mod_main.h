#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Novarel's start: it records itself on every start, ends at once when given
// any argument or when another Novarel runs (saying so), and otherwise scans
// for the vendor's products and opens the wizard.
namespace novarel {

// Software\Orlenda\SHARED\Novarel: "installed" = "1" and "version" = the
// running program's own version.
void record_itself();

// The whole start. `arguments` without the program name. True when windows
// were opened and the event loop should run.
bool Main(const QStringList& arguments);

// Novarel's own folder: the vendor's shared folder it is installed in.
QString novarel_dir();

class frm_main;
class frm_scan;

// The windows Main opened; null before and after.
frm_main* wizard_window();
frm_scan* scan_window();

// Runs `done` once the wizard has unloaded.
void on_wizard_ended(std::function<void()> done);

// Closes the windows Main opened (before the application goes away).
void close_windows();

}  // namespace novarel
