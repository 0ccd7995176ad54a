/*
 * Drives two Tools menu commands from the menu item to the window it opens. The service scope is
 * installed before the commands are connected, and unwired items are disabled last; the final test
 * shows that without the service both items end up disabled. The active_dialog state is checked
 * while a window is open and after it closes.
 */
#include "options/options_windows.h"

#include "options/frm_integration.h"
#include "options/frm_options.h"
#include "options_world.h"
#include "shell/unwired_commands.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace tarvex;

class OptionsCommand : public options_test::OptionsWorld {};

TEST_F(OptionsCommand, ToolsOptionsOpensThePreferencesModallyInTheCurrentSkin) {
    OptionsWindowsService service;
    const OptionsWindowsScope installed(service);
    connect_options_commands(*window);
    disable_unwired_commands(*window);
    ASSERT_TRUE(window->mnu_options->isEnabled());
    skin_service().load("Slate.skn");
    QString seen_dialog;
    QString seen_sheet;
    // The timer is set before the trigger because a modal dialog holds up that call until it is
    // closed. It fires in the dialog's own event loop, notes the state and closes the dialog. If
    // no preferences dialog is active, the strings stay empty and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frm_options*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen_dialog = main_window_state().active_dialog;
        seen_sheet = dialog->styleSheet();
        dialog->cmd_close->click();
    });
    window->mnu_options->trigger();
    EXPECT_EQ(seen_dialog, "Options");
    EXPECT_EQ(seen_sheet, skin_service().style_sheet());
    EXPECT_EQ(main_window_state().active_dialog, "");
}

TEST_F(OptionsCommand, ToolsFileAssociationsShowsOneModelessWindow) {
    OptionsWindowsService service;
    const OptionsWindowsScope installed(service);
    connect_file_associations_commands(*window);
    disable_unwired_commands(*window);
    ASSERT_TRUE(window->mnu_file_associations->isEnabled());
    window->mnu_file_associations->trigger();
    window->mnu_file_associations->trigger();
    const auto open = window->findChildren<frm_integration*>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open[0]->isVisible());
    EXPECT_FALSE(open[0]->isModal());
    EXPECT_EQ(main_window_state().active_dialog, "Integration");
    open[0]->cmd_cancel->click();
    // Deferred deletion waits for an event loop, which does not run here, so it is delivered by
    // hand before the window is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<frm_integration*>().isEmpty()) << "closing unloads it";
    EXPECT_EQ(main_window_state().active_dialog, "");
}

TEST_F(OptionsCommand, WithoutTheServiceTheItemsAreDisabled) {
    connect_options_commands(*window);
    connect_file_associations_commands(*window);
    disable_unwired_commands(*window);
    EXPECT_FALSE(window->mnu_options->isEnabled());
    EXPECT_FALSE(window->mnu_file_associations->isEnabled());
}
