/*
 * Drives the window for the list of needed covers through its real buttons and fields, then checks
 * the list state, the files written and the dialogs asked. The rows, the file name and the mark
 * for unsaved changes live in needed_list_state(), which keeps them when the window closes, so a
 * test can close the window and still find its changes there. File and message dialogs are mostly
 * answered by dialogs.script, and those answers have to be queued before the click or menu trigger
 * that asks for them. Two tests put the real message box in place of the script to read its text
 * and keep a picture.
 */
#include "common/mod_reg.h"
#include "needed_world.h"
#include "platform/names.h"
#include "shell/covers_needed_commands.h"
#include "shell/mod_main_commands.h"
#include "shell/print_commands.h"
#include "platform/qt_translations.h"
#include "support/print_world.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QCoreApplication>
#include <QCheckBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

using namespace tarvex;
using options_test::NeededWorld;

namespace {

class FrmNeeded : public NeededWorld {
protected:
    // The reference belongs to the window the service holds now. Once that window is closed it
    // should not be used again: call this anew, as the tests that reopen the window do.
    frm_needed& open_window() {
        service->show_needed_window(*window);
        return *service->window();
    }
    // Leaves the ID field alone, so the row takes whatever number stands there: the window's own
    // next one, or one the test typed before.
    static void add(frm_needed& w, const QString& title) {
        w.txt_title->setText(title);
        w.cmd_add->click();
    }
    // Reads the stored value itself, not what a window holds, so a test sees what would be there
    // at the next start.
    static QString user_value(const char* name) {
        return common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, name).to_text();
    }
};

}  // namespace

