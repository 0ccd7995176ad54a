#include "shell/frm_main.h"
#include "shell/print_commands.h"
#include "shell/unwired_commands.h"
#include "support/print_world.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tarvex;

// Only what something carries out stays enabled; a command connected later
// than the check would stay disabled, so the check runs last.
TEST(UnwiredCommands, OnlyConnectedCommandsStayEnabled) {
    frm_main window;
    connect_print_commands(window);
    QAction* later = window.mnu_search;
    QObject::connect(later, &QAction::triggered, &window, [] {});
    EXPECT_GT(disable_unwired_commands(window), 0);

    for (QAction* wired : {window.mnu_print, window.mnu_preview, window.mnu_open, window.mnu_history, later})
        EXPECT_TRUE(wired->isEnabled()) << wired->objectName().toStdString();
    EXPECT_TRUE(window.cmd_print->isEnabled());
    EXPECT_FALSE(window.mnu_zendrastats->isEnabled());
    EXPECT_FALSE(window.cmd_download->isEnabled());
    // Menus themselves are never disabled, only their items.
    EXPECT_TRUE(window.mnu_file->menuAction()->isEnabled());
}
