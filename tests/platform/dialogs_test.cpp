#include "platform/dialogs.h"
#include "platform/dialogs_scripted.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

TEST(Dialogs, ScriptAnswersInOrderAndRecordsEveryQuestion) {
    ScriptedDialogsScope scope;
    ScriptedDialogs& script = scope.script;
    script.answer_message(Answer::no);
    script.answer_input(u"42"_qs);
    script.answer_open({u"/a/one.jpg"_qs, u"/a/two.jpg"_qs}, 2);
    script.answer_save(QString());  // cancelled
    script.answer_colour(QColor(Qt::red));

    MessageRequest m;
    m.text = u"Print anyway?"_qs;
    m.buttons = Buttons::yes_no;
    m.default_button = 1;
    EXPECT_EQ(dialogs().message_box(m), Answer::no);
    EXPECT_EQ(dialogs().input_box({u"Tolerance"_qs, {}, u"5"_qs}), u"42"_qs);

    FileRequest open;
    open.filter = u"Jpeg(*.jpg)|*.jpg|All Files (*.*)|*.*"_qs;
    open.initial_folder = u"/a"_qs;
    const FileAnswer one = dialogs().open_file(open);  // not multi-select: the first file only
    EXPECT_TRUE(one.accepted);
    EXPECT_EQ(one.files, QStringList{u"/a/one.jpg"_qs});
    EXPECT_EQ(one.filter_index, 2);
    EXPECT_FALSE(dialogs().save_file({}).accepted);
    EXPECT_EQ(dialogs().choose_colour(Qt::blue), QColor(Qt::red));

    ASSERT_EQ(script.questions().size(), 5u);
    const DialogQuestion& q = script.questions()[0];
    EXPECT_EQ(q.kind, DialogKind::message);
    EXPECT_EQ(q.text, u"Print anyway?"_qs);
    EXPECT_EQ(q.buttons, Buttons::yes_no);
    EXPECT_EQ(script.questions()[1].default_text, u"5"_qs);
    EXPECT_EQ(script.questions()[2].text, open.filter);
    EXPECT_EQ(script.questions()[2].initial_folder, u"/a"_qs);
    EXPECT_EQ(script.questions()[4].default_text, QColor(Qt::blue).name());
    EXPECT_EQ(script.unscripted(), 0);
    EXPECT_EQ(script.pending(), 0u);
}

TEST(Dialogs, UnscriptedQuestionsAreCancelledAndFlagged) {
    ScriptedDialogsScope scope;
    ScriptedDialogs& script = scope.script;
    const struct {
        Buttons buttons;
        Answer cancel;
    } cases[] = {
        {Buttons::ok, Answer::ok},         {Buttons::ok_cancel, Answer::cancel},
        {Buttons::yes_no, Answer::no},     {Buttons::yes_no_cancel, Answer::cancel},
        {Buttons::retry_cancel, Answer::cancel}, {Buttons::abort_retry_ignore, Answer::abort},
    };
    for (const auto& c : cases) EXPECT_EQ(dialogs().message_box(u"?"_qs, c.buttons), c.cancel);
    EXPECT_EQ(script.unscripted(), 6);

    // A queued answer of another kind is not consumed by the wrong question.
    script.clear();
    script.answer_input(u"x"_qs);
    EXPECT_EQ(dialogs().message_box(u"Sure?"_qs, Buttons::yes_no), Answer::no);
    EXPECT_EQ(script.unscripted(), 1);
    EXPECT_EQ(script.pending(), 1u);
    EXPECT_TRUE(script.problems().first().contains(u"Sure?"_qs));

    // An answer the box cannot give is a scripting mistake, not a "yes".
    script.clear();
    script.answer_message(Answer::yes);
    EXPECT_EQ(dialogs().message_box(u"Saved"_qs, Buttons::ok), Answer::ok);
    EXPECT_EQ(script.unscripted(), 1);
}

TEST(Dialogs, ScopeRestoresThePreviousService) {
    Dialogs* before = &dialogs();
    {
        ScriptedDialogsScope scope;
        EXPECT_EQ(&dialogs(), &scope.script);
    }
    EXPECT_EQ(&dialogs(), before);
}

