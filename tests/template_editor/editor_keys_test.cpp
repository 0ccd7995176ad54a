#include "manage_fixture.h"

#include "support/alt_letters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTest>

using namespace tarvex;
using namespace editor_testing;

namespace {

class EditorKeys : public ManageTest {};

// Under the X11 key scheme a text box keeps Ctrl+E (end of the line) for
// itself; the offscreen platform's scheme does not, so the boxes here claim it
// as they do on the user's desktop.
class ClaimsCtrlE final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_E))
            event->accept();
        return false;
    }
};

}  // namespace

// The File menu's keys work while a number box has the focus, though the box
// claims Ctrl+E for its own editing.
TEST_F(EditorKeys, MenuShortcutsWorkWithTheFocusInANumberBox) {
    frm_manage& w = open();
    choose(w.cmb_type, "DVD");
    ClaimsCtrlE claim;
    w.txt_dleft->installEventFilter(&claim);
    w.txt_dwidth->installEventFilter(&claim);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (QLineEdit* box : {w.txt_dleft, w.txt_dwidth}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        type_into(box, QStringLiteral("1.25"));
        box->setCursorPosition(0);
        QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
        ASSERT_NE(template_list_window(), nullptr);
        EXPECT_TRUE(template_list_window()->isVisible());
        EXPECT_EQ(box->text(), QStringLiteral("1.25"));
        template_list_window()->close();
        QCoreApplication::processEvents();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // A key of no menu still edits the box.
    w.txt_dleft->setFocus();
    w.txt_dleft->setCursorPosition(0);
    QTest::keyClick(w.txt_dleft, Qt::Key_End);
    EXPECT_EQ(w.txt_dleft->cursorPosition(), 4);
}

// Alt and a letter opens one menu of the editor's bar, and one item of an
// open menu, in every language of the shipped language file.
TEST_F(EditorKeys, EachAltLetterOpensOneThingInEveryLanguage) {
    load_languages();
    frm_manage& w = open();
    const LanguageState& s = language_state();
    ASSERT_GE(s.language_count, 1);
    for (int i = 0; i <= s.language_count; ++i) {
        language_state().current_language = s.language_list[size_t(i)];
        w.load_language();
        const QStringList twice = testing_support::duplicate_mnemonics(w.menuBar());
        EXPECT_TRUE(twice.isEmpty()) << s.language_list[size_t(i)].toStdString() << ": "
                                     << twice.join(QStringLiteral("; ")).toStdString();
    }
    language_state().current_language = QStringLiteral("English");
}
