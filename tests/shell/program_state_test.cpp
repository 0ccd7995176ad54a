/*
 * Checks the program-wide reset from two sides. The first test asks that the foundation, print and
 * shell libraries each appear once in the list of registered resets. The second dirties a piece of
 * state per table row through its global accessor, runs the reset once and asks each row whether
 * its state is back at the starting value. The state is shared by the whole process, so the rows
 * must not touch the same field.
 */
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "platform/state_reset.h"
#include "print/mod_cover.h"
#include "print/mod_cover_queue.h"
#include "print/mod_loadsave.h"
#include "print/mod_print_layout.h"
#include "print/mod_printer_setup.h"
#include "print/mod_templates.h"
#include "shell/print_commands.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// A program linking the shell keeps the reset of each library it links,
// though nothing calls into the files that register them.
TEST(ProgramState, EveryLinkedLibraryRegistersItsReset) {
    const QStringList names = platform::registered_state_resets();
    // A count of 0 means the library's registration never ran, and 2 that it ran twice. Further
    // names in the list do no harm.
    for (const char* library : {"foundation", "print", "shell"})
        EXPECT_EQ(names.count(QLatin1String(library)), 1) << library;
}

TEST(ProgramState, TheResetPutsBackWhatAFreshProgramStartsWith) {
    // A std::function cannot be compared with another, so the hooks row calls today() and looks
    // for the planted date of 2001.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<bool()> fresh;
    } cases[] = {
        {"settings", [] { program_settings().Mode = "DVD Full Cover"; },
         [] { return program_settings().Mode.isEmpty(); }},
        {"settings hooks", [] { settings_record_state().hooks.today = [] { return QDate(2001, 2, 3); }; },
         [] { return settings_record_state().hooks.today() != QDate(2001, 2, 3); }},
        {"log", [] { add_log("a line", 0); }, [] { return log_state().rows.empty() && log_state().log_counter == 0; }},
        {"log level", [] { log_state().logging_level = [] { return 3; }; },
         [] { return !log_state().logging_level; }},
        {"languages", [] { language_state().current_language = "Deutsch"; },
         [] { return language_state().current_language.isEmpty(); }},
        {"secure constants", [] { secure_state().ftp_host = "ftp.example"; },
         [] { return secure_state().ftp_host.isEmpty(); }},
        {"cover", [] { cover_state().cover_title = "Star Wars"; },
         [] { return cover_state().cover_title.isEmpty(); }},
        {"cover queue", [] { cover_queue_append("Star Wars", "/covers/sw.jpg"); },
         [] { return cover_queue_state().count == 0; }},
        {"layout", [] { layout_state().preview_mode = true; }, [] { return !layout_state().preview_mode; }},
        {"templates", [] { template_state().template_total = 4; },
         [] { return template_state().template_total == 0; }},
        {"file opening", [] { loadsave_state().open_file_path = "/covers/sw.jpg"; },
         [] { return loadsave_state().open_file_path.isEmpty(); }},
        {"printer", [] { printer_state().current_printer = "Office"; },
         [] { return printer_state().current_printer.isEmpty(); }},
        {"main window", [] { main_window_state().active_dialog = "Print"; },
         [] { return main_window_state().active_dialog.isEmpty(); }},
    };
    for (const auto& c : cases) c.change();
    // Without this check a change that wrote nothing would leave fresh() true, and the last loop
    // would pass without proving anything.
    for (const auto& c : cases) EXPECT_FALSE(c.fresh()) << c.what << " did not change";
    platform::reset_program_state();
    // EXPECT, not ASSERT, so that one run names each piece of state the reset missed.
    for (const auto& c : cases) EXPECT_TRUE(c.fresh()) << c.what;
}

}  // namespace
