// The cover search: its plans and addresses, and the window on a main window
// with a small cover section, the vendor stand-in taking covers-needed
// requests and a recording opener in place of the browser.
#include "shell/frm_search.h"

#include "common/event_wait.h"
#include "common/mod_reg.h"
#include "common/url_opener.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "modes/mod_modes.h"
#include "modes/section_mode_menus.h"
#include "platform/names.h"
#include "shell/frm_main.h"
#include "shell/frm_main_cover_list.h"
#include "shell/frm_main_web.h"
#include "shell/mod_main.h"
#include "shell/print_commands.h"
#include "support/screenshot.h"
#include "support/stub_fixture.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tarvex;
using testing_support::run_until;

namespace {

// Expected addresses are built from these prefixes. The first two stop at the "?", so a row
// supplies the whole query. The third already carries its fixed part up to "keywords=", so only
// the encoded text and the closing options are added.
const QString site_a = "http://cdcovers.invalid/search.php?";
const QString site_b = "http://megasearch.invalid/search.php?";
const QString site_c = "http://dvdcoverart.invalid/dvdcoverart/search.php?dowhat=search&keywords=";

TEST(SearchPlan, FollowsTheModeAndTheDownloadModule) {
    using enum SearchStep;
    // The bool tells whether the cover list is searched, and the steps follow in the order they
    // run. With the module off no plan searches the list, the request step drops out, and a plan
    // left without a site falls back to cdcovers: "QD" goes from {true, {}} to {false,
    // {cdcovers}}. Names are matched by case, so "qd" counts as unknown and yields an empty plan
    // while the module is on.
    const struct {
        const char* mode;
        SearchPlan on;
        SearchPlan off;
    } cases[] = {
        {"QD w/ request, then CdCovers", {true, {request, cdcovers}}, {false, {cdcovers}}},
        {"QD, then CdCovers", {true, {cdcovers}}, {false, {cdcovers}}},
        {"QD, then DVDCoverArt", {true, {dvdcoverart}}, {false, {dvdcoverart}}},
        {"QD, then MegaSearch", {true, {megasearch}}, {false, {megasearch}}},
        {"QD w/ request", {true, {request}}, {false, {cdcovers}}},
        {"QD", {true, {}}, {false, {cdcovers}}},
        {"DVDCoverArt", {false, {dvdcoverart}}, {false, {dvdcoverart}}},
        {"MegaSearch", {false, {megasearch}}, {false, {megasearch}}},
        {"CdCovers", {false, {cdcovers}}, {false, {cdcovers}}},
        {"qd", {false, {}}, {false, {cdcovers}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(search_plan(c.mode, true), c.on);
        EXPECT_EQ(search_plan(c.mode, false), c.off);
    }
}

TEST(SearchAddresses, EncodeTheTextAndTheGroup) {
    // The group is the lower-cased part after the hyphen, so "CD-PSX2" gives psx2, but MOVIE,
    // AUDIO and "DVD Covers" all give dvd. Another type without a hyphen is used whole: "My Type"
    // becomes my%20type. Site A puts the group first and writes a space as %20; B and C write it
    // as "+", which is why a typed plus has to become %2B.
    const struct {
        const char* type;
        const char* text;
        const char* a;  // after site A's "?"
        const char* b;  // after site B's "?"
        const char* c;  // site C's keywords, or nothing when it does not take the type
    } cases[] = {
        {"DVD-MOVIE", "Night Train", "group=dvd&terms=Night%20Train", "terms=Night+Train&group=dvd", "Night+Train"},
        {"CD-MOVIE", "x", "group=dvd&terms=x", "terms=x&group=dvd", nullptr},
        {"CD-PSX2", "a&b", "group=psx2&terms=a%26b", "terms=a%26b&group=psx2", nullptr},
        {"JEWEL-XBOX", "x", "group=xbox&terms=x", "terms=x&group=xbox", nullptr},
        {"DVD-AUDIO", "x", "group=dvd&terms=x", "terms=x&group=dvd", "x"},
        {"DVD Covers", "x", "group=dvd&terms=x", "terms=x&group=dvd", "x"},
        {"DVD-PC", "50% #1 + a=b", "group=pc&terms=50%25%20%231%20%2B%20a%3Db", "terms=50%25+%231+%2B+a%3Db&group=pc",
         "50%25+%231+%2B+a%3Db"},
        {"My Type", "x", "group=my%20type&terms=x", "terms=x&group=my%20type", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(cdcovers_address(c.text, c.type), site_a + c.a);
        EXPECT_EQ(megasearch_address(c.text, c.type), site_b + c.b);
        EXPECT_EQ(dvdcoverart_takes(c.type), c.c != nullptr);
        // A null c marks a type the site does not take, so there is no address to compare.
        if (c.c) {
            EXPECT_EQ(dvdcoverart_address(c.text), site_c + c.c + "&mod=and&iso=all");
        }
    }
}

TEST(SearchTypes, ListEveryTypeUnlessTheModeSearchesDvdCoversOnly) {
    const QStringList full = search_type_list("QD, then CdCovers");
    // DVD-MOVIE is meant to appear twice among the 18 entries; dropping duplicates would leave
    // fewer and fail here.
    EXPECT_EQ(full.size(), 18);
    EXPECT_EQ(full.count("DVD-MOVIE"), 2);
    EXPECT_EQ(full.last(), "JEWEL-XBOX");
    for (const char* mode : {"DVDCoverArt", "QD, then DVDCoverArt"})
        EXPECT_EQ(search_type_list(mode), QStringList{"DVD-MOVIE"});
}

TEST(SearchCovers, MatchesAnywhereInAnyCase) {
    CoverTable table;
    for (const char* title : {"Night Train", "NIGHT OWL", "The Knight", "Day Trip"}) table.rows.append(CoverRow{title, "12"});
    const auto titles = [&](const QString& text) {
        QStringList out;
        for (const CoverRow& row : matching_covers(table, text)) out << row.title;
        return out;
    };
    // "The Knight" matches because the text may start inside a word. Matches keep the order of the
    // table, and the list comparison depends on that.
    EXPECT_EQ(titles("night"), (QStringList{"Night Train", "NIGHT OWL", "The Knight"}));
    EXPECT_EQ(titles("nIGHT o"), QStringList{"NIGHT OWL"});
    // Empty text matches all four rows, so searching for nothing lists everything.
    EXPECT_EQ(titles("").size(), 4);
    EXPECT_TRUE(titles("Nights").isEmpty());
}

class RecordingOpener final : public common::UrlOpener {
public:
    // Returns true so that the caller takes the page as opened. The address is kept in encoded
    // form; a plain display string could turn %20 back into a space and hide an encoding mistake.
    bool open_url(const QUrl& url, const common::UrlOpenFailed&) override {
        urls << QString::fromLatin1(url.toEncoded());
        return true;
    }
    QStringList urls;
};

// A main window showing the letter "N" of a small DVD-MOVIE section.
class SearchWindow : public testing_support::StubTest {
protected:
    void SetUp() override {
        StubTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one must look
        // for it before it uses the stub.
        if (HasFatalFailure()) return;
        previous_host_ = qgetenv("ORLENDA_WEB_HOST");
        // Set before the form is built, so that requests go to the stub server. The earlier value
        // is kept for TearDown.
        qputenv("ORLENDA_WEB_HOST", stub.web_host().toUtf8());
        ASSERT_TRUE(QFile::copy(testing_support::source_dir() + "/data/language.dat",
                                places.program_dir() + "/language.dat"));
        // The tests compare captions and log lines with English text, so the language is fixed
        // here instead of being left to the machine.
        common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key,
                                 QStringLiteral("user_language"), QStringLiteral("English"), common::REG_SZ);
        log_state().logging_level = [] { return 3; };
        ProgramSettings& s = program_settings();
        s.download_section = "DVD-MOVIE";
        s.Search_Type = "DVD-MOVIE";
        s.Cover_Segment = "N";
        form = std::make_unique<frm_main>();
        connect_cover_list_commands(*form);
        connect_search_window(*form);
        form->form_setup();
        form->cmb_letter->setCurrentText("N");
        main_state().startup_complete = true;
        for (const char* title : {"Night Train", "NIGHT OWL", "The Knight", "Day Trip", "Tom & Jerry"})
            cover_list_state().current.rows.append(CoverRow{title, "12"});
        // Has to come after the rows are appended: listed() reads the view, which is built from
        // the table here for the letter chosen above.
        fill_cover_list(s.download_section);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a host left behind would reach tests
        // that run later.
        qputenv("ORLENDA_WEB_HOST", previous_host_);
        StubTest::TearDown();
    }

    // Goes through the menu action, as a user would. The reference is good only until the window
    // is closed and its deferred deletion has run.
    frm_search& open() {
        form->mnu_search->trigger();
        EXPECT_NE(search_window(), nullptr);
        return *search_window();
    }
    // Types `text`, presses Search and waits until the window is gone and a
    // covers-needed request, if any, has been answered.
    void search(const QString& text) {
        frm_search& w = open();
        w.txt_search->setText(text);
        w.cmd_search->click();
        // Qt carries out a deferred deletion only when such events are processed, so it is forced
        // here. After this line w refers to a deleted window and must not be used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(search_window(), nullptr);
        WebBrowser1* browser = main_web_browser();
        // The request is answered asynchronously. Reading the stub's log before the browser is
        // idle could miss it.
        EXPECT_TRUE(run_until([browser] { return !browser->covers_needed.busy(); }));
    }
    QStringList requests() const {
        QStringList sent;
        for (const QByteArray& line : stub.request_log()) sent << QString::fromLatin1(line);
        return sent;
    }
    QStringList listed() const {
        QStringList titles;
        for (const CoverRow& row : cover_list_state().view.items) titles << row.title;
        return titles;
    }
    // Compares the whole message, so a fragment of a log line does not count.
    bool logged(const QString& text) const {
        for (const LogRow& row : log_state().rows)
            if (row.message == text) return true;
        return false;
    }

    // Members are destroyed in reverse order: the form goes first, then the scope that installs
    // the opener, then the opener itself, and the places last. Moving the form up would let it
    // outlive what it uses.
    testing_support::TestPlaces places;
    RecordingOpener opener;
    common::UrlOpenerScope opener_scope{opener};
    std::unique_ptr<frm_main> form;

private:
    QByteArray previous_host_;
};

TEST_F(SearchWindow, EveryModeWithTheDownloadModuleOn) {
    const QString a = site_a + "group=dvd&terms=zzz";
    const QString b = site_b + "terms=zzz&group=dvd";
    const QString c = site_c + "zzz&mod=and&iso=all";
    const QString request = "GET /modules.php?name=Covers_Needed&op=submit&dvdtitle=zzz";
    const QStringList all{"Night Train", "NIGHT OWL", "The Knight", "Day Trip", "Tom & Jerry"};
    // "night" is found in the list and "zzz" is not. Where the list search finds something,
    // neither a site nor a request is expected, so the plan's steps are only a fallback: in the
    // first mode "night" opens nothing, while "zzz" both sends the request and opens the site.
    // Modes that skip the list go straight to their site.
    const struct {
        const char* mode;
        const char* text;
        QStringList found;
        QStringList opened;
        QStringList sent;
    } cases[] = {
        {"QD w/ request, then CdCovers", "night", {"Night Train", "NIGHT OWL", "The Knight"}, {}, {}},
        {"QD w/ request, then CdCovers", "zzz", {}, {a}, {request}},
        {"QD, then CdCovers", "NIGHT T", {"Night Train"}, {}, {}},
        {"QD, then CdCovers", "zzz", {}, {a}, {}},
        {"QD, then DVDCoverArt", "zzz", {}, {c}, {}},
        {"QD, then MegaSearch", "zzz", {}, {b}, {}},
        {"QD, then MegaSearch", "", all, {}, {}},
        {"QD w/ request", "zzz", {}, {}, {request}},
        {"QD", "zzz", {}, {}, {}},
        // Without a list search the list stays as the complete list shows it.
        {"DVDCoverArt", "zzz", all, {c}, {}},
        {"MegaSearch", "zzz", all, {b}, {}},
        {"CdCovers", "zzz", all, {a}, {}},
        {"no such mode", "zzz", all, {}, {}},
    };
    program_settings().download_module_on = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.text);
        program_settings().Search_Mode = c.mode;
        // The previous row left the letter at "Complete List" and may have swapped the letter
        // choice for the search box. Both are put back so that each row starts from the same
        // window.
        form->cmb_letter->setCurrentText("N");
        form->cmb_letter->setVisible(true);
        form->txt_search->setVisible(false);
        opener.urls.clear();
        stub.clear_request_log();
        const bool list_search = QString(c.mode).startsWith("QD");
        search(c.text);
        // With the module on, even a mode that does not search the list moves the letter to
        // "Complete List"; with it off the letter stays.
        EXPECT_EQ(form->cmb_letter->currentText(), "Complete List");
        EXPECT_EQ(listed(), c.found);
        // The form is never shown in this test, so isVisible() would be false throughout.
        // isVisibleTo() tells whether the control would show if the form did.
        EXPECT_EQ(form->cmb_letter->isVisibleTo(form.get()), !list_search);
        EXPECT_EQ(opener.urls, c.opened);
        EXPECT_EQ(requests(), c.sent);
        // The first number is the size of the section and the second the rows listed: "zzz" gives
        // 5 and 0 under "QD", but 5 and 5 under "CdCovers".
        EXPECT_EQ(form->lbl_count->text(),
                  QStringLiteral("5 Total Covers's     %1  Search results found").arg(listed().size()));
        if (list_search && !c.found.isEmpty()) {
            EXPECT_EQ(form->lbl_status->text(),
                      QStringLiteral("Found %1 matches for search query at 127.0.0.1").arg(c.found.size()));
        }
    }
}

TEST_F(SearchWindow, WithTheModuleOffOnlyASiteOpensAndOnlyTheCountChanges) {
    const struct {
        const char* mode;
        QString opened;
    } cases[] = {
        {"QD w/ request, then CdCovers", site_a + "group=dvd&terms=night"},
        {"QD", site_a + "group=dvd&terms=night"},
        {"QD, then DVDCoverArt", site_c + "night&mod=and&iso=all"},
        {"DVDCoverArt", site_c + "night&mod=and&iso=all"},
        {"QD, then MegaSearch", site_b + "terms=night&group=dvd"},
        {"MegaSearch", site_b + "terms=night&group=dvd"},
        {"no such mode", site_a + "group=dvd&terms=night"},
    };
    program_settings().download_module_on = false;
    // Taken once before the loop, because no search in it may alter the list, and a change made by
    // one row would show in the next.
    const QStringList before = listed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        program_settings().Search_Mode = c.mode;
        opener.urls.clear();
        search("night");
        EXPECT_EQ(opener.urls, QStringList{c.opened});
        EXPECT_TRUE(requests().isEmpty());
        EXPECT_EQ(listed(), before);
        EXPECT_EQ(form->cmb_letter->currentText(), "N");
        // "night" occurs in three of the five titles, yet 2 is expected, the number that begin
        // with N. The figure therefore comes from the list on show and not from a search.
        EXPECT_EQ(form->lbl_count->text(), QStringLiteral("5 Total Covers's     2  Search results found"));
    }
}

