/*
 * Runs the main window's menu items, buttons and inputs in a started program and checks what each
 * leaves behind: a window, a setting, a log line, a question asked or an address opened. The sweep
 * test gathers command names from a live window, looks each up in a table of checks and, where
 * there is one, runs it in a freshly started program. The other tests follow single paths: the
 * close box, print lists opened by path, items offered disabled, and web pages when no browser
 * opens. All of them work on program-wide state and on the fixture's recorders, so a scripted
 * dialog answer has to be queued before the command that asks for it, and a language set directly
 * has to be set back.
 */
#include "common/recording_url_opener.h"
#include "foundation/frm_logs.h"
#include "modes/mod_modes.h"
#include "platform/image_tool_service.h"
#include "print/frm_list.h"
#include "print/frm_preview.h"
#include "print/frm_print.h"
#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "print/mod_print_layout.h"
#include "shell/frm_About.h"
#include "shell/frm_contents.h"
#include "shell/frm_main.h"
#include "shell/mod_main_commands.h"
#include "shell/picture_browser.h"
#include "shell/print_commands.h"
#include "shell/web_page.h"
#include "startup_world.h"
#include "support/print_world.h"
#include "support/message_box_shot.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <map>

using namespace startup_testing;
using tarvex::frm_main;
using tarvex::program_settings;

namespace {

// Takes the place of the image tool, so that a request for it is counted and opens no window.
// MainCommands::start() sets the count back to 0, so a check sees only the requests of its own
// run.
struct RecordingImageTool final : platform::ImageToolService {
    void show_image_tool() override { ++shown; }
    int shown = 0;
};

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    // Returning false lets each event go on to the widget, so it paints as usual while it is being
    // counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// The print windows' closing, borrowed from the print tests' fixture.
struct PrintWindows : print_testing::PrintWorldTest {
    using PrintWorldTest::close_print_windows;
};

// The program as a user starts it, with the real cover modes, the browser
// and the image tool recorded.
class MainCommands : public StartupWorld {
public:
    using StartupWorld::dialogs;
    using StartupWorld::launches;
    using StartupWorld::places;
    using StartupWorld::settings_file;

protected:
    // Windows a check left open are removed before the base class tears its world down.
    // about_window() and contents_window() are null when nothing opened them, which delete
    // accepts.
    void TearDown() override {
        PrintWindows::close_print_windows();
        delete tarvex::about_window();
        delete tarvex::contents_window();
        tarvex::close_frm_logs_window();
        StartupWorld::TearDown();
    }
public:
    // Starts the program anew, with no arguments, and hands out its main window. The recorders are
    // emptied before Main runs, so whatever the start itself opened would count too. A test that
    // starts more than once has to take the reference from the latest call, because the earlier
    // window belongs to an earlier run.
    frm_main& start() {
        restart();
        opener.opened.clear();
        image_tool.shown = 0;
        tarvex::Main({});
        EXPECT_TRUE(tarvex::main_form_loaded());
        return *tarvex::loaded_main_form();
    }
    // Looks through the whole log, not only its last row, and needs the complete message: a line
    // that merely contains the text does not match.
    bool logged(const QString& line) const {
        for (const tarvex::LogRow& row : tarvex::log_state().rows)
            if (row.message == line) return true;
        return false;
    }
    // The kinds stand in the order the questions were asked, so comparing the list with an
    // expected one also proves that no further dialog appeared.
    QList<platform::DialogKind> asked() const {
        QList<platform::DialogKind> kinds;
        for (const platform::DialogQuestion& q : dialogs.script.questions()) kinds << q.kind;
        return kinds;
    }

