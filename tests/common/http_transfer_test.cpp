/*
 * Drives HttpTransfer against a stub server and checks what a caller sees: the order of states,
 * the error text and the files on disk. A test usually sets a scenario on the stub, starts a
 * transfer, runs the event loop until a reply or an error is recorded, and then commits or
 * discards. The reply reaches the target's name only with the commit, so the tests look at the
 * folder as well as at the transfer. The fixture keeps one transfer and one list of states per
 * test, which matters where a test starts several transfers in a row.
 */
#include "common/http_transfer.h"
#include "common/event_wait.h"
#include "common/request_url.h"
#include "support/stub_fixture.h"
#include "support/test_env.h"
#include "support/vendor_stub.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using common::HttpTransfer;
using common::TransferLimits;
using testing_support::read_all;
using testing_support::run_until;
using testing_support::VendorStub;
namespace state = common::transfer_state;

namespace {

// The title does more than name the picture: the failure cases use titles such as "cut_x.jpg" and
// "endless_x.jpg" to get a particular fault from the stub. The type is the folder below the stub's
// covers where the tests look up the served file.
QString cover_url(const VendorStub& stub, const QString& title, const QString& type = "dvd-movie") {
    return common::build_request_url(stub.retrieve_url(), {{"&Name=", "Demo"},
                                                           {"&PW=", ""},
                                                           {"&Product=", "Tarvex"},
                                                           {"&Type=", type},
                                                           {"&Title=", title}});
}

class HttpTransferTest : public testing_support::StubTest {
protected:
    void SetUp() override {
        StubTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // setup would go on after the failure.
        if (HasFatalFailure()) return;
        folder = places.root() + "/covers";
        QDir().mkpath(folder);
        QObject::connect(&transfer, &HttpTransfer::state_changed, [this](int s) { states.push_back(s); });
    }
    // Runs the transfer to its reply (state 8) or its failure (state 11).
    bool run() {
        // Looks at the last recorded state alone. A reply or error left from an earlier transfer
        // would end the wait at once, so clear the states before the transfer is used again; the
        // completed state after a commit does not end it. The result is true for a failure too and
        // false only when the time limit passes, so callers still have to check which state came
        // last.
        return run_until([this] {
            return !states.empty() && (states.back() == state::response_received || states.back() == state::error);
        });
    }
    // Hidden and system files are listed as well, so that a temporary file with a dotted name
    // would show up.
    QStringList folder_entries() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    testing_support::TestPlaces places;
    QString folder;
    HttpTransfer transfer;
    std::vector<int> states;
};

TEST_F(HttpTransferTest, WritesTheReplyAtTheTargetOnlyWhenCommitted) {
    const QString target = folder + "/Romeo_+_Juliet_full.jpg";
    ASSERT_TRUE(transfer.start_to_file(common::request_url(cover_url(stub, "Romeo_+_Juliet_full.jpg")), target));
    ASSERT_TRUE(run());
    ASSERT_EQ(states.back(), state::response_received) << transfer.error_text().toStdString();
    // A fresh connection goes through every state the status line knows.
    EXPECT_EQ(states, (std::vector<int>{state::resolving, state::connecting, state::requesting, state::request_sent,
                                        state::receiving, state::response_received}));
    EXPECT_FALSE(QFile::exists(target)) << "nothing at the target's name before the commit";
    // The reply is complete, yet the transfer stays busy until commit or discard settles what
    // becomes of it.
    EXPECT_TRUE(transfer.busy());

    ASSERT_TRUE(transfer.commit());
    EXPECT_EQ(states.back(), state::completed);
    EXPECT_FALSE(transfer.busy());
    const QByteArray served = read_all(stub.data_dir() + "/covers/dvd-movie/Romeo_+_Juliet_full.jpg");
    ASSERT_FALSE(served.isEmpty());
    EXPECT_EQ(read_all(target), served);
    EXPECT_EQ(transfer.bytes_received(), served.size());
    EXPECT_EQ(transfer.http_status(), 200);
    EXPECT_EQ(folder_entries(), QStringList{"Romeo_+_Juliet_full.jpg"}) << "no temporary file left behind";
}

TEST_F(HttpTransferTest, CommitReplacesAnOlderLongerFileWhole) {
    const QString target = folder + "/short.jpg";
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Ten bytes here against four in the reply: writing over the old file without shortening it
    // would leave "abcd456789".
    old.write("0123456789");
    old.close();
    ASSERT_TRUE(stub.set_scenario("cover = text abcd\n"));
    transfer.start_to_file(common::request_url(cover_url(stub, "short.jpg")), target);
    ASSERT_TRUE(run());
    ASSERT_TRUE(transfer.commit());
    EXPECT_EQ(read_all(target), "abcd");
}

TEST_F(HttpTransferTest, DiscardLeavesTheTargetAsItWas) {
    const QString target = folder + "/kept.jpg";
    ASSERT_TRUE(stub.set_scenario("cover = text new\n"));
    transfer.start_to_file(common::request_url(cover_url(stub, "kept.jpg")), target);
    ASSERT_TRUE(run());
    transfer.discard();
    EXPECT_FALSE(transfer.busy());
    // No file was at the target before, so leaving it as it was means an empty folder, without a
    // temporary file either.
    EXPECT_TRUE(folder_entries().isEmpty());
}

struct FailureCase {
    const char* name;
    const char* scenario;
    const char* title;
    TransferLimits limits;
    const char* reason;  // part of the error text
};

// Leaves the pace limits at their defaults. The default cap is 64 MiB, so size plays a part only
// in the cases that pass a smaller one.
TransferLimits short_limits(int request_ms, int stall_ms, qint64 cap = 64 * common::mebibyte) {
    TransferLimits limits;
    limits.request_timeout_ms = request_ms;
    limits.stall_timeout_ms = stall_ms;
    limits.max_body_bytes = cap;
    return limits;
}

// Limits that want `least` bytes in each span of `span_ms`.
TransferLimits pace_limits(int span_ms, qint64 least) {
    // Twenty seconds for the answer and for silence keep these two limits far away, so that the
    // pace rule is the one to act.
    TransferLimits limits = short_limits(20000, 20000);
    limits.slow_window_ms = span_ms;
    limits.slow_min_bytes = least;
    return limits;
}

// Every failure is state 11 with a reason, and the file that was at the
// target's name before is there unchanged, with nothing beside it.
TEST_F(HttpTransferTest, FailuresWriteNothing) {
    // Each case makes one limit tight and leaves the others wide, so the reason in the error text
    // shows which rule ended the transfer. In the dripped body one byte every 0.05 seconds makes
    // about 10 bytes in a span of 0.5 seconds, far below 1024, while the silence stays far below
    // the 20 seconds of the stall limit. The cap of 2 MiB appears in its reason as 2 * 1048576 =
    // 2097152 bytes.
    const FailureCase cases[] = {
        {"404", "cover = 404\n", "a.jpg", short_limits(20000, 20000), "404"},
        {"500 with a large page", "", "err500_x.jpg", short_limits(20000, 20000), "500"},
        {"cut body", "", "cut_x.jpg", short_limits(20000, 20000), ""},
        {"no answer", "cover = stall 30\n", "a.jpg", short_limits(300, 20000), "no answer within 0.3 seconds"},
        {"stalled body", "drip_interval = 5\ndrip_bytes = 100\n", "drip_x.jpg", short_limits(20000, 300),
         "no data for 0.3 seconds"},
        // Never silent long enough to stall, yet far too slow to end.
        {"dripped body", "drip_interval = 0.05\ndrip_bytes = 1\n", "drip_x.jpg", pace_limits(500, 1024),
         "bytes in 0.5 seconds, fewer than the 1024 needed"},
        {"endless body", "", "endless_x.jpg", short_limits(20000, 20000, 2 * common::mebibyte),
         "larger than the 2097152 bytes allowed"},
        {"announced too long", "", "Romeo_+_Juliet_full.jpg", short_limits(20000, 20000, 1000),
         "more than the 1000 allowed"},
        {"redirect to file:", "", "redirect_x.jpg", short_limits(20000, 20000), "not http or https"},
        // Compressed though the request asked for the file as it is: its bytes are not the file.
        {"gzip-encoded body", "cover = encoded gzip\n", "a.jpg", short_limits(20000, 20000), "encoded as \"gzip\""},
        {"deflate-encoded body", "cover = encoded deflate\n", "a.jpg", short_limits(20000, 20000),
         "encoded as \"deflate\""},
        {"body in a coding never heard of", "cover = encoded x-squeeze\n", "a.jpg", short_limits(20000, 20000),
         "encoded as \"x-squeeze\""},
        {"gzip for the transfer only", "cover = transfer_encoded gzip\n", "a.jpg", short_limits(20000, 20000),
         "encoded as \"gzip\""},
    };
    // One transfer object goes through all the cases, which also shows that a failure leaves it
    // ready for the next start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(stub.set_scenario(c.scenario));
        const QString target = folder + "/target.jpg";
        // Written afresh for each case, so that a case which spoiled the file cannot affect the
        // next one.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous picture");
        old.close();
        // Without this, run() would find the error of the previous case and return before the new
        // transfer has done anything.
        states.clear();
        transfer.set_limits(c.limits);
        ASSERT_TRUE(transfer.start_to_file(common::request_url(cover_url(stub, c.title)), target));
        ASSERT_TRUE(run());
        EXPECT_EQ(states.back(), state::error);
        EXPECT_TRUE(transfer.error_text().contains(QLatin1String(c.reason))) << transfer.error_text().toStdString();
        EXPECT_FALSE(transfer.busy());
        // A commit after a failure has nothing to put in place: it returns false, and the old
        // picture must survive it.
        EXPECT_FALSE(transfer.commit());
        EXPECT_EQ(read_all(target), "previous picture");
        EXPECT_EQ(folder_entries(), QStringList{"target.jpg"});
    }
}