TEST_F(FrmNeeded, RowsAreAddedNumberedRemovedAndCounted) {
    frm_needed& w = open_window();
    EXPECT_EQ(main_window_state().active_dialog, "Needed");
    add(w, "Alien");
    // A title of blanks alone adds no row, which is why the list below has three rows after four
    // calls.
    add(w, "  ");
    // A typed number is taken as it is and the numbering goes on from it: Heat gets 17, and Ronin,
    // added with nothing typed, gets 18.
    w.txt_id->setText("17");
    add(w, "Heat");
    add(w, "Ronin");
    EXPECT_EQ(needed_list_state().rows,
              (std::vector<NeededRow>{{"1", "Alien", ""}, {"17", "Heat", ""}, {"18", "Ronin", ""}}));
    EXPECT_TRUE(needed_list_state().modified);
    EXPECT_EQ(w.lst_needed->model()->rowCount(), 3);
    EXPECT_EQ(w.lbl_loaded->text(), "Covers Needed Count:  3");
    // Remove works on the view's selection, so the whole second row (Heat, index 1) is selected
    // first, as a user would do it.
    w.lst_needed->selectionModel()->select(w.lst_needed->model()->index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.cmd_remove->click();
    EXPECT_EQ(needed_list_state().rows.size(), 2u);
    EXPECT_EQ(w.lbl_loaded->text(), "Covers Needed Count:  2");
    w.close();
    EXPECT_EQ(main_window_state().active_dialog, "");
}

TEST_F(FrmNeeded, SaveAsOpenAndTheChoicesGoThroughTheSettings) {
    // The settings are set before the window opens because the boxes take their state from them at
    // that point.
    program_settings().CN_Exact_Match = true;
    program_settings().CN_Load = false;
    frm_needed& w = open_window();
    EXPECT_TRUE(w.chk_exact->isChecked());
    EXPECT_FALSE(w.chk_method->isChecked());
    // The box writes its setting on the click itself; no save is needed.
    w.chk_method->click();
    EXPECT_TRUE(program_settings().CN_Load);
    // The comma in the title is there on purpose. The file does not quote titles, so the line
    // reads "1,Lock, Stock," and its last comma stands before the empty third field.
    add(w, "Lock, Stock");
    const QString file = places.root() + "/mine.qcn";
    // This list has no file yet, so Save asks for a name. The name is then remembered and the mark
    // for changes is cleared, which is why the open below asks nothing first.
    dialogs.script.answer_save(file);
    w.cmd_save->click();
    EXPECT_EQ(dialogs.script.questions().back().text, needed_file_filter());
    EXPECT_EQ(testing_support::read_all(file), "1,Lock, Stock,\r\n");
    EXPECT_EQ(needed_list_state().file_name, file);
    EXPECT_FALSE(needed_list_state().modified);

    // The first line has no third field and the second has one: the missing field is read as empty
    // text. The next free number follows the last row, 6 + 1 = 7.
    places.write("other.qcn", "5,Heat\r\n6,Ronin,True\r\n");
    dialogs.script.answer_open({places.root() + "/other.qcn"});
    w.cmd_open->click();
    EXPECT_EQ(needed_list_state().rows, (std::vector<NeededRow>{{"5", "Heat", ""}, {"6", "Ronin", "True"}}));
    EXPECT_EQ(w.txt_id->text(), "7");

    // New asks before changes are dropped.
    add(w, "Heat");
    // Here yes drops the changes and no keeps them, the other way round from the question asked
    // before another list is opened. After no, the two rows read and the one added are still
    // there.
    dialogs.script.answer_message(platform::Answer::no);
    w.cmd_new->click();
    EXPECT_EQ(needed_list_state().rows.size(), 3u);
    dialogs.script.answer_message(platform::Answer::yes);
    w.cmd_new->click();
    EXPECT_TRUE(needed_list_state().rows.empty());
    EXPECT_EQ(needed_list_state().file_name, "");
}

// Saving writes the rows back whole: lines that were no entries are kept in a
// copy of the file as it was, and a list read whole leaves no copy.
TEST_F(FrmNeeded, AListNotReadWholeIsKeptAsideBeforeASaveReplacesIt) {
    // The middle line has no number and no fields, so it is no entry and makes this list one that
    // was not read whole.
    const QByteArray partly = "1,Alien,False\r\nA note of mine\r\n2,Heat,\r\n";
    for (const QByteArray& text : {QByteArray("1,Alien,False\r\n"), partly}) {
        const bool whole = text != partly;
        const QString file = places.write("kept.qcn", text);
        // Both passes use the same file name, so a copy left from an earlier pass must not be
        // taken for one made by this save.
        QFile::remove(file + ".bad");
        frm_needed& w = open_window();
        dialogs.script.answer_open({file});
        w.cmd_open->click();
        add(w, "Ronin");
        // The opened list has a file, so Save writes straight to it without asking for a name.
        w.cmd_save->click();
        EXPECT_TRUE(testing_support::read_all(file).contains("Ronin"));
        // Must be an ASSERT: the next line reads the copy and needs it to exist. The copy has to
        // match the old file byte for byte, the note included, without the added row.
        ASSERT_EQ(QFile::exists(file + ".bad"), !whole);
        if (!whole) { EXPECT_EQ(testing_support::read_all(file + ".bad"), partly); }
        w.close();
    }
}

TEST_F(FrmNeeded, TheWindowKeepsItsPlace) {
    {
        frm_needed& w = open_window();
        w.move(150, 90);
        w.close();
    }
    // Positions are stored at 15 units to a pixel: 150 * 15 = 2250 from the left and 90 * 15 =
    // 1350 from the top. Opening the window again divides them back to 150 and 90.
    EXPECT_EQ(user_value("frm_needed_left"), "2250");
    EXPECT_EQ(user_value("frm_needed_top"), "1350");
    frm_needed& again = open_window();
    EXPECT_EQ(again.pos(), QPoint(150, 90));
}

TEST_F(FrmNeeded, ToolsMenuAndFileOpenReachTheWindow) {
    connect_covers_needed_command(*window);
    // File > Open comes with the print commands; the tests below that use only that menu entry
    // connect nothing else.
    connect_print_commands(*window);
    window->mnu_needed->trigger();
    ASSERT_NE(service->window(), nullptr);
    EXPECT_TRUE(service->window()->isVisible());
    // Closed on purpose, so that File > Open has to bring the window up by itself.
    service->window()->close();

    places.write("wanted.qcn", "1,Alien,True\r\n");
    dialogs.script.answer_open({places.root() + "/wanted.qcn"});
    window->mnu_open->trigger();
    ASSERT_NE(service->window(), nullptr);
    EXPECT_EQ(needed_list_state().rows, (std::vector<NeededRow>{{"1", "Alien", "True"}}));
    EXPECT_FALSE(message_boxes().contains(get_text(1088)));
}

// A file that is no list (a picture renamed, a few bytes of binary) is
// refused with a message, from the window and from File > Open alike: the
// list shown, its file and its changes stay, and nothing is written beside it.
TEST_F(FrmNeeded, AFileThatIsNoListIsRefusedAndTheListShownStays) {
    connect_print_commands(*window);
    const QByteArray jpeg = print_testing::picture_bytes("jpeg", Qt::darkCyan, {64, 48});
    // The length is given because the bytes include zeros, at which the constructor would
    // otherwise stop reading.
    const QByteArray binary("\x8a\x03\x00\x7f\xe1,\x13\x99\x00\x44\x05\xfe\x10,\x12", 15);
    const struct {
        const char* name;
        // A reference to one of the two arrays above, so they must stay alive as long as the cases
        // do.
        const QByteArray& bytes;
        bool from_file_open;
    } cases[] = {
        {"photo.qcn", jpeg, false},
        {"photo.qcn", jpeg, true},
        {"tiny.qcn", binary, false},
        {"tiny.qcn", binary, true},
    };
    const std::vector<NeededRow> mine = {{"1", "Alien", ""}, {"2", "Heat", "True"}};
    const QString my_file = places.root() + "/mine.qcn";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.from_file_open ? " from File > Open" : " from the window"));
        use_needed(mine, my_file);
        // Set by hand, as use_needed alone does not stand for an edit; the question about unsaved
        // changes is part of what is checked here.
        needed_list_state().modified = true;
        const QString file = places.write(c.name, c.bytes);
        // Drops what the case before recorded and queued, so the count of messages below covers
        // this case alone.
        dialogs.script.clear();
        // The changes are dropped only once the new list is read: asked first
        // from the window, after the file's choice from File > Open.
        if (!c.from_file_open) dialogs.script.answer_message(platform::Answer::no);
        dialogs.script.answer_open({file});
        if (c.from_file_open) dialogs.script.answer_message(platform::Answer::no);
        dialogs.script.answer_message(platform::Answer::ok);
        if (c.from_file_open) window->mnu_open->trigger();
        else open_window().cmd_open->click();
        // The window is there after File > Open too, although the file was refused, and it shows
        // the old list.
        ASSERT_NE(service->window(), nullptr);
        EXPECT_EQ(needed_list_state().rows, mine);
        EXPECT_EQ(needed_list_state().file_name, my_file);
        EXPECT_TRUE(needed_list_state().modified);
        EXPECT_EQ(service->window()->lst_needed->model()->rowCount(), 2);
        const QStringList told = message_boxes();
        // Exactly two messages: the question about the changes, then the refusal. The file dialog
        // does not count as a message box, and the ASSERT protects the two index accesses that
        // follow.
        ASSERT_EQ(told.size(), 2);
        EXPECT_TRUE(told[0].startsWith(get_text(unsaved_needed_list_text))) << told[0].toStdString();
        EXPECT_TRUE(told[1].contains(file + "\" is not a covers-needed list")) << told[1].toStdString();
        EXPECT_TRUE(told[1].contains("left as it was"));
        EXPECT_EQ(testing_support::read_all(file), c.bytes);
        EXPECT_FALSE(QFile::exists(file + ".bad"));
        // The list was given this file name but never saved, so a file here would mean that the
        // refused open had written the list out.
        EXPECT_FALSE(QFile::exists(my_file));
        service->window()->close();
    }
}