    // Each recorder or service is declared ahead of the scope that installs it. Members are
    // destroyed in reverse order, so the scope ends first and never outlives the object it was
    // given; keep these pairs in this order.
    testing_support::RecordingUrlOpener opener;
    common::UrlOpenerScope opener_scope{opener};
    RecordingImageTool image_tool;
    platform::ImageToolScope image_tool_scope{image_tool};
    tarvex::CoverModesService modes;
    tarvex::CoverModesScope real_modes{modes};
};

// What a command of the main window must do; null: it belongs to another
// part of the program, which tests it, and is either connected or disabled.
using Effect = std::function<void(MainCommands&, frm_main&)>;

// sendEvent delivers the key before it returns, so the effect can be checked on the next line. It
// does not take ownership, which is why the event can live on the stack.
void press_enter(QWidget* w) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
}

// The download button as a probe: counts its presses while enabled.
int download_presses(frm_main& w, const std::function<void()>& act) {
    // Runs `act` twice, first with the button enabled and then disabled, and adds up the clicks of
    // both runs. The right result is therefore 1: 0 means the action never reached the button, 2
    // that it got through while the button was disabled.
    int presses = 0;
    w.cmd_download->setEnabled(true);
    const auto probe = QObject::connect(w.cmd_download, &QAbstractButton::clicked, [&presses] { ++presses; });
    act();
    w.cmd_download->setEnabled(false);
    act();  // the button is unavailable: nothing happens
    // The probe writes to the local `presses`, so it has to be gone before this function returns.
    // The button itself stays disabled afterwards.
    QObject::disconnect(probe);
    return presses;
}

