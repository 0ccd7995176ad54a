/*
 * Checks how wanted titles are matched against the cover list, and how the needed list is saved
 * and marked afterwards. Tests fill the shared cover and needed lists, call one compare, save or
 * after-run step, and read the outcome from widgets, queue, log, message boxes and the written
 * file. An ordinary save leads on to a compare into the download queue, and a finished run leads
 * back to the list. A step that fails or finds nothing must stop that chain, which is why many
 * checks look for what did not happen.
 */
#include "needed_world.h"
#include "options/needed_compare.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace tarvex;
using options_test::NeededWorld;

namespace {

// One case of the table-driven test. The expected titles hold for both targets, the shown cover
// list and the download queue.
struct CompareCase {
    const char* name;
    std::vector<NeededRow> needed;
    QStringList covers;
    bool exact;
    QStringList found;
    QString log;  // empty: nothing logged
};

class NeededCompare : public NeededWorld {};

}  // namespace

// The title of one space counts as blank and the row marked True is passed over, which leaves
// ALIEN. It matches Alien and Aliens in part, so the limit of 1 keeps Alien and sets cut.
TEST(NeededMatches, BlankTitlesAndFoundRowsTakeNoPartAndTheLimitCuts) {
    CoverTable table;
    for (const char* title : {"Alien", "Aliens", "Heat"}) table.rows.append(CoverRow{title, "1"});
    const NeededMatches found =
        find_needed_covers({{"1", " ", ""}, {"2", "alien", "True"}, {"3", "ALIEN", "False"}}, table, NeededMatch::partial, 1);
    EXPECT_EQ(found.skipped_empty, 1);
    ASSERT_EQ(found.covers.size(), 1);
    EXPECT_EQ(found.covers[0].title, "Alien");
    EXPECT_TRUE(found.cut);
}

TEST_F(NeededCompare, EachVariantFindsItsMatchesInAnyLetterCase) {
    // Order and repeats are part of the expectation. With alien, heat and ALIEN wanted, each row
    // is searched on its own, so Alien comes out first and again third.
    const std::vector<CompareCase> cases = {
        {"partial", {{"1", "star", ""}}, {"Star Wars", "Lone STAR", "Alien"}, false, {"Star Wars", "Lone STAR"},
         "Needed list compared: \"2\" covers found (partial match)"},
        {"exact", {{"1", "alien", ""}}, {"Alien", "Aliens"}, true, {"Alien"},
         "Needed list compared: \"1\" covers found (exact match)"},
        {"found rows skipped", {{"1", "Alien", "True"}}, {"Alien"}, true, {}, {}},
        {"duplicates kept, wanted row by wanted row", {{"1", "alien", ""}, {"2", "heat", ""}, {"3", "ALIEN", "False"}},
         {"Alien", "Heat"}, true, {"Alien", "Heat", "Alien"}, "Needed list compared: \"3\" covers found (exact match)"},
        {"a blank title brings nothing", {{"1", "", ""}}, {"Alien", "Heat"}, false, {}, {}},
    };
    for (bool queue : {false, true}) {
        for (const CompareCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (queue ? " (queue)" : " (cover list)"));
            // All passes share one window and one set of lists, so the log, the flag and the lists
            // are set anew, or a result of the previous case could satisfy this one.
            reset_log();
            log_state().logging_level = [] { return 3; };
            online.downloads().needed_compare_run = false;
            use_covers(c.covers);
            use_needed(c.needed);
            // A comparison without matches must still empty the shown list, so this row has to
            // disappear in the cases that expect nothing.
            cover_list_state().view.items = {CoverRow{"left over", "1"}};
            const bool matched = queue ? compare_into_queue(c.exact, *service) : compare_with_cover_list(c.exact, *service);
            EXPECT_EQ(matched, !c.found.isEmpty());
            if (queue) {
                EXPECT_EQ(multi_titles(), c.found);
                // A queued cover carries its title in the path column too. The flag that links a
                // later download run to the needed list goes up only when something was queued.
                EXPECT_EQ(queue_column(column_title), c.found);
                EXPECT_EQ(queue_column(column_path), c.found);
                EXPECT_EQ(online.downloads().needed_compare_run, matched);
            } else {
                EXPECT_EQ(shown_covers(), c.found);
                EXPECT_FALSE(online.downloads().needed_compare_run);
                EXPECT_TRUE(window->cmb_letter->isHidden());
                EXPECT_FALSE(window->txt_search->isHidden());
            }
            // A comparison without matches writes no line at all, rather than one with a count of
            // zero.
            const QStringList compared = log_lines().filter("Needed list compared");
            EXPECT_EQ(compared, c.log.isEmpty() ? QStringList() : QStringList{c.log});
        }
    }
}

TEST_F(NeededCompare, TheQueueStopsAtItsLastRowWithOneLogLine) {
    QStringList covers;
    // All 2500 titles match "saga" in part, but the queue takes 2000. The surplus is dropped, the
    // call still reports success, and the message about the full queue appears once rather than
    // for each of the 500 dropped titles.
    for (int i = 0; i < 2500; ++i) covers << QStringLiteral("Saga %1").arg(i);
    use_covers(covers);
    use_needed({{"1", "saga", ""}});
    EXPECT_TRUE(compare_into_queue(false, *service));
    EXPECT_EQ(cover_queue_state().count, cover_queue_rows);
    EXPECT_EQ(window->lst_multi->topLevelItemCount(), cover_queue_rows);
    EXPECT_EQ(log_lines().filter("download queue holds").size(), 1);
    EXPECT_TRUE(log_lines().contains("Needed list compared: \"2000\" covers found (partial match)"));
}

