// The template editor's program-wide state, put back as a fresh program starts.
// The file also offers the editor to the main window for as long as the
// program runs.
#include "platform/state_reset.h"
#include "platform/template_builder_service.h"
#include "template_editor/frm_manage.h"
#include "template_editor/mod_tmpbuilder.h"
#include "template_editor/template_commands.h"

namespace {

class TemplateBuilderLauncher final : public platform::TemplateBuilderService {
public:
    QWidget* show_template_builder(std::function<void()> on_unload) override {
        return &tarvex::show_template_editor(std::move(on_unload));
    }
};

TemplateBuilderLauncher launcher;
const platform::TemplateBuilderScope launcher_installed(launcher);

}  // namespace

// Nothing calls into this file; the build names this symbol to the linker
// for every program that links the library, so the registration is kept.
extern "C" const bool tarvex_template_editor_state = platform::register_state_reset("template_editor", [] {
    tarvex::discard_template_editor();
    tarvex::reset_template_editor();
    tarvex::templates_changed() = false;
});