// The keys are the object names that commands_of() collects. The map is built once and serves
// every start, because a check receives the fixture and the window as arguments and captures
// neither. A failed ASSERT inside a check leaves only that lambda, so the sweep still cleans up
// and goes on to the next command.
const std::map<QString, Effect>& command_table() {
    using K = platform::DialogKind;
    static const std::map<QString, Effect> table = {
        {"mnu_open", [](MainCommands& t, frm_main& w) {
             // The answer is queued before the trigger. It is empty, since only the question
             // itself is checked here, not the opening of a file.
             t.dialogs.script.answer_open({});
             w.mnu_open->trigger();
             ASSERT_EQ(t.dialogs.script.questions().size(), 1u);
             EXPECT_EQ(t.dialogs.script.questions()[0].kind, K::open_file);
             EXPECT_EQ(t.dialogs.script.questions()[0].filter_index, 9);
         }},
        {"mnu_savelist", [](MainCommands& t, frm_main& w) {
             EXPECT_FALSE(w.mnu_savelist->isEnabled());  // nothing to save without a multi-print list
             w.mnu_multiprint->setChecked(true);
             ASSERT_TRUE(w.mnu_savelist->isEnabled());
             t.dialogs.script.answer_save(QString());
             w.mnu_savelist->trigger();
             EXPECT_EQ(t.asked(), QList<K>{K::save_file});
             EXPECT_TRUE(t.logged(tarvex::get_text(1091)));
         }},
        {"mnu_printerconf", [](MainCommands&, frm_main& w) {
             w.mnu_printerconf->trigger();
             ASSERT_NE(tarvex::print_window(), nullptr);
             // mnu_print opens the same kind of window under text 3001, so the title is what tells
             // the set-up from printing.
             EXPECT_EQ(tarvex::print_window()->windowTitle(), tarvex::get_text(3010));
         }},
        {"mnu_preview", [](MainCommands&, frm_main& w) {
             w.mnu_preview->trigger();
             ASSERT_NE(tarvex::preview_window(), nullptr);
             EXPECT_TRUE(tarvex::preview_window()->isVisible());
             EXPECT_TRUE(tarvex::layout_state().preview_mode);
         }},
        {"mnu_print", [](MainCommands&, frm_main& w) {
             // Set to true first, so that the false expected below can only come from the command
             // and not from the value the program started with.
             tarvex::layout_state().preview_mode = true;
             w.mnu_print->trigger();
             ASSERT_NE(tarvex::print_window(), nullptr);
             EXPECT_EQ(tarvex::print_window()->windowTitle(), tarvex::get_text(3001));
             EXPECT_FALSE(tarvex::layout_state().preview_mode);
         }},
        {"cmd_print", [](MainCommands&, frm_main& w) {
             tarvex::layout_state().preview_mode = true;
             w.cmd_print->click();
             EXPECT_NE(tarvex::print_window(), nullptr);
             EXPECT_FALSE(tarvex::layout_state().preview_mode);
         }},
        {"mnu_exit", [](MainCommands& t, frm_main& w) {
             w.mnu_exit->trigger();
             EXPECT_FALSE(tarvex::main_form_loaded());
             EXPECT_TRUE(QFile::exists(t.settings_file()));  // the shut-down saved the run
         }},
        {"mnu_novarel", [](MainCommands& t, frm_main& w) {
             w.mnu_novarel->trigger();
             EXPECT_FALSE(tarvex::main_form_loaded());
             EXPECT_EQ(t.launches().size(), 1);
         }},
        {"mnu_logs", [](MainCommands&, frm_main& w) {
             const bool before = program_settings().Logging;
             w.mnu_logs->trigger();
             EXPECT_EQ(program_settings().Logging, !before);
             EXPECT_EQ(tarvex::frm_logs_window().isVisible(), !before);
             // trigger() toggles the item. From unchecked, the second trigger must switch logging
             // on, whatever the setting was at the start, and the window's place can then be
             // checked while it is shown.
             w.mnu_logs->setChecked(false);
             w.mnu_logs->trigger();
             EXPECT_TRUE(program_settings().Logging);
             const QWidget& logs = tarvex::frm_logs_window();
             ASSERT_TRUE(logs.isVisible());
             EXPECT_EQ(logs.frameGeometry().left(), w.frameGeometry().left());
             EXPECT_EQ(logs.frameGeometry().width(), w.frameGeometry().width());
             // QRect::bottom() is top + height - 1, hence the 1: a main window with top 100 and
             // height 50 has its bottom at 149, and the log window starts at 150, with neither gap
             // nor overlap.
             EXPECT_EQ(logs.frameGeometry().top(), w.frameGeometry().bottom() + 1);
         }},
        {"mnu_history", [](MainCommands&, frm_main& w) {
             w.mnu_history->trigger();
             ASSERT_NE(tarvex::history_window(), nullptr);
             EXPECT_EQ(tarvex::main_window_state().active_dialog, "History");
             EXPECT_EQ(tarvex::history_window()->txt_readme->toPlainText(), tarvex::get_text(2304));
         }},
        {"mnu_refresh", [](MainCommands&, frm_main& w) {
             PaintCounter counter;
             QCoreApplication::processEvents();  // the paints of the start are over
             w.client()->installEventFilter(&counter);
             w.mnu_refresh->trigger();
             // The check processes no events after the trigger, so a repaint that is merely
             // scheduled for later would not be counted: the paint has to arrive while the command
             // runs.
             w.client()->removeEventFilter(&counter);
             EXPECT_GE(counter.paints, 1);
         }},
        {"mnu_image_tool", [](MainCommands& t, frm_main& w) {
             w.mnu_image_tool->trigger();
             EXPECT_EQ(t.image_tool.shown, 1);
         }},
        {"mnu_contents", [](MainCommands&, frm_main& w) {
             w.mnu_contents->trigger();
             ASSERT_NE(tarvex::contents_window(), nullptr);
             EXPECT_TRUE(tarvex::contents_window()->isVisible());
         }},
        {"mnu_about", [](MainCommands&, frm_main& w) {
             w.mnu_about->trigger();
             ASSERT_NE(tarvex::about_window(), nullptr);
             EXPECT_TRUE(tarvex::about_window()->isVisible());
         }},
        {"mnu_homepage", [](MainCommands& t, frm_main& w) {
             w.mnu_homepage->trigger();
             // Comparing the whole list proves that exactly one address was opened.
             EXPECT_EQ(t.opener.opened, QList<QUrl>{QUrl(tarvex::homepage_address())});
             EXPECT_TRUE(t.logged("Accessing Tarvex Homepage"));
         }},
        {"mnu_support", [](MainCommands& t, frm_main& w) {
             w.mnu_support->trigger();
             ASSERT_EQ(t.opener.opened.size(), 1);
             EXPECT_EQ(t.opener.opened[0].path(), "/contact.php");
             // Path and host are compared one by one, which leaves the rest of the address, such
             // as a query, open.
             EXPECT_EQ(t.opener.opened[0].host(), QUrl(tarvex::homepage_address()).host());
             EXPECT_TRUE(t.logged("Accessing the Support Site"));
         }},
        {"cmd_font", [](MainCommands&, frm_main& w) {
             w.mnu_dvd_text->trigger();
             w.txt_caption->setText("HEAT");
             w.cmd_font->click();
             EXPECT_FALSE(tarvex::cover_state().pictures.picX.isNull());
         }},
        {"txt_caption", [](MainCommands&, frm_main& w) {
             w.mnu_dvd_text->trigger();
             w.txt_caption->setText("HEAT");
             // Enter in the caption box must bring about what the cmd_font button does in the
             // check above: a picture in picX.
             press_enter(w.txt_caption);
             EXPECT_FALSE(tarvex::cover_state().pictures.picX.isNull());
         }},
        {"lst_covers", [](MainCommands&, frm_main& w) {
             // The signal is sent with an invalid index, so no cover needs to be in the list; what
             // counts is that a double-click ends up as a press of the download button.
             EXPECT_EQ(download_presses(w, [&] { emit w.lst_covers->doubleClicked(QModelIndex()); }), 1);
         }},
        {"File1", [](MainCommands&, frm_main& w) {
             EXPECT_EQ(download_presses(w, [&] { emit w.File1->doubleClicked(QModelIndex()); }), 1);
         }},
        {"Drive1", [](MainCommands&, frm_main& w) {
             ASSERT_GE(w.Drive1->count(), 1);
             // The assertion above keeps this index valid: with a single drive it is entry 0.
             w.Drive1->setCurrentIndex(w.Drive1->count() - 1);
             EXPECT_EQ(tarvex::browser_folder(w), w.Drive1->currentData().toString());
         }},
        {"Dir1", [](MainCommands& t, frm_main& w) {
             ASSERT_TRUE(tarvex::set_browser_folder(w, t.places.shared_dir()));
             // Only the folder was set; the file list has to follow it by itself.
             EXPECT_EQ(tarvex::browser_file_folder(w), t.places.shared_dir());
         }},
        // Other parts of the program carry these out and test them.
        {"mnu_update", {}}, {"mnu_new", {}}, {"mnu_multiprint", {}}, {"mnu_mupload", {}},
        {"mnu_zendrastats", {}}, {"mnu_cutlines", {}}, {"mnu_foldlines", {}}, {"mnu_template_builder", {}},
        {"mnu_search", {}}, {"mnu_upload", {}}, {"mnu_options", {}}, {"mnu_file_associations", {}},
        {"mnu_needed", {}},
        {"mnu_down_ctype", {}}, {"mnu_down_dtype", {}}, {"mnu_down_jtype", {}},
        {"mnu_mode_disc", {}}, {"mnu_mode_jewel", {}}, {"mnu_mode_case_1", {}}, {"mnu_mode_case_3", {}},
        {"mnu_mode_case_5", {}}, {"mnu_mode_case_7", {}}, {"mnu_mode_case_logic", {}},
        {"mnu_mode_dvd_no_fold", {}}, {"mnu_mode_dvd_single_fold", {}}, {"mnu_mode_dvd_back", {}},
        {"mnu_mode_dvd_front", {}}, {"mnu_dvd_text", {}}, {"mnu_mode_mini_case", {}}, {"mnu_mode_vhs_full", {}},
        {"mnu_mode_zip_case", {}}, {"cmd_reverse", {}}, {"cmd_download", {}}, {"cmb_letter", {}},
        {"txt_search", {}},
    };
    return table;
}

