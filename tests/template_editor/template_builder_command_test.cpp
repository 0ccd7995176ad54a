#include "manage_fixture.h"

#include "foundation/frm_logs.h"
#include "shell/frm_main.h"
#include "shell/mod_main_commands.h"

using namespace tarvex;
using namespace editor_testing;

namespace {

// Tools > Template_Builder: the editor stands in for the main window and the
// log window while it is open; the log window comes back only when it was on.
TEST_F(ManageTest, TemplateBuilderHidesTheMainWindowUntilTheEditorUnloads) {
    load_templates_dat();
    for (const bool logs_on : {false, true}) {
        frm_main main;
        connect_template_builder_command(main);
        main.show();
        main.mnu_logs->setChecked(logs_on);
        frm_logs_window().setVisible(logs_on);
        ASSERT_TRUE(main.mnu_template_builder->isEnabled());

        main.mnu_template_builder->trigger();
        frm_manage* editor = template_editor_window();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_FALSE(main.isVisible());
        EXPECT_FALSE(frm_logs_window().isVisible());
        // The hidden main window must not let the program end with the editor.
        EXPECT_FALSE(editor->testAttribute(Qt::WA_QuitOnClose));

        editor->mnu_exit->trigger();
        EXPECT_TRUE(main.isVisible()) << logs_on;
        EXPECT_EQ(frm_logs_window().isVisible(), logs_on);
        let_unloaded_windows_go();
        EXPECT_EQ(template_editor_window(), nullptr);
    }
    close_frm_logs_window();
}

}  // namespace
