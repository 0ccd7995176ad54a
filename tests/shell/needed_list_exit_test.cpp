// Entries typed into the covers-needed list and the end of the program.
#include "online/online_services.h"
#include "options/frm_needed.h"
#include "options/mod_cneeded.h"
#include "options/needed_window_service.h"
#include "real_services_world.h"
#include "shell/frm_main.h"
#include "support/test_env.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace startup_testing;
using tarvex::frm_main;

namespace {

class NeededListAtExit : public RealServicesWorld {
protected:
    void TearDown() override {
        RealServicesWorld::TearDown();
        tarvex::reset_needed_list();
    }

    // The program started, the list `file` opened in its window, one entry
    // added and the window closed again, as the user leaves it.
    frm_main& start_with_an_entry_not_saved(const QString& file) {
        restart();
        start({});
        frm_main* w = tarvex::loaded_main_form();
        EXPECT_TRUE(w);
        tarvex::NeededListState& s = tarvex::needed_list_state();
        s = {};
        s.rows = {{"1", "Alien", ""}};
        s.file_name = file;
        w->mnu_needed->trigger();
        tarvex::frm_needed* window = needed.window();
        EXPECT_TRUE(window && window->isVisible());
        window->txt_title->setText(QStringLiteral("Unsaved Entry One"));
        window->cmd_add->click();
        window->cmd_close->click();
        EXPECT_TRUE(s.modified);
        return *w;
    }

    tarvex::OnlineServices online;
    tarvex::OnlineScope online_installed{online};
    tarvex::CoversNeededService needed{online.downloads()};
    tarvex::CoversNeededScope needed_installed{needed};
};

}  // namespace

// File > Exit, the main window's close box and Help > Novarel (which ends
// the program for the updater) ask while the list has changes not saved: saved to its file or under a name asked for, dropped, or the
// program stays (Cancel, a save cancelled). The program ended without a word
// and the entry was in no file.
TEST_F(NeededListAtExit, EndingTheProgramAsksAboutTheChangesNotSaved) {
    const struct {
        const char* name;
        std::function<void(frm_main&)> end;
        bool end_starts_novarel = false;
    } ways[] = {
        {"File > Exit", [](frm_main& w) { w.mnu_exit->trigger(); }},
        {"the close box", [](frm_main& w) { w.close(); }},
        {"Help > Novarel", [](frm_main& w) { w.mnu_novarel->trigger(); }, true},
    };
    const QByteArray mine = "1,Alien,\r\n";
    const QByteArray with_entry = "1,Alien,\r\n2,Unsaved Entry One,\r\n";
    const struct {
        const char* name;
        bool has_file;
        platform::Answer answer;
        const char* save_as;  // typed into the save dialog; "": cancelled
        bool ends;
    } cases[] = {
        {"cancelled", true, platform::Answer::cancel, "", false},
        {"dropped", true, platform::Answer::no, "", true},
        {"saved to its file", true, platform::Answer::yes, "", true},
        {"saved under a name asked for", false, platform::Answer::yes, "named.qcn", true},
        {"its save cancelled", false, platform::Answer::yes, "", false},
    };
    for (const auto& way : ways) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            const QString file = c.has_file ? places.write("mine.qcn", mine) : QString();
            const QString named = places.root() + "/named.qcn";
            QFile::remove(named);
            frm_main& w = start_with_an_entry_not_saved(file);
            dialogs.script.clear();
            dialogs.script.answer_message(c.answer);
            if (!c.has_file) dialogs.script.answer_save(*c.save_as ? named : QString());
            way.end(w);

            EXPECT_EQ(dialogs.script.unscripted(), 0) << dialogs.script.problems().join("; ").toStdString();
            EXPECT_EQ(dialogs.script.pending(), 0u);
            ASSERT_FALSE(message_boxes().isEmpty());
            EXPECT_TRUE(message_boxes()[0].startsWith(tarvex::get_text(tarvex::unsaved_needed_list_text)));
            EXPECT_EQ(tarvex::main_form_loaded(), !c.ends);
            if (way.end_starts_novarel) { EXPECT_EQ(launches().size(), c.ends ? 1 : 0); }
            if (c.has_file) {
                EXPECT_EQ(testing_support::read_all(file), c.answer == platform::Answer::yes ? with_entry : mine);
            }
            EXPECT_EQ(QFile::exists(named), *c.save_as != 0);
            if (*c.save_as) { EXPECT_EQ(testing_support::read_all(named), with_entry); }
            if (!c.ends) {
                // Nothing of the list went: the entry waits to be saved.
                EXPECT_EQ(tarvex::needed_list_state().rows.size(), 2u);
                EXPECT_TRUE(tarvex::needed_list_state().modified);
                EXPECT_TRUE(w.isVisible());
                tarvex::needed_list_state().modified = false;
                tarvex::force_unload();
            }
        }
    }
}

// An end nobody can answer for (the session's end, a command-line print)
// asks nothing; a list without changes is not asked about either.
TEST_F(NeededListAtExit, AForcedEndAndAListWithoutChangesAskNothing) {
    start_with_an_entry_not_saved(places.write("mine.qcn", "1,Alien,\r\n"));
    dialogs.script.clear();
    tarvex::force_unload();
    EXPECT_FALSE(tarvex::main_form_loaded());
    EXPECT_TRUE(message_boxes().isEmpty());

    frm_main& w = start_with_an_entry_not_saved(QString());
    tarvex::needed_list_state().modified = false;
    dialogs.script.clear();
    w.mnu_exit->trigger();
    EXPECT_FALSE(tarvex::main_form_loaded());
    EXPECT_TRUE(message_boxes().isEmpty());
}