// Every menu item and control that carries a command, by name.
QStringList commands_of(const frm_main& w) {
    QStringList names;
    // Separators, entries that merely open a submenu and actions without a name carry no command
    // that the table could look up.
    for (const QAction* a : w.findChildren<QAction*>())
        if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty()) names << a->objectName();
    // Names beginning with "qt_" belong to buttons Qt creates for its own use inside widgets.
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (!b->objectName().isEmpty() && !b->objectName().startsWith("qt_")) names << b->objectName();
    // These inputs are neither actions nor buttons, so the two searches above miss them. Another
    // input with a command has to be added here by hand, or the sweep will not notice it.
    for (const QWidget* c : std::initializer_list<const QWidget*>{w.lst_covers, w.File1, w.Drive1, w.Dir1,
                                                                 w.txt_caption, w.cmb_letter, w.txt_search})
        names << c->objectName();
    // A name found twice would otherwise have its check run twice.
    names.removeDuplicates();
    return names;
}

// Each command of the window does what it is there for, in a program started
// afresh for it; a command nothing carries out fails here, as does a command
// the table does not know.
TEST_F(MainCommands, EveryCommandOfTheMainWindowHasItsEffect) {
    // The names are copied as strings, so they stay usable after the window they were read from
    // has been replaced by the start in the loop.
    const QStringList commands = commands_of(start());
    for (const QString& name : commands) {
        SCOPED_TRACE(name.toStdString());
        const auto row = command_table().find(name);
        // This ends the whole test, so the commands after an unknown one are not tried until the
        // table has a row for it.
        ASSERT_NE(row, command_table().end()) << "a command the table does not know";
        if (!row->second) continue;
        frm_main& w = start();
        // mnu_savelist is left out because it starts disabled; its own check switches multi-print
        // on and looks at both states.
        if (auto* action = w.findChild<QAction*>(name); action && name != "mnu_savelist") {
            EXPECT_TRUE(action->isEnabled()) << "disabled: nothing carries it out";
        }
        if (auto* button = w.findChild<QAbstractButton*>(name)) { EXPECT_TRUE(button->isEnabled()); }
        row->second(*this, w);
        PrintWindows::close_print_windows();
        // Some checks, such as those of mnu_exit and mnu_novarel, have already unloaded the main
        // window.
        if (tarvex::main_form_loaded()) tarvex::force_unload();
    }
}

