#include "foundation/frm_logs.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "support/test_env.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {
QStringList row_texts(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1);
    return out;
}
}  // namespace

TEST(FrmLogs, ShowsEarlierAndLaterRowsInTwoColumnsUnderTheLanguagesCaption) {
    testing_support::TestPlaces places;
    places.write("program/language.dat", "[Deutsch]\n2501=Protokoll\n");
    language_state().current_language = "Deutsch";
    log_state().logging_level = [] { return 2; };
    add_log("before the window", 0);

    frm_logs& window = frm_logs_window();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(&window, &frm_logs_window()) << "one window";
    add_log("after, a, b", 2);
    add_log("not recorded", 3);

    EXPECT_EQ(window.windowTitle(), "Protokoll");
    ASSERT_EQ(window.lst_error->columnCount(), 2);
    EXPECT_EQ(window.lst_error->headerItem()->text(0), "count");
    EXPECT_EQ(window.lst_error->headerItem()->text(1), "Description");
    EXPECT_EQ(row_texts(window.lst_error), QStringList({"1|before the window", "2|after, a, b"}));

    close_frm_logs_window();
    add_log("window gone", 0);  // the model goes on without it
    EXPECT_EQ(log_state().rows.size(), 3u);
}

TEST(FrmLogs, KeepsTheDesignCaptionWhileNoLanguageIsKnown) {
    testing_support::TestPlaces places;
    EXPECT_EQ(frm_logs_window().windowTitle(), "Logs");
    close_frm_logs_window();
}
