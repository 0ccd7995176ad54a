#include "print/program_layout_services.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "print/mod_printer_setup.h"

namespace tarvex {

QString ProgramLayoutServices::remembered_template(template_type family) {
    return remembered_template_setting(family);
}

void ProgramLayoutServices::set_remembered_template(template_type family, const QString& name) {
    remembered_template_setting(family) = name;
}

bool ProgramLayoutServices::cut_lines_on() { return program_settings().CutLines; }
bool ProgramLayoutServices::fold_lines_on() { return program_settings().FoldLines; }

bool ProgramLayoutServices::ask_yes_no(const QString& text) {
    return platform::dialogs().message_box(text, platform::Buttons::yes_no) == platform::Answer::yes;
}

void ProgramLayoutServices::show_message(const QString& text) { platform::dialogs().message_box(text); }

QString ProgramLayoutServices::get_text(int number) { return tarvex::get_text(number); }

void ProgramLayoutServices::add_log(const QString& text, int level) { tarvex::add_log(text, level); }

}  // namespace tarvex