// Closing the window must end as mnu_exit does, with the main form unloaded and the settings file
// written.
TEST_F(MainCommands, TheCloseBoxEndsTheProgramThroughTheShutDown) {
    frm_main& w = start();
    w.close();
    EXPECT_FALSE(tarvex::main_form_loaded());
    EXPECT_TRUE(QFile::exists(settings_file()));
    EXPECT_EQ(ended_at_once, 0);
}

// A print list of titles switches the download module on: the window takes
// that module's size, as a start in it does, not only its panels (the list ran
// over the buttons and the cover list stood cut off at the window's edge).
TEST_F(MainCommands, APrintListThatSwitchesTheModuleOnSizesTheWindowForIt) {
    // Declared before its scope, so it outlives it, and installed before start(), so the program
    // runs with it from the beginning.
    print_testing::MemoryPrintHost online;  // the list's queue goes to it
    const tarvex::OnlineScope online_installed(online);
    frm_main& w = start();
    w.mnu_mode_jewel->trigger();
    const double plain_width = w.window_width_twips();
    const QString list = places.write(QStringLiteral("lists/titles.zpl"),
                                      places.root().toUtf8() + "/gone_full.jpg\r\nSome_Title\r\n");
    tarvex::open_path_by_type(list);
    ASSERT_TRUE(tarvex::program_settings().download_module_on);
    EXPECT_GT(w.window_width_twips(), plain_width);
    EXPECT_EQ(w.window_width_twips(), 13707);
    const platform::TwipsRect multi = w.layout.place(tarvex::control::lst_multi);
    // The lower edge of the multi-print list may touch the status bar's top but not pass it; both
    // places are in twips.
    EXPECT_LE(multi.top + multi.height, w.layout.place(tarvex::control::stbar1).top);
    // isVisibleTo asks whether the list would show if the main window did, so the answer does not
    // depend on the window being on the screen.
    EXPECT_TRUE(w.lst_covers->isVisibleTo(&w));
}

