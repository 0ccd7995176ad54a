/*
 * Feeds list texts to parse_update_list and compares the page kind, the records and the flags it
 * gives back. Many inputs are put together by record(), with the same values ready as UpdateRecord
 * rows to compare against. The two rule sets, novarel and tarvex, can read one text differently
 * and have different caps. One test fetches its list from the stub server first, so that fetcher
 * and parser are checked together. The last tests cover blank pages, version faults and shortened
 * values.
 */
#include "common/update_list.h"
#include "common/update_list_names.h"
#include "common/event_wait.h"
#include "common/page_fetcher.h"
#include "common/shown_value.h"
#include "support/stub_fixture.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using common::parse_update_list;
using common::UpdateList;
using common::UpdateListPage;
using common::UpdateListRules;
using common::UpdateRecord;

namespace {

// Adds no line break after the closing KB tag. Callers append CR LF themselves, because the cases
// below depend on whether a separator is there.
QString record(const QString& app, const QString& title, const QString& object, const QString& ver,
               const QString& pkg, const QString& kb) {
    return "[APP]" + app + "[/APP][TITLE]" + title + "[/TITLE][OBJECT]" + object + "[/OBJECT][VER]" + ver +
           "[/VER][PKG]" + pkg + "[/PKG][KB]" + kb + "[/KB]";
}

// The two texts and the two rows below must hold the same values; change one and its partner has
// to follow.
const QString templates = record("SHARED", "Templates", "SHARED", "1.1.0", "Templates.dat", "40");
const QString language = record("Tarvex", "Language", "Child", "1.2.0", "language.dat", "120");
const UpdateRecord templates_row{"SHARED", "Templates", "SHARED", "1.1.0", "Templates.dat", "40"};
const UpdateRecord language_row{"Tarvex", "Language", "Child", "1.2.0", "language.dat", "120"};

// The second value is the most records kept. The first changes how fields are read: with false,
// PKG and KB come back empty and two records without a separator both keep their APP; with true,
// all six fields are read, but the second record loses its APP.
const UpdateListRules novarel{true, 100};
const UpdateListRules tarvex{false, 101};

// The titles count up from C0, so the title of the last record kept tells where reading stopped.
// The CR LF matters: under the novarel rules a record that directly follows a closing KB tag loses
// its APP.
QString many_records(int n) {
    QString text;
    for (int i = 0; i < n; ++i) text += record("SHARED", QString("C%1").arg(i), "SHARED", "1.0.0", "p", "1") + "\r\n";
    return text;
}

struct ListCase {
    const char* name;
    QString text;
    UpdateListRules rules;
    UpdateListPage page;
    std::vector<UpdateRecord> records;
};

TEST(UpdateList, ReadsRecordsAsBothProgramsDo) {
    const UpdateRecord no_app{"", "Language", "Child", "1.2.0", "language.dat", "120"};
    const UpdateRecord four_of_language{"Tarvex", "Language", "Child", "1.2.0", "", ""};
    const UpdateRecord four_of_templates{"SHARED", "Templates", "SHARED", "1.1.0", "", ""};
    const QString wrapped = "<HEAD></HEAD>\r\n<BODY><PRE>" + templates + "\r\n" + language + "\r\n</PRE></BODY>";
    // Under the novarel rules a record is stored only when its KB is reached. That is why the next
    // record overwrites one without KB, and why a missing closing TITLE tag, which swallows the
    // rest, leaves no record at all. A closing tag right behind its opening tag does not end the
    // value, so the empty APP reads as "[/APP]x". The two error pages carry a good record on
    // purpose: once the start of the text marks an error page, nothing after it may be read as a
    // record.
    const ListCase cases[] = {
        {"two records, CR LF between", templates + "\r\n" + language + "\r\n", novarel, UpdateListPage::records,
         {templates_row, language_row}},
        {"browser wrapping", wrapped, novarel, UpdateListPage::records, {templates_row, language_row}},
        {"no separator: the second record loses its APP", templates + language, novarel, UpdateListPage::records,
         {templates_row, no_app}},
        {"no separator: Tarvex reads both", templates + language, tarvex, UpdateListPage::records,
         {four_of_templates, four_of_language}},
        {"a record without KB is overwritten by the next",
         templates.left(templates.indexOf("[KB]")) + "\r\n" + language, novarel, UpdateListPage::records,
         {language_row}},
        {"empty APP runs on to the next closing tag", "[APP][/APP]x[/APP][TITLE]T[/TITLE][KB]1[/KB]", novarel,
         UpdateListPage::records, {{"[/APP]x", "T", "", "", "", "1"}}},
        {"missing closing tag takes the rest", "[APP]A[/APP][TITLE]rest of it", novarel, UpdateListPage::records, {}},
        {"tags are exact", "[app]A[/app][TITLE]T[/TITLE][KB]1[/KB]", novarel, UpdateListPage::records,
         {{"", "T", "", "", "", "1"}}},
        {"values untrimmed", "[APP] A [/APP][TITLE]T [/TITLE][KB]1[/KB]", novarel, UpdateListPage::records,
         {{" A ", "T ", "", "", "", "1"}}},
        {"server down", QString(common::cannot_find_server_start) + "</HEAD>\r\n" + templates, novarel,
         UpdateListPage::server_down, {}},
        {"not found", QString(common::not_found_page_start) + "</HEAD>\r\n" + templates, novarel,
         UpdateListPage::not_found, {}},
        {"error start is case-sensitive", "<head><title>Cannot find server</title>\r\n" + templates, novarel,
         UpdateListPage::records, {templates_row}},
        {"no records", "<html>nothing here</html>", novarel, UpdateListPage::records, {}},
        {"empty text", "", novarel, UpdateListPage::records, {}},
        {"opening tag at the very end", "[APP]", novarel, UpdateListPage::records, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateList list = parse_update_list(c.text, c.rules);
        EXPECT_EQ(list.page, c.page);
        EXPECT_EQ(list.records, c.records);
        // The flag stands for the cap alone; records lost to malformed text must not set it.
        EXPECT_FALSE(list.records_dropped);
    }
}

// A list that just fills the cap is not reported as cut. With the novarel rules 100 records give
// 100 and no flag, while 101 give 100 and the flag; with the tarvex rules 101 still fit.
TEST(UpdateList, KeepsAtMostTheCapAndSaysSo) {
    struct Case {
        int listed;
        UpdateListRules rules;
        std::size_t kept;
        bool dropped;
    } cases[] = {{100, novarel, 100, false}, {101, novarel, 100, true}, {102, novarel, 100, true},
                 {101, tarvex, 101, false},  {102, tarvex, 101, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed);
        const UpdateList list = parse_update_list(many_records(c.listed), c.rules);
        // Has to stop the test on a mismatch, since back() on an empty vector is undefined.
        ASSERT_EQ(list.records.size(), c.kept);
        // Titles start at 0, so 100 kept records end with C99. This shows that the first records
        // are kept and the later ones dropped.
        EXPECT_EQ(list.records.back().TITLE, QString("C%1").arg(c.kept - 1));
        EXPECT_EQ(list.records_dropped, c.dropped);
    }
}

TEST(UpdateList, LongListsAreReadWholeUpToTheCapAndRefusedBeyond) {
    // 40 KB: past the 16-bit positions of old readers.
    QString forty_kb = templates + "\r\n" + QString(40 * 1024, QChar('x')) + "\r\n" + language;
    // The second record starts beyond position 40960, which is more than 32767, the largest signed
    // 16-bit number.
    const UpdateList list = parse_update_list(forty_kb, novarel);
    EXPECT_EQ(list.records, (std::vector<UpdateRecord>{templates_row, language_row}));

    // Exceeds the limit by the length of the one record, which stands at the very start. The text
    // is still refused as too long instead of being cut and read in part.
    const QString huge = templates + QString(common::update_list_max_chars, QChar(' '));
    EXPECT_EQ(parse_update_list(huge, novarel).page, UpdateListPage::too_long);
}

TEST(UpdateList, NamesThatCannotReachAFileKeyOrAddress) {
    const struct {
        QString value;
        bool safe;
    } cases[] = {
        {"Templates.dat", true}, {"Novarel 4", true},   {QString(255, 'a'), true}, {"", false},
        {"..", false},           {".", false},          {"../x", false},           {"A\\B", false},
        {"a/b", false},          {"x*", false},         {"x?", false},             {"[KB]", false},
        {"a\tb", false},         {"a\nb", false},       {QString(256, 'a'), false},
        {QString(128, QChar(0x00e9)), false},  // 256 bytes of UTF-8
    };
    // Only whether a name is refused matters here, not the wording of the reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.left(40).toStdString());
        EXPECT_EQ(common::name_refusal(c.value, common::NameUse::here).isEmpty(), c.safe);
    }
}

// The list as the stand-in serves it reads as the records it lists.
class UpdateListFromStub : public testing_support::StubTest {};

TEST_F(UpdateListFromStub, TheServedListReadsWhole) {
    common::PageFetcher page;
    page.navigate(QUrl(stub.base_url() + common::update_list_path));
    // The page loads while events run, so its text may be read only once the fetcher is no longer
    // busy. Both assertions end the test early rather than parse an unfinished or failed page.
    ASSERT_TRUE(testing_support::run_until([&] { return !page.busy(); }));
    ASSERT_TRUE(page.ok());
    const UpdateList list = parse_update_list(page.document_text(), novarel);
    EXPECT_EQ(list.page, UpdateListPage::records);
    // Without a minimum, an empty list would skip the loop below and pass unnoticed.
    ASSERT_GE(list.records.size(), 3u);
    for (const auto& r : list.records) {
        // The vendor's own names are taken, as the vendor's server reads them too.
        EXPECT_EQ(common::name_refusal(r.APP, common::NameUse::vendor_server), "");
        EXPECT_EQ(common::name_refusal(r.TITLE, common::NameUse::here), "");
        EXPECT_EQ(common::name_refusal(r.PKG, common::NameUse::vendor_server), "");
        // APP is the folder and PKG the file within it, so both end up in a path; the stub's data
        // must hold a package for each record it lists.
        EXPECT_TRUE(QFile::exists(stub.data_dir() + common::update_packages_path + r.APP + "/" + r.PKG));
    }
}

}  // namespace