TEST_F(SearchWindow, SitesTakeTheTypeAndTheLogSaysWhatWasSent) {
    program_settings().download_module_on = false;
    // The first row pairs a site with a type it does not take, so nothing may open; its null log
    // means that no message is checked. The others pin the name each site has in the log, which
    // differs from the mode's name for "CdCovers" and "MegaSearch".
    const struct {
        const char* mode;
        const char* type;
        QStringList opened;
        const char* log;
    } cases[] = {
        {"DVDCoverArt", "CD-PSX2", {}, nullptr},
        {"DVDCoverArt", "DVD-PC", {site_c + "Tom+%26+Jerry&mod=and&iso=all"},
         "Submited search to DVDCoverArt for \"Tom & Jerry\""},
        {"CdCovers", "CD-PSX2", {site_a + "group=psx2&terms=Tom%20%26%20Jerry"},
         "Submited search to Cd Covers for \"Tom & Jerry\""},
        {"MegaSearch", "JEWEL-XBOX", {site_b + "terms=Tom+%26+Jerry&group=xbox"},
         "Submited search to megasearch.invalid for \"Tom & Jerry\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        program_settings().Search_Mode = c.mode;
        program_settings().Search_Type = c.type;
        opener.urls.clear();
        search("Tom & Jerry");
        EXPECT_EQ(opener.urls, c.opened);
        // The log is not emptied between rows. That does not blur the check, since each expected
        // message names a different site.
        EXPECT_TRUE(!c.log || logged(c.log));
    }
}

TEST_F(SearchWindow, TheCoversNeededRequestDropsParenthesesAndSpellsOutAmpersands) {
    program_settings().download_module_on = true;
    program_settings().Search_Mode = "QD w/ request";
    search("Tom & Jerry (1992) #2");
    // The title is rewritten first and encoded second: "Tom & Jerry (1992) #2" becomes "Tom and
    // Jerry 1992 #2", then spaces turn into %20 and "#" into %23. An unencoded "#" would end the
    // query and lose the "2".
    EXPECT_EQ(requests(),
              QStringList{"GET /modules.php?name=Covers_Needed&op=submit&dvdtitle=Tom%20and%20Jerry%201992%20%232"});
    // The log keeps the text as typed, not the rewritten title.
    EXPECT_TRUE(logged("Submitted Request to Quandrel Covers needed for \"Tom & Jerry (1992) #2\""));
}

TEST_F(SearchWindow, LoadShowsTheModeAndTheTypeAndEnterSearches) {
    ProgramSettings& s = program_settings();
    // Both settings start empty, so the values seen after opening are defaults, and they must be
    // written back to the settings as well as shown.
    s.Search_Mode.clear();
    s.Search_Type.clear();
    s.download_module_on = false;
    frm_search& w = open();
    EXPECT_EQ(s.Search_Mode, "QD, then CdCovers");
    EXPECT_EQ(w.lbl_mode->text(), "Search Mode:  QD, then CdCovers");
    EXPECT_EQ(w.cmb_search_type->currentText(), "DVD-MOVIE");
    EXPECT_EQ(s.Search_Type, "DVD-MOVIE");
    EXPECT_TRUE(w.cmb_search_type->isEnabled());
    EXPECT_EQ(main_window_state().active_dialog, "Search");
    w.cmb_search_type->setCurrentText("CD-PC");
    EXPECT_EQ(s.Search_Type, "CD-PC");
    w.txt_search->setText("x");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the opened address can be checked on the
    // next line without waiting.
    QApplication::sendEvent(w.txt_search, &enter);
    EXPECT_EQ(opener.urls, QStringList{site_a + "group=pc&terms=x"});
    EXPECT_EQ(main_window_state().active_dialog, "");

    s.download_module_on = true;
    s.download_section = "JEWEL-PC";
    frm_search& on = open();
    // With the module on, the type follows the download section and is locked: the CD-PC chosen a
    // moment ago gives way to JEWEL-PC.
    EXPECT_EQ(on.cmb_search_type->currentText(), "JEWEL-PC");
    EXPECT_FALSE(on.cmb_search_type->isEnabled());
    on.cmd_close->click();
}

// After a search the list is the search's; switching the Download Module off
// and on again shows the whole section, and the "Search Results" box goes
// with the results, the letter choice coming back in its place.
TEST_F(SearchWindow, TheSearchResultsBoxGoesWhenTheModuleComesBack) {
    // Each service is declared before the scope that installs it, so on leaving the test the scope
    // is undone while its service still exists.
    CoverModesService modes;
    const CoverModesScope modes_installed(modes);
    ModesSectionMenus section_menus;
    const SectionModeMenusScope section_menus_installed(section_menus);
    const MainWindowServicesScope main_installed(*form);
    const ModeCommands bound(*form);
    ProgramSettings& s = program_settings();
    s.Mode = "DVD Full Cover";
    s.Case_Type = "1 or 2 Disc Case";
    s.download_module_on = true;
    s.Search_Mode = "QD";
    modes.apply_settings();
    // The section as the fixture has it, read before the panels showed.
    cover_list_state().current.rows.clear();
    for (const char* title : {"Night Train", "NIGHT OWL", "The Knight", "Day Trip", "Tom & Jerry"})
        cover_list_state().current.rows.append(CoverRow{title, "12"});
    // This test asks isVisible(), which is false for a control in a hidden window, so the form has
    // to be shown.
    form->show();
    search("night");
    ASSERT_EQ(listed().size(), 3);
    // These are ASSERTs because the rest proves nothing unless the results box had taken the place
    // of the letter choice to begin with.
    ASSERT_TRUE(form->txt_search->isVisible());
    ASSERT_FALSE(form->cmb_letter->isVisible());

    QAction* movie = form->mnu_down_dtype[1];  // Download Module > DVD > MOVIE
    // Ticked by hand to agree with download_module_on, so that the first trigger switches the
    // module off and the second switches it on again.
    movie->setChecked(true);
    movie->trigger();
    EXPECT_FALSE(s.download_module_on);
    EXPECT_FALSE(form->txt_search->isVisible()) << "no box over a hidden list";
    movie->trigger();
    ASSERT_TRUE(s.download_module_on);
    EXPECT_FALSE(form->txt_search->isVisible()) << "the whole section shows, not search results";
    EXPECT_TRUE(form->cmb_letter->isVisible());
    EXPECT_TRUE(form->lst_covers->isVisible());
    EXPECT_FALSE(form->lbl_count->text().contains("Search results")) << form->lbl_count->text().toStdString();
    form->hide();
}

TEST_F(SearchWindow, RemembersWhereItWasLeft) {
    frm_search& w = open();
    w.move(150, 90);
    w.cmd_close->click();
    // The first window must be gone before the next open(), so that the position can come only
    // from what was stored.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto stored = [](const char* name) {
        return common::reg_text(common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, name));
    };
    // Positions are stored at 15 units to the pixel: a top of 90 gives 1350 and a left of 150
    // gives 2250.
    EXPECT_EQ(stored("frm_search_top"), "1350");
    EXPECT_EQ(stored("frm_search_left"), "2250");
    EXPECT_EQ(open().pos(), QPoint(150, 90));
    search_window()->close();
    // Closing stores the position, so the junk has to be written after the close or it would be
    // overwritten.
    common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key, "frm_search_top", "junk",
                             common::REG_SZ);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Text that is not a number puts the window at the top edge instead of failing. Only the top
    // was spoiled, so only y is checked.
    EXPECT_EQ(open().pos().y(), 0);
    search_window()->close();
}

// The window in each shipped language: every caption translated and whole.
TEST_F(SearchWindow, CaptionsForTheEye) {
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        language_state().current_language = QLatin1String(language);
        frm_search& w = open();
        // get_text answers in the language just set, so this ties each caption to its text number
        // and not to particular words.
        EXPECT_EQ(w.windowTitle(), get_text(3201));
        EXPECT_EQ(w.cmd_close->text(), get_text(3205));
        EXPECT_TRUE(w.lbl_mode->text().startsWith(get_text(3202) + ":  "));
        for (QWidget* control : w.findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(control) && !qobject_cast<QPushButton*>(control)) continue;
            // A hint wider than the control means a clipped caption, which a longer translation
            // can cause in a layout that fits English. Lists and edit boxes are passed over above,
            // as they hold values and not captions.
            EXPECT_LE(control->sizeHint().width(), control->width()) << control->objectName().toStdString();
        }
        testing_support::keep_screenshot(&w, QStringLiteral("frm_search_") + language);
        w.cmd_close->click();
        // Deletes the window so that the next pass builds a new one with captions in its own
        // language.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