// In a cover type without the multi-print module the list would stay hidden
// and the cover be emptied: the list is refused, the user reads why, and the
// cover stays.
TEST_F(MainCommands, APrintListIsRefusedWhereTheCoverTypeHasNoMultiPrint) {
    frm_main& w = start();
    for (const QString language : {"English", "Deutsch"}) {
        // Set directly, without going through Options, so that get_text answers in this language.
        // The state is shared by the whole program, which is why English is put back at the end of
        // the test.
        tarvex::language_state().current_language = language;
        // Each cover type by the text of its name.
        const std::pair<QAction*, int> modes[] = {{w.mnu_dvd_text, 213},
                                                  {w.mnu_mode_vhs_full, 215},
                                                  {w.mnu_mode_dvd_no_fold, 208},
                                                  {w.mnu_mode_dvd_single_fold, 209}};
        for (const auto& [mode, name_text] : modes) {
            SCOPED_TRACE((language + ": " + mode->objectName()).toStdString());
            mode->trigger();
            // Makes sure the cover type really lacks multi-print; otherwise the refusal below
            // would be expected for the wrong reason.
            ASSERT_FALSE(w.mnu_multiprint->isEnabled());
            // Two languages with four cover types make eight passes in one running program.
            // Without clearing, the questions of earlier passes would add up and the count of 1
            // would fail from the second pass on.
            dialogs.script.clear();
            // Planted anew in each pass, so that a cover emptied by the refused list is noticed.
            tarvex::cover_state().picture_path_1 = QStringLiteral("/covers/kept.jpg");
            const QString list = places.write(QStringLiteral("lists/pictures.zpl"), "/covers/a_full.jpg\r\n");
            dialogs.script.answer_message(platform::Answer::ok);
            tarvex::open_path_by_type(list);
            // The cover type by its name in the interface language.
            const QString name = tarvex::get_text(name_text);
            const QString why = tarvex::get_text(30722).arg(name);
            ASSERT_EQ(dialogs.script.questions().size(), 1u);
            EXPECT_EQ(dialogs.script.questions()[0].text, why);
            EXPECT_TRUE(why.contains(tarvex::get_text(309).remove(QLatin1Char('&'))) && why.contains(name)) << why.toStdString();
            // The log adds the list's path in quotes to the message the user reads, so its last
            // row differs from the box by exactly that ending.
            EXPECT_EQ(tarvex::log_state().rows.back().message, why + " \"" + list + "\"");
            EXPECT_FALSE(tarvex::program_settings().multi_print_on);
            EXPECT_EQ(tarvex::cover_state().picture_path_1, "/covers/kept.jpg");
            EXPECT_EQ(w.lst_multi->topLevelItemCount(), 0);
        }
        // As the user sees it.
        for (const auto& [mode, name_text] : {modes[0], modes[3]}) {
            // Two of the four types are enough for the pictures: modes[0] is mnu_dvd_text with
            // name text 213, modes[3] is mnu_mode_dvd_single_fold with 209. The list file opened
            // here is the one the loop above wrote.
            mode->trigger();
            const QString seen = testing_support::shoot_message_box(
                "print-list-no-multi-print-" + mode->objectName() + "-" + language,
                [&] { tarvex::open_path_by_type(places.root() + "/lists/pictures.zpl"); });
            EXPECT_EQ(seen, tarvex::get_text(30722).arg(tarvex::get_text(name_text)));
        }
    }
    tarvex::language_state().current_language = QStringLiteral("English");
}