TEST(Dialogs, FiltersBecomeQtNameFilters) {
    EXPECT_EQ(qt_name_filters(u"Jpeg(*.jpg)|*.jpg"_qs), QStringList{u"Jpeg (*.jpg *.JPG)"_qs});
    EXPECT_EQ(qt_name_filters(u"Tarvex Covers Needed(*.qcn)|*.qcn|All Files (*.*)|*.*"_qs),
              (QStringList{u"Tarvex Covers Needed (*.qcn *.QCN)"_qs, u"All Files (*)"_qs}));
    EXPECT_EQ(qt_name_filters(u"Pictures|*.jpg;*.png;*.bmp"_qs),
              QStringList{u"Pictures (*.jpg *.JPG *.png *.PNG *.bmp *.BMP)"_qs});
    EXPECT_EQ(qt_name_filters(QString()), QStringList());
}

namespace {
// Acts on the message box once it is on screen.
void when_box_shows(std::function<void(QMessageBox*)> act) {
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box shown";
            return;
        }
        act(box);
    });
}
}  // namespace

// The type asked for is the one shown, although the dialog spells the
// filters its own way (one blank for two), and a name typed without an ending
// takes the ending of the type the user then chooses.
TEST(Dialogs, QtSaveDialogShowsTheTypeAskedForAndEndsANameWithTheTypeChosen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FileRequest request;
    request.filter = u"Group  <JPG>|*.jpg|Tagged  <TIF>|*.tif;*.tiff|Photoshop  <PSD>|*.psd"_qs;
    request.filter_index = 3;
    request.default_extension = u"psd"_qs;
    request.initial_folder = folder.path();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog shown";
            return;
        }
        EXPECT_EQ(dialog->selectedNameFilter(), dialog->nameFilters().value(2));
        EXPECT_EQ(dialog->defaultSuffix(), "psd");
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        emit dialog->filterSelected(dialog->nameFilters().value(1));  // as the user's choice does
        EXPECT_EQ(dialog->defaultSuffix(), "tif");
        dialog->selectFile(u"cover"_qs);
        static_cast<QDialog*>(dialog)->accept();  // Save, as the button does
    });
    const FileAnswer answer = dialogs().save_file(request);
    ASSERT_TRUE(answer.accepted);
    EXPECT_EQ(answer.filter_index, 2);
    ASSERT_EQ(answer.files.size(), 1);
    EXPECT_EQ(answer.files[0], folder.path() + u"/cover.tif"_qs);
}

TEST(Dialogs, QtMessageBoxShowsPlainTextAndMapsButtons) {
    MessageRequest request;
    request.text = u"<b>not bold</b>"_qs;
    request.buttons = Buttons::yes_no_cancel;
    request.icon = Icon::exclamation;
    request.default_button = 2;
    when_box_shows([](QMessageBox* box) {
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->buttons().size(), 3);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(dialogs().message_box(request), Answer::yes);

    // Closing the box without a button gives the set's cancelling answer.
    request.buttons = Buttons::yes_no;
    when_box_shows([](QMessageBox* box) { box->reject(); });
    EXPECT_EQ(dialogs().message_box(request), Answer::no);
}

// A text to copy by hand (an address): the message box's label wrapped only
// between words, so a long address ran off the box, and it could not be
// selected. It stands in a box of its own: wrapped, whole, selectable.
TEST(Dialogs, QtMessageWithATextToCopyWrapsItAndLetsTheUserSelectIt) {
    MessageRequest request;
    request.text = u"No web browser could be opened for this page. Please open it in your browser yourself:"_qs;
    request.copyable = u"https://covers.example.org/search?title="_qs + QString(90, u'x') + u"&lang=de"_qs;
    request.icon = Icon::information;
    QTimer::singleShot(0, [&request] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            ADD_FAILURE() << "no message shown";
            return;
        }
        const auto* text = box->findChild<QLabel*>(u"message_text"_qs);
        auto* copyable = box->findChild<QTextEdit*>(u"copyable_text"_qs);
        if (!text || !copyable) {
            ADD_FAILURE() << "no message text or no text to copy";
            box->close();
            return;
        }
        EXPECT_EQ(text->text(), request.text);
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
        EXPECT_EQ(copyable->toPlainText(), request.copyable);
        EXPECT_FALSE(copyable->acceptRichText());
        EXPECT_TRUE(copyable->isReadOnly());
        EXPECT_TRUE(copyable->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Inside the box, on several lines, and all of them in view.
        EXPECT_TRUE(box->rect().contains(copyable->geometry())) << "the address runs off the box";
        EXPECT_GT(copyable->document()->size().height(), 2 * copyable->fontMetrics().lineSpacing());
        EXPECT_LE(copyable->document()->size().height(), copyable->viewport()->height() + 1);
        EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
        // What the user selects is the address as it is, without line breaks.
        copyable->selectAll();
        EXPECT_EQ(copyable->textCursor().selectedText(), request.copyable);
        box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dialogs().message_box(request), Answer::ok);
}