// Another list (Open List..., File > Open with the window closed) replaces
// one with changes not saved only once the user chose: save them (to the
// list's file, or under a name asked for), drop them, or cancel. A cancelled
// or failed save keeps the list as it was and opens nothing, as Cancel does.
TEST_F(FrmNeeded, AnotherListOpensOnlyOnceTheChangesNotSavedAreSettled) {
    connect_print_commands(*window);
    const QString other = places.write("other.qcn", "5,Heat\r\n");
    const QByteArray mine = "1,Alien,\r\n";
    // What stands behind the list's file name: no name at all, a file that exists, or a path in a
    // folder that nothing here creates, so that saving to it fails.
    enum class File { none, writable, unwritable };
    const struct {
        const char* name;
        File file;
        platform::Answer answer;
        const char* save_as;  // the name typed into the save dialog; "": cancelled
        bool opens;
    } cases[] = {
        {"cancelled", File::writable, platform::Answer::cancel, "", false},
        {"dropped", File::writable, platform::Answer::no, "", true},
        {"saved to its file", File::writable, platform::Answer::yes, "", true},
        {"saved under a name asked for", File::none, platform::Answer::yes, "named.qcn", true},
        {"its save cancelled", File::none, platform::Answer::yes, "", false},
        {"its save failed", File::unwritable, platform::Answer::yes, "", false},
    };
    // Each case runs by both ways in, because they ask in a different order but must end with the
    // same list.
    for (const bool from_file_open : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (from_file_open ? ", File > Open" : ", Open List..."));
            const QString my_file = c.file == File::none        ? QString()
                                    : c.file == File::writable ? places.write("mine.qcn", mine)
                                                               : places.root() + "/gone/mine.qcn";
            use_needed({{"1", "Alien", ""}}, my_file);
            frm_needed& w = open_window();
            // This second row is the unsaved change. It tells the outcomes apart: it is in the
            // list, in a saved file, or gone.
            add(w, "Unsaved Entry One");
            // Closing leaves the row in the list state, so File > Open still has something to ask
            // about with no window open.
            if (from_file_open) w.close();
            dialogs.script.clear();
            // Answers are queued in the order the dialogs come. File > Open asks for the file
            // first; the window asks about the changes first and for the file last, and only if
            // the case gets that far. Saving under a new name from the window thus takes three
            // answers: yes, named.qcn, other.qcn.
            if (from_file_open) dialogs.script.answer_open({other});
            dialogs.script.answer_message(c.answer);
            if (c.answer == platform::Answer::yes && c.file == File::none)
                dialogs.script.answer_save(*c.save_as ? places.root() + "/" + c.save_as : QString());
            if (c.file == File::unwritable) dialogs.script.answer_message(platform::Answer::ok);  // the failure
            if (!from_file_open && c.opens) dialogs.script.answer_open({other});
            if (from_file_open) window->mnu_open->trigger();
            else w.cmd_open->click();

            // The two counts belong together: no dialog came without an answer, and no answer was
            // left over, so exactly the expected dialogs were shown.
            EXPECT_EQ(dialogs.script.unscripted(), 0) << dialogs.script.problems().join("; ").toStdString();
            EXPECT_EQ(dialogs.script.pending(), 0u);
            // From File > Open the file dialog is question 0, which moves the question about the
            // changes to 1.
            const platform::DialogQuestion& asked = dialogs.script.questions()[from_file_open ? 1 : 0];
            EXPECT_EQ(asked.text, my_file.isEmpty() ? get_text(unsaved_needed_list_text)
                                                    : get_text(unsaved_needed_list_text) + "\n\n" + my_file);
            EXPECT_EQ(asked.buttons, platform::Buttons::yes_no_cancel);
            const NeededListState& s = needed_list_state();
            if (c.opens) {
                EXPECT_EQ(s.rows, (std::vector<NeededRow>{{"5", "Heat", ""}}));
                EXPECT_EQ(s.file_name, other);
            } else {
                // A failed or cancelled save must look just like Cancel: both rows kept, the same
                // file name and the changes still marked as unsaved.
                EXPECT_EQ(s.rows, (std::vector<NeededRow>{{"1", "Alien", ""}, {"2", "Unsaved Entry One", ""}}));
                EXPECT_EQ(s.file_name, my_file);
                EXPECT_TRUE(s.modified);
            }
            // The file to look at afterwards, empty where the case leaves none. It is also set for
            // "cancelled" and "dropped", because there mine.qcn must still hold its single old
            // row.
            const QString saved_to = c.file == File::writable ? my_file
                                     : *c.save_as            ? places.root() + "/" + c.save_as
                                                             : QString();
            const bool saved = c.answer == platform::Answer::yes && !saved_to.isEmpty();
            if (!saved_to.isEmpty()) {
                EXPECT_EQ(testing_support::read_all(saved_to),
                          saved ? QByteArray("1,Alien,\r\n2,Unsaved Entry One,\r\n") : mine);
            }
            // The list being opened must never receive the rows that were being saved.
            EXPECT_EQ(testing_support::read_all(other), "5,Heat\r\n");
            // Where nothing was opened from File > Open there may be no window to close.
            if (service->window()) service->window()->close();
            // Removed so that the second way in starts without the file that the first one saved.
            QFile::remove(places.root() + "/named.qcn");
        }
    }
}

