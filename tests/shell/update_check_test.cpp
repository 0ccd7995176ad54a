/*
 * Runs the update check from served page to answered offer. A list from the stub server is
 * fetched, parsed into update_check_state().update_list_entry, compared with the versions in the
 * registry and turned into a question that scripted dialogs answer. Tests of the comparison alone
 * write that table directly and skip the fetching. Both parse() and check() append their status
 * texts to one list, so a test that compares it exactly counts on nothing else having reported.
 * Answers have to be queued before check(), because the question is asked inside that call.
 */
#include "shell/mod_update_check.h"

#include "common/event_wait.h"
#include "common/mod_reg.h"
#include "common/page_fetcher.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "platform/dialogs_scripted.h"
#include "platform/names.h"
#include "platform/process_launcher.h"
#include "platform/qt_translations.h"
#include "shell/mod_main.h"
#include "support/screenshot.h"
#include "support/stub_fixture.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tarvex;
using common::UpdateRecord;
using testing_support::run_until;

namespace {

constexpr auto hklm = common::HKEY_LOCAL_MACHINE;
const QString tarvex_key = QLatin1String(platform::names::program_key);
const QString shared_key = QLatin1String(platform::names::shared_key);

void set_machine(const QString& key, const char* name, const QString& value) {
    common::reg_save_setting(hklm, key, QLatin1String(name), value, common::REG_SZ);
}

// The arguments go between the tags unescaped, so a test can pass leading spaces or markup as a
// server might send them. PKG and KB have fixed contents.
QByteArray record(const char* app, const char* title, const char* object, const char* ver) {
    return QByteArray("[APP]") + app + "[/APP][TITLE]" + title + "[/TITLE][OBJECT]" + object + "[/OBJECT][VER]" + ver +
           "[/VER][PKG]pkg.bin[/PKG][KB]12[/KB]";
}

// Gives count records titled Part0, Part1 and so on, which differ in nothing but the title.
QByteArray records(int count, const QByteArray& separator = "\r\n") {
    QByteArrayList list;
    for (int i = 0; i < count; ++i)
        list << record("SHARED", QByteArray("Part") + QByteArray::number(i), "Child", "1.0.0");
    // join() puts the separator between records only, so one more is added to end the last record
    // like the others.
    return list.join(separator) + separator;
}

// An installed Tarvex 3.0.0 with its shared Templates at 1.0.0 and Novarel in
// the shared folder; the update list's pages come from the vendor stand-in.
class UpdateCheckTest : public testing_support::StubTest {
protected:
    // The tests compare whole English sentences, so the language is fixed here. The common files
    // path has to be set as well, because the updater is laid out below the common folder.
    void SetUp() override {
        StubTest::SetUp();
        QFile::copy(testing_support::source_dir() + "/data/language.dat", places.program_dir() + "/language.dat");
        language_state().current_language = QStringLiteral("English");
        main_state().common_files_path = places.common_files_dir();
        lay_out_installation();
    }
    // May be called again in the middle of a test to restore the baseline. It rewrites the values
    // it names, even after their keys were deleted, but removes nothing, so a value that a case
    // adds under another key stays.
    void lay_out_installation() {
        novarel = places.write(QStringLiteral("common/") + platform::names::vendor_shared_folder + "/" +
                                   platform::names::novarel_exe,
                               "#!/bin/sh\n");
        // setPermissions replaces the whole set. The write permission has to be among them because
        // a later call writes the same file again.
        QFile::setPermissions(novarel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        set_machine(tarvex_key, "installed", "1");
        set_machine(tarvex_key, "version", "3.0.0");
        set_machine(shared_key, "installed", "1");
        set_machine(shared_key + "\\Templates", "version", "1.0.0");
    }

    // The page the update check's fetcher gets for the list the stand-in serves.
    QString fetched_page(const QString& base) {
        // Loading goes on in the event loop, so the text is read only after busy() has turned
        // false. The check is an EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        common::PageFetcher page;
        page.navigate(QUrl(base + QLatin1String(common::update_list_path)));
        EXPECT_TRUE(run_until([&] { return !page.busy(); }));
        return page.document_text();
    }
    // The body goes into a file and the scenario only names it, so the body may contain line
    // breaks of its own. A failed ASSERT here leaves this helper only; the calling test runs on.
    void serve_list(const QByteArray& body) {
        const QString file = places.write(QStringLiteral("served_list.txt"), body);
        ASSERT_TRUE(stub.set_scenario("update_list = file " + file.toUtf8() + "\n"));
    }
    bool parse(const QString& page) {
        return tarvex::parse_update_list(page, [this](const QString& text) { statuses << text; });
    }
    UpdateOutcome check() {
        return check_for_new_version([this](const QString& text) { statuses << text; });
    }
    // Texts of all the questions asked so far, in order. Plain messages with only an OK count too,
    // such as the one about an updater that could not be started.
    QStringList questions() const {
        QStringList texts;
        for (const platform::DialogQuestion& q : dialogs.script.questions()) texts << q.text;
        return texts;
    }

    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
    platform::RecordingLauncherScope launcher;
    QString novarel;
    QStringList statuses;
};

// Line breaks, surrounding markup and page length must not change which records are found. The
// table stops at 101 rows: 101 records all fit, and of 102 one is dropped.
TEST_F(UpdateCheckTest, ReadsTheListsTheStandInServes) {
    const QByteArray two = record("Tarvex", "Tarvex", "Main", "3.0.1") + "\r\n" +
                           record("SHARED", "Templates", "Child", "1.2.0") + "\r\n";
    QByteArray forty_kb;
    // Each filler line has 32 bytes, so the loop stops after 1280 lines, at exactly 40960 bytes.
    // The records come after the filler, so they are found only if the whole page is read.
    for (int i = 0; forty_kb.size() < 40 * 1024; ++i) forty_kb += "filler line of the update list\r\n";
    forty_kb += two;
    const struct {
        const char* name;
        QByteArray body;
        std::size_t rows;
    } cases[] = {
        {"records on lines of their own", two, 2},
        {"records separated by LF only", QByteArray(two).replace("\r\n", "\n"), 2},
        {"records back to back", record("Tarvex", "Tarvex", "Main", "3.0.1") + record("SHARED", "T", "Child", "1"), 2},
        {"wrapped as the browser wraps plain text", "<HEAD></HEAD>\r\n<BODY><PRE>" + two + "</PRE></BODY>", 2},
        {"102 records", records(102), 101},
        {"101 records", records(101), 101},
        {"a 40 KB page", forty_kb, 2},
        {"an empty page", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two neighbouring cases both expect 101 rows; without the reset, rows left from the first
        // could pass for the second's.
        update_check_state() = {};
        statuses.clear();
        serve_list(c.body);
        // A page without records still counts as read: the empty page gives true, no rows and no
        // status text.
        EXPECT_TRUE(parse(fetched_page(stub.base_url())));
        EXPECT_EQ(update_check_state().update_list_entry.size(), c.rows);
        EXPECT_TRUE(statuses.isEmpty());
    }
}

// Nothing is trimmed or stripped while parsing. The served record does carry a PKG value, so the
// empty field at the end shows that it is skipped, not that it was absent.
TEST_F(UpdateCheckTest, KeepsServerValuesAsTheyStand) {
    serve_list(record(" SHARED", "<b>Templates</b>", "Child", " 9.0 ") + "\r\n");
    ASSERT_TRUE(parse(fetched_page(stub.base_url())));
    ASSERT_EQ(update_check_state().update_list_entry.size(), 1u);
    const UpdateRecord& r = update_check_state().update_list_entry[0];
    EXPECT_EQ(r.APP, " SHARED");
    EXPECT_EQ(r.TITLE, "<b>Templates</b>");
    EXPECT_EQ(r.VER, " 9.0 ");
    EXPECT_TRUE(r.PKG.isEmpty()) << "this program reads four fields";
}

// A row is put in the table beforehand to show that a failed fetch keeps the old list instead of
// clearing it.
TEST_F(UpdateCheckTest, AnUnreachableServerShowsItsTextAndLeavesTheTable) {
    update_check_state().update_list_entry = {UpdateRecord{"Tarvex", "Tarvex", "Main", "1.0.0", {}, {}}};
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(testing_support::closed_port());
    EXPECT_FALSE(parse(fetched_page(base)));
    EXPECT_EQ(statuses, QStringList{get_text(1114)});
    EXPECT_EQ(update_check_state().update_list_entry.size(), 1u);
}

// Unlike an unreachable server, a 404 does deliver a page. It parses as a list with no records,
// and the check then runs through normally with nothing to offer.
TEST_F(UpdateCheckTest, AnErrorPageGivesNoRecords) {
    ASSERT_TRUE(stub.set_scenario("update_list = 404\n"));
    EXPECT_TRUE(parse(fetched_page(stub.base_url())));
    EXPECT_TRUE(update_check_state().update_list_entry.empty());
    EXPECT_EQ(check(), UpdateOutcome::compared);
    EXPECT_EQ(statuses, (QStringList{"Comparing Tarvex Version Information", "Ready"}));
}

// Each case lists one record against the baseline of Tarvex 3.0.0 and Templates 1.0.0. An offer
// needs an installed product of this program or the shared part, and a listed version above the
// recorded one: 1.0.1 beats 1.0.0, while an equal 1.0.0 does not. A child with no recorded version
// counts as outdated and is offered.
TEST_F(UpdateCheckTest, OffersWhatIsNewerThanTheRecords) {
    const UpdateRecord tarvex_newer{"Tarvex", "Tarvex", "Main", "3.1.0", {}, {}};
    const UpdateRecord templates_newer{"SHARED", "Templates", "Child", "1.0.1", {}, {}};
    const struct {
        const char* name;
        UpdateRecord listed;
        // Runs after the baseline is laid out, so it changes only what its own case needs.
        std::function<void()> registry;
        bool offered;
    } cases[] = {
        {"main program newer", tarvex_newer, [] {}, true},
        {"main program same", {"Tarvex", "Tarvex", "Main", "3.0.0", {}, {}}, [] {}, false},
        {"main program older", {"Tarvex", "Tarvex", "Main", "2.9.9", {}, {}}, [] {}, false},
        {"shared child newer", templates_newer, [] {}, true},
        // Cutting the stored text's last character blindly would offer this one.
        {"shared child same", {"SHARED", "Templates", "Child", "1.0.0", {}, {}}, [] {}, false},
        {"stored with a NUL", {"SHARED", "Templates", "Child", "1.0.0", {}, {}},
         [] { set_machine(shared_key + "\\Templates", "version", QStringLiteral("1.0.0") + QChar(0)); }, false},
        {"shared not installed", templates_newer, [] { common::reg_delete_tree(hklm, shared_key); }, false},
        {"program not installed", tarvex_newer, [] { common::reg_delete_tree(hklm, tarvex_key); }, false},
        {"no version recorded", {"Tarvex", "Language", "Child", "1.0.0", {}, {}}, [] {}, true},
        {"another product", {"Orlenda", "Orlenda", "Main", "9.0.0", {}, {}},
         [] { set_machine("Software\\Orlenda\\Orlenda", "installed", "1"); }, false},
        {"the other title's name", {"ZendraPrint", "Tarvex", "Main", "9.0.0", {}, {}}, [] {}, false},
        {"no title", {"Tarvex", "", "Main", "9.0.0", {}, {}}, [] {}, false},
        {"title leaving its key", {"SHARED", "..\\Tarvex", "Child", "9.0.0", {}, {}}, [] {}, false},
        {"object without a key", {"SHARED", "Templates", "SYSTEM", "9.0.0", {}, {}}, [] {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lay_out_installation();  // as it was before the case before
        c.registry();
        // A case without an offer never uses its scripted No. Clearing drops that answer and the
        // earlier questions, so the count below belongs to this case alone.
        dialogs.script.clear();
        statuses.clear();
        update_check_state().update_list_entry = {c.listed};
        dialogs.script.answer_message(platform::Answer::no);
        EXPECT_EQ(check(), c.offered ? UpdateOutcome::declined : UpdateOutcome::compared);
        EXPECT_EQ(questions().size(), c.offered ? 1 : 0);
        // The status returns to "Ready" whether nothing was offered or the offer was declined.
        EXPECT_EQ(statuses, (QStringList{"Comparing Tarvex Version Information", "Ready"}));
        EXPECT_TRUE(launcher.launcher.launches.empty());
    }
}

TEST_F(UpdateCheckTest, TheOfferNamesBothVersions) {
    update_check_state().update_list_entry = {{"Tarvex", "Tarvex", "Main", "3.1.0", {}, {}}};
    dialogs.script.answer_message(platform::Answer::no);
    check();
    ASSERT_EQ(dialogs.script.questions().size(), 1u);
    const platform::DialogQuestion& q = dialogs.script.questions()[0];
    EXPECT_EQ(q.text, "There is a new version of \"Tarvex\" available!\r\n\r\n   Your Version:  3.0.0\r\n"
                      "Latest Version:  3.1.0\r\n\r\nWould you like to run Novarel now?");
    EXPECT_EQ(q.buttons, platform::Buttons::yes_no);
}

// The limit counts the characters kept, and "..." is added after them. Markup counts like any
// other text: "<b>" uses up three characters, so update_text_shown - 3 nines remain.
TEST_F(UpdateCheckTest, ServerTextsInTheOfferAreCut) {
    const QString long_title = QString(500, QChar('T'));
    const QString text = new_version_message(long_title, "1.0", "<b>" + QString(300, QChar('9')) + "</b>");
    EXPECT_TRUE(text.contains('"' + QString(update_text_shown, QChar('T')) + "...\""));
    EXPECT_FALSE(text.contains(QString(update_text_shown + 1, QChar('T'))));
    EXPECT_TRUE(text.contains("Latest Version:  <b>" + QString(update_text_shown - 3, QChar('9')) + "...\r\n"));
}

// Both records are newer, yet only one answer is queued. A second offer would show up in the
// number of questions and as an unscripted dialog.
TEST_F(UpdateCheckTest, NoEndsTheCheckAtTheFirstOffer) {
    update_check_state().update_list_entry = {{"Tarvex", "Tarvex", "Main", "3.1.0", {}, {}},
                                              {"SHARED", "Templates", "Child", "1.1.0", {}, {}}};
    dialogs.script.answer_message(platform::Answer::no);
    EXPECT_EQ(check(), UpdateOutcome::declined);
    EXPECT_EQ(questions().size(), 1);
    EXPECT_EQ(dialogs.script.unscripted(), 0);
}

TEST_F(UpdateCheckTest, YesStartsTheUpdaterOnceAndMakesNoFurtherOffer) {
    update_check_state().update_list_entry = {{"Tarvex", "Tarvex", "Main", "3.1.0", {}, {}},
                                              {"SHARED", "Templates", "Child", "1.1.0", {}, {}}};
    dialogs.script.answer_message(platform::Answer::yes);
    EXPECT_EQ(check(), UpdateOutcome::updater_started);
    EXPECT_EQ(questions().size(), 1);
    ASSERT_EQ(launcher.launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launcher.launches[0].program, novarel);
    EXPECT_TRUE(launcher.launcher.launches[0].arguments.isEmpty());
    // "Ready" is missing on purpose: once the updater has started, the status does not return to
    // it as it does after the other outcomes.
    EXPECT_EQ(statuses, QStringList{"Comparing Tarvex Version Information"});
}

TEST_F(UpdateCheckTest, WithoutTheUpdaterTheUserIsToldAndTheProgramGoesOn) {
    QFile::remove(novarel);
    update_check_state().update_list_entry = {{"Tarvex", "Tarvex", "Main", "3.1.0", {}, {}}};
    // Answers are used in the order queued: Yes goes to the offer, OK to the message that the
    // start failed.
    dialogs.script.answer_message(platform::Answer::yes);
    dialogs.script.answer_message(platform::Answer::ok);
    EXPECT_EQ(check(), UpdateOutcome::updater_failed);
    ASSERT_EQ(questions().size(), 2);
    EXPECT_TRUE(questions()[1].startsWith("Novarel could not be started"));
    EXPECT_TRUE(launcher.launcher.launches.empty());
    EXPECT_EQ(statuses.last(), "Ready");
}

// A version that is none (from a hostile or broken list) is never offered nor
// shown as the latest; one left in the registry by an older installation does
// not hold back a genuine newer one.
TEST_F(UpdateCheckTest, OnlyVersionsAreOfferedAndABadRecordDoesNotBlock) {
    log_state().logging_level = [] { return 3; };
    const struct {
        const char* name;
        QByteArray scenario;  // served as the list
        const char* recorded_templates;
        QString offer;        // the offer's last version line; empty: none
        // Null where the case does not look at the log.
        const char* logged;
    } cases[] = {
        {"a version too long for any number", "update_list = version 9999999999999999999.1", "1.0.0", {},
         "left out: the version \"9999999999999999999.1\" is not a version number"},
        {"letters in a version", "update_list = version 1.2.x", "1.0.0", {},
         "left out: the version \"1.2.x\" is not a version number"},
        {"five groups", "update_list = version 9.1.1.1.1", "1.0.0", {}, "left out: the version \"9.1.1.1.1\""},
        {"a genuine newer version", "update_list = version 9.0.0", "1.0.0", "Latest Version:  9.0.0", nullptr},
        {"a hostile version recorded", "update_list = version 9.0.0", "9999999999999999999.1",
         "Latest Version:  9.0.0", nullptr},
        {"letters recorded", "update_list = version 9.0.0", "1.2.x", "Latest Version:  9.0.0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lay_out_installation();
        // Of the stand-in's list only Templates may be offered, and it comes before the rest.
        set_machine(tarvex_key, "version", "9.0.0");
        // lay_out_installation records no version for Language, and a child without one would be
        // offered, so it needs a value here.
        set_machine(tarvex_key + "\\Language", "version", "9.0.0");
        set_machine(shared_key + "\\Templates", "version", QLatin1String(c.recorded_templates));
        update_check_state() = {};
        dialogs.script.clear();
        // Messages from the case before could otherwise satisfy the search in the log.
        log_state().rows.clear();
        ASSERT_TRUE(stub.set_scenario(c.scenario + "\n"));
        ASSERT_TRUE(parse(fetched_page(stub.base_url())));
        dialogs.script.answer_message(platform::Answer::no);
        check();
        if (c.offer.isEmpty()) {
            EXPECT_TRUE(questions().isEmpty()) << questions().join("|").toStdString();
        } else {
            ASSERT_EQ(questions().size(), 1);
            EXPECT_TRUE(questions()[0].startsWith("There is a new version of \"Templates\""));
            // The line end is part of the match, so 9.0.0 cannot pass as the beginning of a longer
            // version.
            EXPECT_TRUE(questions()[0].contains(c.offer + "\r\n")) << questions()[0].toStdString();
        }
        QStringList log;
        for (const LogRow& row : log_state().rows) log << row.message;
        if (c.logged) { EXPECT_TRUE(log.join('\n').contains(QLatin1String(c.logged))) << log.join('\n').toStdString(); }
    }
}

// The offer as the user sees it, in each shipped language.
TEST_F(UpdateCheckTest, TheOfferForTheEye) {
    for (const char* language : {"English", "Deutsch"}) {
        language_state().current_language = QLatin1String(language);
        platform::use_qt_translations(QLatin1String(language));
        // set_dialogs returns the dialogs it replaces. They are kept and put back after the check,
        // since the fixture's scope still counts on them.
        platform::Dialogs* scripted = platform::set_dialogs(nullptr);  // the real message box
        update_check_state().update_list_entry = {{"Tarvex", "Tarvex", "Main", "3.1.0", {}, {}}};
        QString seen;
        // Has to be queued before check(), which blocks while the message box is open. The timer
        // then fires in the box's own event loop, where the box is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen = box->text();
            testing_support::keep_screenshot(box, QStringLiteral("update_offer_") + language);
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(check(), UpdateOutcome::declined);
        platform::set_dialogs(scripted);
        // The offer's own text is expected in English under Deutsch as well. If the timer found no
        // box, seen is still empty and this fails.
        EXPECT_TRUE(seen.startsWith("There is a new version of \"Tarvex\""));
    }
    platform::use_qt_translations(QString());
}

}  // namespace