// An empty list says the system is up to date; any other page without records is no list.
TEST(UpdateList, TellsAnEmptyListFromAnotherPage) {
    // The maintenance page yields no records either, so an empty record list alone cannot tell it
    // from a blank one. Markup without any text in it still counts as blank, while a page with
    // records does not.
    const struct {
        const char* name;
        QString text;
        bool blank;
    } cases[] = {
        {"nothing", "", true},
        {"blank lines", " \r\n\t\r\n", true},
        {"the browser's empty page", common::empty_page_document, true},
        {"wrapped empty text", "<HEAD></HEAD>\r\n<BODY><PRE>\r\n</PRE></BODY>", true},
        {"a maintenance page", "<html><body>Down for maintenance</body></html>", false},
        {"records", templates + "\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_update_list(c.text, novarel).blank, c.blank) << c.name;
}

// An empty fault means the version is good. A group with too many digits is refused in the same
// words as a group with a letter.
TEST(UpdateList, VersionFaultsAndShownValues) {
    EXPECT_EQ(common::version_fault("2.5.0"), "");
    EXPECT_EQ(common::version_fault("1.2.x"), "the version \"1.2.x\" is not a version number");
    EXPECT_EQ(common::version_fault("9999999999999999999.1"),
              "the version \"9999999999999999999.1\" is not a version number");
    // The literal is split because "\x01c" would be read as the single escape 0x1c. The tab and
    // the 0x01 each turn into one question mark.
    EXPECT_EQ(common::shown_value("a\tb\x01" "c"), "a?b?c");
    // The limit of 40 applies to the value itself: 50 characters become the first 40 plus three
    // dots, while exactly 40 stay as they are.
    EXPECT_EQ(common::shown_value(QString(50, 'x')), QString(40, 'x') + "...");
    EXPECT_EQ(common::shown_value(QString(40, 'x')), QString(40, 'x'));
}