// The pace rule ends only what brings too little: a body that keeps coming in
// small pieces, more than the least in every span, arrives whole.
TEST_F(HttpTransferTest, ASlowButSteadyBodyArrives) {
    // 2048 bytes every 0.02 seconds make about 15 pieces, or 30720 bytes, in a full span of 0.3
    // seconds, well above the 1024 needed. The wide margin keeps a slow machine from failing the
    // test.
    ASSERT_TRUE(stub.set_scenario("drip_interval = 0.02\ndrip_bytes = 2048\n"));
    transfer.set_limits(pace_limits(300, 1024));
    ASSERT_TRUE(transfer.start_to_file(common::request_url(cover_url(stub, "drip_x.jpg")), folder + "/x.jpg"));
    ASSERT_TRUE(run());
    ASSERT_EQ(states.back(), state::response_received) << transfer.error_text().toStdString();
    EXPECT_EQ(transfer.bytes_received(), read_all(stub.data_dir() + "/faults/picture.jpg").size());
    EXPECT_GT(transfer.bytes_received(), 2 * 2048);  // it came in more than one piece
}

TEST_F(HttpTransferTest, UnreachableServerFailsBeforeAnyAnswer) {
    const QString target = folder + "/x.jpg";
    transfer.start_to_file(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(testing_support::closed_port())), target);
    ASSERT_TRUE(run());
    EXPECT_EQ(states.back(), state::error);
    // The error state is the same as for a 404 reply; this flag tells the caller that no server
    // answered at all.
    EXPECT_TRUE(transfer.failed_before_answer());
    EXPECT_TRUE(folder_entries().isEmpty());
}