// Items whose windows are not part of this program yet are offered disabled.
TEST_F(MainCommands, ItemsWithoutTheirWindowsAreDisabled) {
    // The sweep skips these items, as their rows in the table are empty, so their disabled state
    // is checked here.
    frm_main& w = start();
    for (QAction* item : {w.mnu_options, w.mnu_file_associations, w.mnu_template_builder, w.mnu_zendrastats,
                          w.mnu_upload, w.mnu_needed})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
}

}  // namespace

// Help > Visit Orlenda Homepage, Support Forum and About > Web Site: when no
// browser opens, at once or once the desktop's handler gave up, the user is
// told so with the address to open by hand.
TEST_F(MainCommands, TheWebPagesSaySoWhenNoBrowserOpens) {
    struct Page {
        const char* name;
        std::function<void(frm_main&)> open;
        QString address;
    };
    // `address` is what the message box must offer for copying, whichever command led to it.
    const Page pages[] = {
        {"homepage", [](frm_main& w) { w.mnu_homepage->trigger(); }, tarvex::homepage_address()},
        {"support forum", [](frm_main& w) { w.mnu_support->trigger(); }, tarvex::support_address()},
        {"About's web site", [](frm_main& w) { tarvex::open_about(w)->cmd_website->click(); },
         QLatin1String(tarvex::vendor_web_address)},
    };
    // With false the opener refuses at once; with true it accepts the address and reports
    // afterwards that no browser was found. The user must read the same message both times.
    for (const bool handed_on : {false, true}) {
        for (const Page& page : pages) {
            SCOPED_TRACE(std::string(page.name) + (handed_on ? ", the handler gave up" : ", nothing started"));
            frm_main& w = start();
            // start() clears the addresses opened but leaves these two switches alone, so they are
            // set for each pass and put back after the loops.
            opener.answer = handed_on;
            opener.finds_no_browser = handed_on;
            page.open(w);
            ASSERT_EQ(opener.opened.size(), 1);
            ASSERT_EQ(message_boxes().size(), 1);
            EXPECT_EQ(message_boxes()[0], tarvex::get_text(4014));
            // The address to copy by hand, apart from the message.
            EXPECT_EQ(dialogs.script.questions()[0].copyable, page.address);
            // Only the third page opens the About window; for the other two the pointer is null
            // and nothing is deleted.
            delete tarvex::about_window();
            tarvex::force_unload();
        }
    }
    opener.answer = true;
    opener.finds_no_browser = false;
    // The opposite case: with a browser that opens, the same command must stay silent.
    start().mnu_homepage->trigger();
    EXPECT_TRUE(message_boxes().isEmpty()) << "a browser that opens is not reported";

    // As the user sees it, also with an address longer than the box is wide.
    opener.finds_no_browser = true;
    // The addition is 75 characters long: 7 for "?title=", 60 times x and 8 for "&lang=de".
    const QString long_address = tarvex::support_address() + "?title=" + QString(60, 'x') + "&lang=de";
    for (const QString language : {"English", "Deutsch"}) {
        tarvex::language_state().current_language = language;
        for (const QString& address : {tarvex::support_address(), long_address}) {
            // Taking the scripted dialogs out lets a real message box appear, which can be
            // photographed. The pointer returned is put back below, before the next pass.
            platform::Dialogs* scripted = platform::set_dialogs(nullptr);
            QString copyable;
            // Has to be queued before open_web_page, because the modal box holds that call until
            // it is closed; the timer fires inside the box's own event loop and closes it with Ok.
            // If no box appears, `copyable` stays empty and the comparison below fails.
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                if (!box) return;
                if (auto* text = box->findChild<QTextEdit*>("copyable_text")) copyable = text->toPlainText();
                testing_support::keep_screenshot(
                    box, "no-browser-" + language + (address == long_address ? "-long" : ""));
                box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            tarvex::open_web_page(address);
            platform::set_dialogs(scripted);
            EXPECT_EQ(copyable, address);
        }
    }
    tarvex::language_state().current_language = QStringLiteral("English");
    opener.finds_no_browser = false;
}
