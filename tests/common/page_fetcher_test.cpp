/*
 * Runs PageFetcher against a local stub server and checks the document text it offers for
 * different ends of a transfer: an answer, an HTTP error, a broken or endless body, a timeout or
 * no server at all. Where the stub has to misbehave, a test sets its scenario first; load() then
 * navigates and waits until busy() turns false, and after that ok() and document_text() describe
 * the outcome.
 */
#include "common/page_fetcher.h"
#include "common/event_wait.h"
#include "support/stub_fixture.h"
#include "support/test_env.h"
#include "support/vendor_stub.h"

#include <gtest/gtest.h>

using common::PageFetcher;
using testing_support::run_until;

namespace {

const QString stats_path = "/modules.php?name=Print_Stats&op=update&db_user=anonymous&d_s=1&d_f=0&cl_s=0&cl_f=0"
                           "&u_s=0&u_f=0&pntd=9";
const QString update_list_path = "/content/novarel/UpdateList/nv41engine.txt";

class PageFetcherTest : public testing_support::StubTest {
protected:
    // True means only that loading ended, so a failed page gives true as well and ok() has to be
    // asked separately.
    bool load(const QString& address) {
        page.navigate(QUrl(address));
        return run_until([this] { return !page.busy(); });
    }

    PageFetcher page;
};

struct PageCase {
    const char* name;
    const char* scenario;
    QString path;
    bool ok;
    QString document;  // exact, or empty to check `starts` only
    QString starts;
};

TEST_F(PageFetcherTest, DocumentTextInTheFormsABrowserGives) {
    const QString update_list = QString::fromUtf8(
        testing_support::read_all(stub.data_dir() + "/content/novarel/UpdateList/nv41engine.txt"));
    const PageCase cases[] = {
        {"empty answer", "", stats_path, true, "<HEAD></HEAD>\r\n<BODY></BODY>", ""},
        {"text answer", "stats = text Thank you\n", stats_path, true, "Thank you", ""},
        {"plain text page", "", update_list_path, true, update_list, ""},
        {"server error", "stats = 500\n", stats_path, false, "", "<HEAD><TITLE>Cannot display the page</TITLE>"},
        {"not found", "update_list = 404\n", update_list_path, false, "",
         "<HEAD><TITLE>Cannot display the page</TITLE>"},
        {"cut page", "update_list = cut\n", update_list_path, false, "", "<HEAD><TITLE>"},
        {"endless page", "stats = endless\n", stats_path, false, "", "<HEAD><TITLE>Cannot display the page</TITLE>"},
        {"redirect to a file", "stats = redirect\n", stats_path, false, "",
         "<HEAD><TITLE>Cannot display the page</TITLE>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(stub.set_scenario(c.scenario));
        ASSERT_TRUE(load(stub.base_url() + c.path));
        EXPECT_EQ(page.ok(), c.ok) << page.error_text().toStdString();
        if (!c.document.isEmpty()) {
            EXPECT_EQ(page.document_text(), c.document);
        }
        // An empty starts matches any text, so rows with an exact document pass this check
        // unaided.
        EXPECT_TRUE(page.document_text().startsWith(c.starts)) << page.document_text().left(200).toStdString();
        // A failure must not look like an empty but successful answer to code that sees only the
        // text.
        if (!c.ok) {
            EXPECT_NE(page.document_text(), QString::fromLatin1(common::empty_page_document));
        }
    }
}

TEST_F(PageFetcherTest, AnUnreachableServerGivesTheCannotFindServerPage) {
    ASSERT_TRUE(load(QStringLiteral("http://127.0.0.1:%1/modules.php").arg(testing_support::closed_port())));
    EXPECT_FALSE(page.ok());
    // Only the opening is compared, which leaves the rest of the error page free to change.
    EXPECT_EQ(page.document_text().left(39), QLatin1String(common::cannot_find_server_start));
}

TEST_F(PageFetcherTest, NoAnswerInTimeCountsAsAnUnreachableServer) {
    ASSERT_TRUE(stub.set_scenario("stats = stall 30\n"));
    common::TransferLimits limits;
    // Short enough to run out while the stub is still stalling. set_limits takes the whole struct,
    // so the body limit is filled in too.
    limits.request_timeout_ms = 300;
    limits.max_body_bytes = common::page_limit_bytes;
    page.set_limits(limits);
    ASSERT_TRUE(load(stub.base_url() + stats_path));
    EXPECT_EQ(page.document_text().left(39), QLatin1String(common::cannot_find_server_start));
}

// Each purpose has its own fetcher; a new page of the same fetcher replaces
// the one still loading, whose answer never shows.
TEST_F(PageFetcherTest, ANewPageReplacesTheOneStillLoading) {
    ASSERT_TRUE(stub.set_scenario("update_list = stall 2\n"));
    page.navigate(QUrl(stub.base_url() + update_list_path));
    EXPECT_TRUE(page.busy());
    EXPECT_TRUE(page.document_text().isEmpty());
    // Waits until the stub has logged the first request, so the second page replaces one that is
    // truly under way and not merely queued.
    ASSERT_TRUE(run_until([this] { return stub.request_log().size() == 1; }));
    ASSERT_TRUE(load(stub.base_url() + stats_path));
    EXPECT_EQ(page.document_text(), QLatin1String(common::empty_page_document));
    PageFetcher other;
    other.navigate(QUrl(stub.base_url() + stats_path));
    // The second fetcher loads by itself and must leave the text held by page alone.
    EXPECT_TRUE(run_until([&] { return !other.busy(); }));
    EXPECT_EQ(page.document_text(), QLatin1String(common::empty_page_document));
}

}  // namespace