// A start that cannot even be sent still reports from the event loop, so the
// caller always hears of it the same way.
TEST_F(HttpTransferTest, AddressesThatAreNotWebAddressesFailFromTheEventLoop) {
    // A local file, a scheme other than http, a text without a scheme, and http without a host.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not an address", "http://"}) {
        SCOPED_TRACE(address);
        states.clear();
        ASSERT_TRUE(transfer.start_to_file(QUrl(QString::fromLatin1(address)), folder + "/x.jpg"));
        // The start was accepted, but no state may arrive inside the call itself; the transfer
        // counts as busy until the event loop delivers the error.
        EXPECT_TRUE(states.empty());
        EXPECT_TRUE(transfer.busy());
        ASSERT_TRUE(run());
        // The error is the one state reported: no resolving or connecting comes before it.
        EXPECT_EQ(states, std::vector<int>{state::error});
        EXPECT_TRUE(transfer.error_text().contains("not an http or https address"));
    }
    EXPECT_TRUE(folder_entries().isEmpty());
}

TEST_F(HttpTransferTest, ASecondStartWhileBusyIsRefusedAndTheFirstGoesOn) {
    ASSERT_TRUE(stub.set_scenario("cover = stall 1\n"));
    const QString first = folder + "/first.jpg";
    ASSERT_TRUE(transfer.start_to_file(common::request_url(cover_url(stub, "Romeo_+_Juliet_full.jpg")), first));
    // No event loop runs between the three starts, so the first transfer is certainly still busy.
    // Both kinds of start must be refused.
    EXPECT_FALSE(transfer.start_to_file(common::request_url(cover_url(stub, "other.jpg")), folder + "/second.jpg"));
    EXPECT_FALSE(transfer.start_to_memory(common::request_url(cover_url(stub, "other.jpg"))));
    ASSERT_TRUE(run());
    ASSERT_EQ(states.back(), state::response_received) << transfer.error_text().toStdString();
    ASSERT_TRUE(transfer.commit());
    EXPECT_EQ(folder_entries(), QStringList{"first.jpg"});
    // The refused starts must not have replaced the target of the running transfer, and the single
    // logged request shows that they sent nothing.
    EXPECT_EQ(transfer.target_file(), first);
    EXPECT_EQ(stub.request_log().size(), 1);
}

