#include "platform/dialogs_scripted.h"
#include "print/mod_loadsave.h"
#include "shell/file_drop.h"
#include "support/print_world.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// As a real drag does: enter, then drop.
bool send_drop(QWidget& window, QMimeData& data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

}  // namespace

TEST(FileDrop, DroppedFilesAreOpenedInOrderAndOtherDropsDoNothing) {
    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
    print_testing::MemoryPrintHost host;
    const MainWindowScope host_installed(host);
    QWidget window;
    accept_file_drops(window);
    window.show();
    EXPECT_TRUE(window.acceptDrops());

    // A text drop carries no file list: nothing is opened.
    QMimeData text;
    text.setText(QStringLiteral("just words"));
    send_drop(window, text);
    EXPECT_TRUE(loadsave_state().open_file_path.isEmpty());

    EXPECT_TRUE(dialogs.script.questions().empty());

    // Two files of a type that cannot be opened: each goes through the opener,
    // which tells the user once per file and keeps the last one named.
    const QString a = places.write("a.xyz", "x");
    const QString b = places.write("b.xyz", "y");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    EXPECT_TRUE(send_drop(window, files));
    EXPECT_EQ(dialogs.script.questions().size(), 2u);
    EXPECT_EQ(loadsave_state().open_file_path, b);
    EXPECT_EQ(host.flags_followed, 2);  // after each, the window shows the modules the flags say
}