// The question as the user sees it, over the window, in each shipped language;
// Cancel keeps the list.
TEST_F(FrmNeeded, TheQuestionAboutChangesNotSavedForTheEye) {
    for (const char* language : {"English", "Deutsch"}) {
        use_language(language);
        // The box's standard buttons take their captions from Qt's own translations, not from the
        // program's language texts.
        platform::use_qt_translations(QLatin1String(language));
        use_needed({{"1", "Alien", ""}}, places.root() + "/Wanted.qcn");
        frm_needed& w = open_window();
        w.move(40, 40);
        add(w, "Unsaved Entry One");
        // The scripted dialogs are handed back here and must be put in again after the click, or
        // the code that follows would meet real boxes with nobody to answer them.
        platform::Dialogs* scripted = platform::set_dialogs(nullptr);  // the real message box
        QString seen;
        // Queued before the click, because the click does not return while the box is open. The
        // timer fires inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            // Some other modal window is closed rather than left standing, since it would block
            // the test for good. The text seen then stays empty and the comparison below fails.
            if (!box) {
                if (modal) modal->close();  // not asked: the file dialog came at once
                return;
            }
            seen = box->text();
            testing_support::keep_screenshot(box, QStringLiteral("frm_needed_unsaved_question_%1").arg(language));
            box->button(QMessageBox::Cancel)->click();
        });
        w.cmd_open->click();
        platform::set_dialogs(scripted);
        EXPECT_EQ(seen, get_text(unsaved_needed_list_text) + "\n\n" + places.root() + "/Wanted.qcn");
        EXPECT_EQ(needed_list_state().rows.size(), 2u);
        EXPECT_TRUE(needed_list_state().modified);
        needed_list_state().modified = false;
        w.close();
        // Handles the pending delayed deletes at once, as no event loop runs here to do it, so the
        // next language gets a newly built window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Without this a missing text would go unnoticed, since the comparison above uses the same
    // lookup on both sides.
    EXPECT_NE(get_text(unsaved_needed_list_text), "");
    platform::use_qt_translations(QString());
}