TEST_F(HttpTransferTest, CancelReportsNothingAndWritesNothing) {
    ASSERT_TRUE(stub.set_scenario("cover = stall 30\n"));
    transfer.start_to_file(common::request_url(cover_url(stub, "a.jpg")), folder + "/a.jpg");
    // Waits until the stub has logged the request, so that the cancel meets a transfer under way
    // and not one still to be sent.
    ASSERT_TRUE(run_until([this] { return stub.request_log().size() == 1; }));
    transfer.cancel();
    EXPECT_FALSE(transfer.busy());
    // Starts the list anew, so that run() below can end only on a state recorded from here on.
    states.clear();
    // A second transfer runs normally after it, and nothing of the first shows.
    ASSERT_TRUE(stub.set_scenario("cover = text ok\n"));
    transfer.start_to_file(common::request_url(cover_url(stub, "b.jpg")), folder + "/b.jpg");
    ASSERT_TRUE(run());
    ASSERT_TRUE(transfer.commit());
    EXPECT_EQ(folder_entries(), QStringList{"b.jpg"});
}

TEST_F(HttpTransferTest, AnEmptyReplyMakesAnEmptyFile) {
    ASSERT_TRUE(stub.set_scenario("cover = text\n"));
    const QString target = folder + "/empty.jpg";
    transfer.start_to_file(common::request_url(cover_url(stub, "empty.jpg")), target);
    ASSERT_TRUE(run());
    ASSERT_EQ(states.back(), state::response_received) << transfer.error_text().toStdString();
    // No byte of a body arrives, so the receiving state is left out. Code that follows the states
    // must not wait for it before the reply.
    EXPECT_EQ(std::find(states.begin(), states.end(), state::receiving), states.end());
    ASSERT_TRUE(transfer.commit());
    // Checked apart from the size, because QFileInfo also gives a size of 0 for a file that does
    // not exist.
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(QFileInfo(target).size(), 0);
}

TEST_F(HttpTransferTest, ATargetThatCannotBeWrittenFailsWithoutARequest) {
    // The folder in between is not created, so no file can be opened at this place.
    const QString target = folder + "/missing folder/x.jpg";
    transfer.start_to_file(common::request_url(cover_url(stub, "x.jpg")), target);
    ASSERT_TRUE(run());
    EXPECT_EQ(states.back(), state::error);
    EXPECT_TRUE(transfer.error_text().contains("cannot write")) << transfer.error_text().toStdString();
    // The failure to write is found before anything is sent, so the server sees no request for a
    // reply that could not be kept.
    EXPECT_TRUE(stub.request_log().isEmpty());
}

// "identity" names no coding, and chunks are how a body of unknown length
// travels: either way the body is the file itself and arrives.
TEST_F(HttpTransferTest, ABodySentAsItIsArrives) {
    for (const char* scenario : {"cover = encoded identity\n", "cover = chunked\n"}) {
        SCOPED_TRACE(scenario);
        ASSERT_TRUE(stub.set_scenario(scenario));
        const QString target = folder + "/x.jpg";
        ASSERT_TRUE(transfer.start_to_file(common::request_url(cover_url(stub, "Romeo_+_Juliet_full.jpg")), target));
        // The states need no clearing between the rounds: the commit of the first round leaves
        // completed as the last state, which run() does not take for an end.
        ASSERT_TRUE(run());
        ASSERT_EQ(states.back(), state::response_received) << transfer.error_text().toStdString();
        ASSERT_TRUE(transfer.commit());
        EXPECT_EQ(read_all(target), read_all(stub.data_dir() + "/covers/dvd-movie/Romeo_+_Juliet_full.jpg"));
        // Removes the picture so that the second round cannot pass on the file the first one left.
        QFile::remove(target);
    }
}

// A page wanted in memory (the update list, a cover list) is refused the same way.
TEST_F(HttpTransferTest, AnEncodedPageIsRefusedInMemoryToo) {
    ASSERT_TRUE(stub.set_scenario("update_list = encoded gzip\n"));
    const QString list = stub.base_url() + "/content/novarel/UpdateList/nv41engine.txt";
    ASSERT_TRUE(transfer.start_to_memory(common::request_url(list)));
    ASSERT_TRUE(run());
    EXPECT_EQ(states.back(), state::error);
    EXPECT_TRUE(transfer.error_text().contains("encoded as \"gzip\"")) << transfer.error_text().toStdString();
    // The refused bytes must not be left in the body, where a caller could read them as the page.
    EXPECT_TRUE(transfer.body().isEmpty());
}

TEST_F(HttpTransferTest, MemoryTransfersKeepTheBody) {
    ASSERT_TRUE(transfer.start_to_memory(common::request_url(stub.base_url() + "/content/novarel/UpdateList/nv41engine.txt")));
    ASSERT_TRUE(run());
    // A transfer to memory is closed by a commit as well, and its body can still be read
    // afterwards.
    ASSERT_TRUE(transfer.commit());
    EXPECT_EQ(transfer.body(), read_all(stub.data_dir() + "/content/novarel/UpdateList/nv41engine.txt"));
    EXPECT_TRUE(folder_entries().isEmpty());
}

}  // namespace