TEST_F(NeededCompare, AnEmptyListIsNeitherSavedNorComparedAndLeavesTheFlag) {
    // The list has a file name but no rows, so the absence of the file shows that saving stops
    // before anything is written.
    use_needed({}, places.root() + "/empty.qcn");
    save_needed_list(false, *service);
    compare_needed_list(*service);
    EXPECT_EQ(message_boxes(), (QStringList{"No Data to Save", "No Data to Save"}));
    EXPECT_FALSE(QFile::exists(places.root() + "/empty.qcn"));
    EXPECT_FALSE(online.downloads().needed_compare_run);
}

TEST_F(NeededCompare, WithoutAFileTheWindowAsksForOneOrTheUserIsTold) {
    service->show_needed_window(*window);
    use_needed({{"1", "Alien", ""}});
    save_needed_list(false, *service);
    EXPECT_EQ(message_boxes(), QStringList{get_text(1022)});

    // The modified mark turns the same save from a plain message into a question for a file name,
    // which the scripted answer supplies.
    needed_list_state().modified = true;
    dialogs.script.answer_save(places.root() + "/asked.qcn");
    save_needed_list(false, *service);
    ASSERT_EQ(dialogs.script.questions().back().kind, platform::DialogKind::save_file);
    EXPECT_EQ(testing_support::read_all(places.root() + "/asked.qcn"), "1,Alien,\r\n");
    EXPECT_EQ(window->lst_multi->topLevelItemCount(), 0) << "asking for a file does not compare";
}

TEST_F(NeededCompare, AnOrdinarySaveWritesEveryFieldThenCompares) {
    const QString file = places.root() + "/wanted.qcn";
    use_covers({"Alien", "Lock, Stock"});
    use_needed({{"1", "Alien", "False"}, {"2", "Lock, Stock", ""}}, file);
    choose(true, true);
    save_needed_list(false, *service);
    // Fields are joined by commas without quotes, and an empty found field still leaves its comma,
    // so the second line ends in one.
    EXPECT_EQ(testing_support::read_all(file), "1,Alien,False\r\n2,Lock, Stock,\r\n");
    EXPECT_TRUE(log_lines().contains(get_text(1023) + " \"" + file + "\""));
    EXPECT_EQ(multi_titles(), (QStringList{"Alien", "Lock, Stock"}));
    EXPECT_TRUE(online.downloads().needed_compare_run);
}

TEST_F(NeededCompare, AFailedWriteIsToldAndNeitherLoggedAsSavedNorCompared) {
    // The parent folder does not exist, which makes the write fail. The modified mark has to
    // survive that, so that the rows still count as unsaved.
    const QString file = places.root() + "/missing folder/wanted.qcn";
    use_covers({"Alien"});
    use_needed({{"1", "Alien", ""}}, file);
    needed_list_state().modified = true;
    save_needed_list(false, *service);
    EXPECT_EQ(message_boxes(), QStringList{"Failed to Save to Destination Path"});
    EXPECT_TRUE(log_lines().filter(get_text(1023)).isEmpty());
    EXPECT_TRUE(needed_list_state().modified);
    EXPECT_EQ(window->lst_multi->topLevelItemCount(), 0);
}

TEST_F(NeededCompare, AfterADownloadRunTheArrivedTitlesAreMarkedInGermanToo) {
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        use_language(language);
        const QString file = places.root() + "/" + language + ".qcn";
        use_needed({{"1", "Alien", ""}, {"2", "alien", ""}, {"3", "Heat", "False"}, {"4", "Lock, Stock", ""}}, file);
        choose(false, true);
        clear_current_cover();
        // The queue and the visible list are filled side by side, so that a row number means the
        // same title in both.
        for (const QString title : {"ALIEN", "Heat", "Lock, Stock"}) {
            cover_queue_append(title, title);
            add_multi_row(*window, title);
        }
        // Row numbers count from 1, so ALIEN and "Lock, Stock" are printed and Heat is not. Letter
        // case is ignored when marking: ALIEN marks the first Alien row, and the second one stays
        // empty.
        mark_printed({1, 3});
        service->after_download_run(*window);
        const std::vector<NeededRow>& rows = needed_list_state().rows;
        EXPECT_EQ(rows[0].found, "True");
        EXPECT_EQ(rows[1].found, "") << "only the first row of a title is marked";
        EXPECT_EQ(rows[2].found, "False") << "not printed";
        EXPECT_EQ(rows[3].found, "True");
        EXPECT_EQ(testing_support::read_all(file), "1,Alien,True\r\n2,alien,\r\n3,Heat,False\r\n4,Lock, Stock,True\r\n");
        EXPECT_EQ(needed_list_state().button, NeededButton::compare);
        ASSERT_NE(service->window(), nullptr);
        EXPECT_EQ(service->window()->cmd_compare->text(), get_text(1015));
        EXPECT_TRUE(service->window()->isVisible());
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(log_lines().contains(get_text(1032) + " \"Alien\" " + get_text(1033)));
        // The next language appends its titles to this list, and those of the first pass must not
        // stay ahead of them.
        window->lst_multi->clear();
    }
}