// The refusal as the user sees it, over the window, in each shipped language.
TEST_F(FrmNeeded, TheRefusalForTheEye) {
    const QString file = places.write("photo.qcn", print_testing::picture_bytes("jpeg", Qt::darkCyan, {64, 48}));
    for (const char* language : {"English", "Deutsch"}) {
        use_language(language);
        platform::use_qt_translations(QLatin1String(language));
        use_needed({{"1", "Alien", ""}, {"2", QStringLiteral("Amélie"), "True"}}, places.root() + "/Wanted.qcn");
        frm_needed& w = open_window();
        w.move(40, 40);
        platform::Dialogs* scripted = platform::set_dialogs(nullptr);  // the real message box
        QString seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen = box->text();
            testing_support::keep_screenshot(&w, QStringLiteral("frm_needed_refusal_window_%1").arg(language));
            testing_support::keep_screenshot(box, QStringLiteral("frm_needed_refusal_%1").arg(language));
            box->button(QMessageBox::Ok)->click();
        });
        // Called directly, so no file dialog is involved. The list has no unsaved changes either,
        // which leaves the refusal as the one box the timer has to answer.
        EXPECT_FALSE(open_needed_list(file));
        platform::set_dialogs(scripted);
        EXPECT_TRUE(seen.contains("is not a covers-needed list: it holds binary data.")) << seen.toStdString();
        EXPECT_EQ(needed_list_state().rows.size(), 2u);
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    platform::use_qt_translations(QString());
}

TEST_F(FrmNeeded, CompareHidesTheWindowAndShowsTheMatches) {
    window->show();
    use_covers({"Alien", "Aliens", "Heat"});
    // The lower-case "alien" is to find both "Alien" and "Aliens": case does not count, and part
    // of a title is enough while the choices are off.
    use_needed({{"1", "alien", ""}}, places.root() + "/w.qcn");
    choose(false, false);
    frm_needed& w = open_window();
    w.cmd_compare->click();
    // The window is hidden, not closed, so the reference stays good for the progress bar check at
    // the end.
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shown_covers(), (QStringList{"Alien", "Aliens"}));
    EXPECT_EQ(w.ProgressBar1->value(), 0);
}

TEST_F(FrmNeeded, CaptionsFollowTheLanguageAndTheButtonsState) {
    use_needed({{"1", "Alien", "True"}, {"2", "Lock, Stock and Two Smoking Barrels", ""}, {"3", QStringLiteral("Amélie"), ""}},
               places.root() + "/Wanted.qcn");
    for (const char* language : {"English", "Deutsch"}) {
        use_language(language);
        set_needed_button(NeededButton::compare);
        frm_needed& w = open_window();
        EXPECT_EQ(w.windowTitle(), get_text(3801));
        EXPECT_EQ(w.cmd_compare->text(), get_text(1015));
        EXPECT_EQ(w.lst_needed->model()->headerData(1, Qt::Horizontal).toString(), get_text(3814));
        testing_support::keep_screenshot(&w, QStringLiteral("frm_needed_%1").arg(language));
        // One button serves both states, so its caption has to change while the window is open,
        // not just when it loads.
        set_needed_button(NeededButton::update_list);
        EXPECT_EQ(w.cmd_compare->text(), get_text(1061));
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the next language loads anew
    }
    use_language("Deutsch");
    // The main window does not follow a language change by itself here; its captions are read
    // again by this call.
    window->load_form_language();
    EXPECT_EQ(window->mnu_needed->text(), get_text(408));
}
