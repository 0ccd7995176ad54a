#include "shell/mod_main.h"

#include "common/mod_fileio.h"
#include "common/mod_reg.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "platform/names.h"
#include "platform/terminate.h"
#include "print/mod_loadsave.h"
#include "print/mod_print_command.h"

#include <QFileInfo>

namespace tarvex {
namespace {

// Quotes around a name belong to the command text, not to the name; a file
// whose own name holds a quote is taken as it is.
QString file_named(const QString& text) {
    const QLatin1Char quote('"');
    if (!text.contains(quote) || QFileInfo::exists(text)) return text;
    if (text.size() > 2 && text.front() == quote && text.back() == quote) {
        const QString inside = text.mid(1, text.size() - 2);
        if (inside.contains(quote) && QFileInfo::exists(inside)) return inside;
    }
    return QString(text).remove(quote);
}

void add_file(std::vector<CommandLineAction>& actions, CommandKind kind, const QString& text) {
    const QString path = file_named(text);
    if (!path.isEmpty()) actions.push_back({kind, path});
}

// The command text as one string, as the program has always read it.
std::vector<CommandLineAction> parse_command_text(const QString& text) {
    std::vector<CommandLineAction> actions;
    if (text.isEmpty()) return actions;
    if (text.startsWith(QLatin1String("/p "))) add_file(actions, CommandKind::print, text.mid(3));
    else if (text.toLower() == QLatin1String("/reset")) actions.push_back({CommandKind::reset, {}});
    else add_file(actions, CommandKind::open, text);
    return actions;
}

bool print_from_command_line(const QString& path) {
    open_path_by_type(path);
    // Ending is only right once the cover really went to the printer; when the
    // print window or a multi run is needed, the user finishes it and the
    // program stays. The run is saved before the program ends.
    if (!print_command()) return true;
    if (!program_settings().CMD_Close_Print_Success) return true;
    force_unload();
    end_after_unload();
    return false;
}

void reset_program() {
    const auto hkcu = common::HKEY_CURRENT_USER;
    for (const QString& value : reset_window_values())
        common::reg_save_setting(hkcu, platform::names::program_key, value, QStringLiteral("0"), common::REG_SZ);
    main_state().fresh_install = true;
    setup_install();
    common::delete_file(settings_file_path());
    platform::dialogs().message_box(QStringLiteral("Program Settings Reset"), platform::Buttons::ok);
    platform::terminate_now();
}

}  // namespace

const QStringList& reset_window_values() {
    static const QStringList values = {
        QStringLiteral("frm_main_top"),        QStringLiteral("frm_main_left"),
        QStringLiteral("frm_integration_top"), QStringLiteral("frm_integration_left"),
        QStringLiteral("frm_search_top"),      QStringLiteral("frm_search_left"),
        QStringLiteral("frm_imgtool_top"),     QStringLiteral("frm_imgtool_left"),
        QStringLiteral("frm_needed_top"),      QStringLiteral("frm_needed_left"),
    };
    return values;
}

std::vector<CommandLineAction> parse_command_line(const QStringList& arguments) {
    if (arguments.size() <= 1) return parse_command_text(arguments.value(0));
    std::vector<CommandLineAction> actions;
    // A desktop launcher gives "/p" and the file as two arguments.
    if (arguments.first() == QLatin1String("/p")) {
        add_file(actions, CommandKind::print, arguments.mid(1).join(QLatin1Char(' ')));
        return actions;
    }
    for (const QString& argument : arguments) add_file(actions, CommandKind::open, argument);
    return actions;
}

bool obey_command_line(const std::vector<CommandLineAction>& actions) {
    for (const CommandLineAction& action : actions) {
        switch (action.kind) {
        case CommandKind::print:
            if (!print_from_command_line(action.path)) return false;
            break;
        case CommandKind::reset:
            reset_program();
            return false;
        case CommandKind::open:
            open_path_by_type(action.path);
            break;
        }
    }
    return true;
}

}  // namespace tarvex
