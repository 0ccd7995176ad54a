/*
 * Drives the print-history window from opening to closing: reading printed.txt into the text box,
 * clearing it, running the command again while the window is open, and unloading. Tests put the
 * history file in place first, or leave it out, then call show_print_history() and compare the
 * text box with the file. A title appended later shows only after another call. Closing makes
 * history_window() null, so shown() needs a loaded window.
 */
#include "common/mod_fileio.h"
#include "print/mod_print.h"
#include "support/print_world.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <sys/stat.h>

using namespace tarvex;
using namespace print_testing;

namespace {

class HistoryWindow : public WindowsTest {
protected:
    QString shown() const { return history_window()->txt_readme->toPlainText(); }
};

TEST_F(HistoryWindow, OpensWithItsCaptionsAndTheWholeHistory) {
    places.write(QStringLiteral("program/printed.txt"), "Star Wars\r\nAlien\r\nHeat");
    frm_list& window = show_print_history();
    EXPECT_EQ(window.windowTitle(), t(2301));
    EXPECT_EQ(window.cmd_clear->text(), t(2302));
    EXPECT_EQ(window.cmd_close->text(), t(2303));
    EXPECT_TRUE(window.cmd_clear->isVisible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.txt_readme->isReadOnly());
    // The CR LF pairs of the file come back as single line feeds, because toPlainText() joins its
    // lines that way.
    EXPECT_EQ(shown(), QStringLiteral("Star Wars\nAlien\nHeat"));
    EXPECT_EQ(host.active_dialog, QStringLiteral("History"));
}

TEST_F(HistoryWindow, AnEmptyOrMissingHistoryShowsItsOwnText) {
    show_print_history();
    EXPECT_EQ(shown(), t(2304));
    places.write(QStringLiteral("program/printed.txt"), "");
    show_print_history();
    EXPECT_EQ(shown(), t(2304));
}

TEST_F(HistoryWindow, ClearDeletesTheFileWithoutAskingAndTheNextPrintStandsAlone) {
    places.write(QStringLiteral("program/printed.txt"), "Star Wars\r\nAlien");
    frm_list& window = show_print_history();
    window.cmd_clear->click();
    EXPECT_FALSE(QFile::exists(printed_history_path()));
    EXPECT_EQ(shown(), t(2304));
    EXPECT_TRUE(window.isVisible());  // Clear does not close the window

    window.cmd_clear->click();  // nothing left to delete: still no message
    EXPECT_EQ(shown(), t(2304));
    EXPECT_TRUE(dialogs.script.questions().empty());

    // The file is gone, so this title must become its whole content. The byte comparison below
    // would catch a line break left in front of it.
    ASSERT_TRUE(append_printed_history(QStringLiteral("Title")));
    show_print_history();
    EXPECT_EQ(shown(), QStringLiteral("Title"));
    EXPECT_EQ(testing_support::read_all(printed_history_path()), QByteArray("Title"));
}

TEST_F(HistoryWindow, RunningTheCommandAgainRereadsIntoTheOpenWindow) {
    places.write(QStringLiteral("program/printed.txt"), "Star Wars");
    frm_list* first = &show_print_history();
    ASSERT_TRUE(append_printed_history(QStringLiteral("Alien")));
    EXPECT_EQ(shown(), QStringLiteral("Star Wars"));  // not until the command runs again
    frm_list* second = &show_print_history();
    EXPECT_EQ(first, second);
    EXPECT_EQ(shown(), QStringLiteral("Star Wars\nAlien"));
}

TEST_F(HistoryWindow, AHistoryThatCannotBeDeletedShowsAgain) {
    const QString path = places.write(QStringLiteral("program/printed.txt"), "Star Wars");
    // Mode 0444 keeps the file readable, so its text can be shown again, but denies write access;
    // Clear is then expected to leave it alone.
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0444), 0);
    frm_list& window = show_print_history();
    window.cmd_clear_click();
    EXPECT_EQ(shown(), QStringLiteral("Star Wars"));
    EXPECT_TRUE(dialogs.script.questions().empty());
}

TEST_F(HistoryWindow, CloseHidesFocusesTheMainWindowAndUnloads) {
    frm_list& window = show_print_history();
    window.cmd_close->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(host.main_focused, 1);
    EXPECT_EQ(host.active_dialog, QString());
    EXPECT_EQ(history_window(), nullptr);
    // Closing only unloads the window. The object itself goes here, so the reference must not be
    // used past this line.
    let_unloaded_windows_go();

    // The platform closing it unloads it too; the next command loads a new one.
    frm_list& again = show_print_history();
    EXPECT_EQ(host.active_dialog, QStringLiteral("History"));
    again.close();
    EXPECT_EQ(host.active_dialog, QString());
    EXPECT_EQ(history_window(), nullptr);
}

}  // namespace

namespace {

// Enter with the focus on Clear closes the window and keeps the history; the
// buttons are as tall as their captions need and the history ends above them.
TEST_F(HistoryWindow, EnterNeverClearsTheHistoryAndTheButtonsFitTheirText) {
    places.write(QStringLiteral("program/printed.txt"), "Star Wars");
    frm_list& window = show_print_history();
    for (QPushButton* b : {window.cmd_clear, window.cmd_close}) {
        EXPECT_GE(b->height(), b->sizeHint().height()) << b->objectName().toStdString();
        // QRect::bottom() is y + height - 1, the last row inside the widget: a text box of height
        // 100 at y 0 ends at 99, and a button right below it starts at 100.
        EXPECT_LE(window.txt_readme->geometry().bottom(), b->geometry().top());
        EXPECT_LE(b->geometry().bottom(), window.height());
    }
    window.cmd_clear->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent() hands the key straight to the button and returns once it has been handled, so
    // the results can be checked at once.
    QCoreApplication::sendEvent(window.cmd_clear, &enter);
    // The file itself is checked because the window has closed, which leaves shown() nothing to
    // read.
    EXPECT_TRUE(QFile::exists(places.program_dir() + QStringLiteral("/printed.txt")));
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
