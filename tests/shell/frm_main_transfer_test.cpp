/*
 * Runs the main window's transfer against a local stub service and checks what is asked for, what
 * is written to disk and what is handed on. A test fills the global download_request, calls
 * start_download_request() and lets the event loop run until RecordingHandOn has noted an outcome.
 * The recorder takes the place of the cover list and the download queue, and for a jewel case it
 * starts the follow-up request itself. Request, timeouts and the running flag live in
 * transfer_globals(), which the transfer, the recorder and the tests share. Two groups at the end
 * check text functions that need no service, and the hidden browser's pages.
 */
#include "shell/frm_main_transfer.h"
#include "common/event_wait.h"
#include "support/stub_fixture.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "shell/frm_main.h"
#include "shell/frm_main_web.h"
#include "support/test_env.h"
#include "support/vendor_stub.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

using namespace tarvex;
using testing_support::read_all;
using testing_support::run_until;

namespace {

// The mode in which a back picture is followed by a request for its front. The value holds a
// single backslash.
const char* const jewel_mode_text = "CD\\VCD Jewel Case";

// Stands in for the cover list and the download queue: records what the
// transfer hands on, and starts a request the way the queue does.
class RecordingHandOn final : public TransferHandOn {
public:
    // The first word of an entry names the call and the rest its target. finished_after() and the
    // expected lists depend on these prefixes, so they must change together.
    void finish_cover_list_download() override { calls.push_back("list " + transfer_globals().download_request.target); }
    void download_complete() override {
        calls.push_back("complete " + transfer_globals().download_request.target);
        // A marker: if the transfer wrote a status of its own after handing on, this text would be
        // gone.
        if (status) status->setText("handed on");
        // A state change that comes in while the reply is being handled.
        main_transfer()->Inet1_StateChanged(common::transfer_state::receiving);
    }
    // The transfer has put the front picture's address and target into download_request by now, so
    // the recorded target is the new one. The start happens from inside the handling of the first
    // reply.
    void send_cover_request() override {
        calls.push_back("send " + transfer_globals().download_request.target);
        main_transfer()->start_download_request();
    }
    void download_failed(DownloadKind kind, const QString& reason) override {
        calls.push_back(QString(kind == DownloadKind::list ? "failed list: " : "failed cover: ") + reason);
    }
    std::vector<QString> calls;
    // Set once the form exists; null until then, which download_complete() allows for.
    QLabel* status = nullptr;
};

class MainTransferTest : public testing_support::StubTest {
protected:
    void SetUp() override {
        StubTest::SetUp();
        // A fatal assertion in the base only leaves the base's own SetUp, so without this test the
        // set-up would go on with no stub to talk to.
        if (HasFatalFailure()) return;
        secure_state().retrieve_url = stub.retrieve_url();
        ProgramSettings& s = program_settings();
        s.Covers_Path = places.root() + "/covers/";
        s.download_section = "DVD-MOVIE";
        s.Mode = "DVD Full Cover";
        s.Logging_Level = 3;
        // Long enough that a limit plays no part unless a test shortens it on purpose.
        transfer_globals().request_timeout_ms = 20000;
        transfer_globals().stall_timeout_ms = 20000;
        QDir().mkpath(s.Covers_Path + "DVD-MOVIE");
        form = std::make_unique<frm_main>();
        // Asked for after the form is built, since the transfer is reached through a global
        // accessor and belongs with the main window.
        transfer = main_transfer();
        ASSERT_NE(transfer, nullptr);
        hand_on.status = form->lbl_status;
    }
    // Fills the request the way the download queue does and starts it; runs
    // until the transfer has handed something on.
    bool fetch_cover(const QString& file_title, const QString& suffix, const QString& size = "36") {
        TransferGlobals& g = transfer_globals();
        g.cover_file_title = file_title;
        // The section goes to the service in lower case, "dvd-movie", while the folder on disk
        // keeps the setting's own "DVD-MOVIE".
        g.download_request = {size, retrieve_request(program_settings().download_section.toLower(), file_title + suffix),
                              cover_file_path(file_title, suffix), DownloadKind::cover};
        // Disabled beforehand, so that a test can tell that the transfer itself makes the window
        // usable again.
        form->setEnabled(false);
        // Counted before the start, so that an outcome recorded during the call itself is not
        // missed.
        const std::size_t before = hand_on.calls.size();
        transfer->start_download_request();
        return finished_after(before);
    }
    // Waits for an entry past the given count that is not a "send", since a send only opens
    // another request. For a jewel case that records "send F" and "complete F", it is the second
    // entry that ends the wait.
    bool finished_after(std::size_t before) {
        return run_until([&] {
            for (std::size_t i = before; i < hand_on.calls.size(); ++i)
                if (!hand_on.calls[i].startsWith("send ")) return true;
            return false;
        });
    }
    QString covers(const QString& name) const { return program_settings().Covers_Path + "DVD-MOVIE/" + name; }
    QStringList cover_folder() const {
        // Hidden and system files are listed too, so that a partial or temporary file left in the
        // folder is noticed.
        return QDir(program_settings().Covers_Path + program_settings().download_section)
            .entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QByteArrayList requests() const {
        QByteArrayList targets;
        // Drops the method and the first blank of the log line. A line without a blank is kept
        // whole, because indexOf() then gives -1 and the cut starts at 0.
        for (const QByteArray& line : stub.request_log()) targets.append(line.mid(line.indexOf(' ') + 1));
        return targets;
    }
    QString served(const QString& relative) const {
        return QString::fromUtf8(read_all(stub.data_dir() + "/covers/" + relative));
    }
    bool logged(const QString& part) const {
        for (const LogRow& row : log_state().rows)
            if (row.message.contains(part)) return true;
        return false;
    }
    // Makes the stand-in answer every cover request with `bytes`.
    void serve(const QByteArray& bytes) {
        const QString body = places.write("body.bin", bytes);
        // An assertion here only leaves serve(), not the test that called it. The scenario stays
        // in force for later requests until another one is set.
        ASSERT_TRUE(stub.set_scenario("cover = file " + body.toUtf8() + "\n"));
    }

    // Members are destroyed from the last to the first: the form goes before the scope, and the
    // scope before the recorder it points to, so the form never outlives what it hands on to. The
    // transfer pointer does not own anything.
    testing_support::TestPlaces places;
    RecordingHandOn hand_on;
    TransferHandOnScope hand_on_scope{hand_on};
    std::unique_ptr<frm_main> form;
    frm_main_transfer* transfer = nullptr;
};

TEST_F(MainTransferTest, FetchesACoverIntoTheCoversFolderAndHandsItOn) {
    ASSERT_TRUE(fetch_cover("Romeo_+_Juliet", "_full.jpg"));
    const QString target = covers("Romeo_+_Juliet_full.jpg");
    ASSERT_EQ(hand_on.calls, std::vector<QString>{"complete " + target});
    EXPECT_EQ(read_all(target), read_all(stub.data_dir() + "/covers/dvd-movie/Romeo_+_Juliet_full.jpg"));
    EXPECT_EQ(cover_folder(), QStringList{"Romeo_+_Juliet_full.jpg"});
    // The plus sign goes out as %2B, since a bare plus in a query can be read as a blank.
    EXPECT_EQ(requests(), QByteArrayList{"/modules.php?name=Retrieve&Name=Demo&PW=&Product=Tarvex&Type=dvd-movie"
                                         "&Title=Romeo_%2B_Juliet_full.jpg"});
    EXPECT_TRUE(transfer_globals().target_ready);
    // Still true after a finished transfer, so this flag does not tell whether one is under way;
    // Inet1().busy() does.
    EXPECT_TRUE(transfer_globals().transfer_running);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(form->tmr_retrieve->isActive());
    EXPECT_TRUE(form->probbar_single->isHidden());
    // The completion's status stays: state changes that arrive while the
    // reply is being handled change nothing.
    EXPECT_EQ(form->lbl_status->text(), "handed on");
}

struct UrlCase {
    QString user;
    QString password;
    QString file_title;
    QByteArray query;  // after "/modules.php?name=Retrieve"
};

// Values reach the service whole, whatever they hold; ordinary values go out
// exactly as they always did.
TEST_F(MainTransferTest, EveryValueOfTheRequestArrivesWhole) {
    // Without a user name the request goes out as Demo with an empty PW, even if a password is
    // set, as in the first row. The others hold characters that would end a value or the whole
    // query: & becomes %26 and # becomes %23. Other letters are sent as UTF-8 bytes, so that ö
    // becomes %C3%B6.
    const UrlCase cases[] = {
        {"", "ignored", "Night_Train", "&Name=Demo&PW=&Product=Tarvex&Type=dvd-movie&Title=Night_Train_full.jpg"},
        {"alice", "wonderland", "Tom_&_Jerry's_Great_Chase",
         "&Name=alice&PW=wonderland&Product=Tarvex&Type=dvd-movie&Title=Tom_%26_Jerry%27s_Great_Chase_full.jpg"},
        {"", "", "Apartment_#9", "&Name=Demo&PW=&Product=Tarvex&Type=dvd-movie&Title=Apartment_%239_full.jpg"},
        {QString::fromUtf8("Jörg"), QString::fromUtf8("straße 7"), QString::fromUtf8("Smörgåsbord_Nights"),
         "&Name=J%C3%B6rg&PW=stra%C3%9Fe%207&Product=Tarvex&Type=dvd-movie"
         "&Title=Sm%C3%B6rg%C3%A5sbord_Nights_full.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        // Log and calls are emptied in each round, as the checks below expect exactly one entry in
        // each.
        stub.clear_request_log();
        hand_on.calls.clear();
        program_settings().UserName = c.user;
        program_settings().Password = c.password;
        ASSERT_TRUE(fetch_cover(c.file_title, "_full.jpg"));
        EXPECT_EQ(requests(), QByteArrayList{"/modules.php?name=Retrieve" + c.query});
        ASSERT_EQ(hand_on.calls.size(), 1u);
        const QString target = cover_file_path(c.file_title, "_full.jpg");
        EXPECT_EQ(hand_on.calls[0], "complete " + target);
        if (c.file_title != "Night_Train") {
            // The stand-in found the title and sent its picture, not a text answer.
            EXPECT_EQ(read_all(target), read_all(stub.data_dir() + "/covers/dvd-movie/" + c.file_title + "_full.jpg"));
        }
    }
}

TEST_F(MainTransferTest, TheCoverListRequestAndItsHandOn) {
    TransferGlobals& g = transfer_globals();
    program_settings().Mode = jewel_mode_text;  // a list never asks for a front picture
    g.download_request = {"36", cover_list_request(), places.program_dir() + "/cover_list.dat", DownloadKind::list};
    // The program folder must exist before the reply can be written into it.
    QDir().mkpath(places.program_dir());
    transfer->start_download_request();
    ASSERT_TRUE(finished_after(0));
    EXPECT_EQ(hand_on.calls, std::vector<QString>{"list " + places.program_dir() + "/cover_list.dat"});
    EXPECT_EQ(requests(), QByteArrayList{"/modules.php?name=Retrieve&Name=Demo&PW=&Product=Tarvex&Type=list"
                                         "&Title=NotRelavent"});
    EXPECT_EQ(read_all(places.program_dir() + "/cover_list.dat"), read_all(stub.data_dir() + "/cover_list.dat"));
    // The list is far above the 36 KB announced: the figure stops there and
    // the rate falls to nothing.
    EXPECT_EQ(transfer->received_kb(), 36);
    // The status is read after a second tick during which no byte arrived, when the rate has come
    // down to 0.00.
    transfer->force_tmr_retrieve();
    transfer->force_tmr_retrieve();
    EXPECT_EQ(form->lbl_status->text(), "36.00 KB @ 0.00 KB/s");
}

TEST_F(MainTransferTest, AnEndlessCoverListStopsAtItsCap) {
    ASSERT_TRUE(stub.set_scenario("list = endless\n"));
    QDir().mkpath(places.program_dir());
    transfer_globals().download_request = {"36", cover_list_request(), places.program_dir() + "/cover_list.dat",
                                           DownloadKind::list};
    transfer->start_download_request();
    ASSERT_TRUE(finished_after(0));
    ASSERT_EQ(hand_on.calls.size(), 1u);
    // The cap is 16 * 1024 * 1024 = 16777216 bytes. The reply never ends by itself, so the cap is
    // what stops it here.
    EXPECT_EQ(hand_on.calls[0], "failed list: the reply is larger than the 16777216 bytes allowed");
    // What had arrived by then must not stay on disk, not even under a hidden name.
    EXPECT_TRUE(QDir(places.program_dir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A reply of the given length, the announced size as text, and the kilobytes the window should
// show.
struct KilobyteCase {
    qint64 bytes;
    QString size;
    int shown;
};

TEST_F(MainTransferTest, KilobytesCountTheHighestByteIndexRoundedToEven) {
    // The figure is (bytes - 1) / 1024 with halves rounded to even. 1536 bytes give 1535 / 1024 =
    // 1.499, so 1; 1537 give exactly 1.5, so 2; 2561 give 2.5, also 2; 3585 give 3.5, so 4. 50000
    // bytes would give 49 but stop at the announced 36. An empty reply shows 0 and still
    // completes.
    const KilobyteCase cases[] = {
        {1536, "36", 1}, {1537, "36", 2}, {2561, "36", 2}, {3585, "36", 4}, {50000, "36", 36},
        {1000, "abc", 1},  // not a number: the maximum stays at 36 and the transfer still runs
        {0, "36", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        hand_on.calls.clear();
        serve(QByteArray(c.bytes, 'x'));
        // Removed first, so that the size check below cannot be met by the file of an earlier
        // round.
        QFile::remove(covers("Sized_full.jpg"));
        ASSERT_TRUE(fetch_cover("Sized", "_full.jpg", c.size));
        ASSERT_EQ(hand_on.calls, std::vector<QString>{"complete " + covers("Sized_full.jpg")});
        EXPECT_EQ(form->probbar_single->maximum(), 36);
        EXPECT_EQ(transfer->received_kb(), c.shown);
        EXPECT_EQ(form->probbar_single->value(), c.shown);
        EXPECT_EQ(QFileInfo(covers("Sized_full.jpg")).size(), c.bytes);
        transfer->force_tmr_retrieve();
        EXPECT_TRUE(form->lbl_status->text().startsWith(QString::number(c.shown) + ".00 KB @ "))
            << form->lbl_status->text().toStdString();
    }
}

TEST_F(MainTransferTest, ProgressFiguresUseGroupedThousands) {
    // The extra byte makes the highest index 1500 * 1024, which is 1500 KB exactly. The announced
    // 5000 keeps the maximum out of the way.
    serve(QByteArray(1500 * 1024 + 1, 'x'));
    ASSERT_TRUE(fetch_cover("Large", "_full.jpg", "5000"));
    transfer->force_tmr_retrieve();
    transfer->force_tmr_retrieve();
    EXPECT_EQ(form->lbl_status->text(), "1,500.00 KB @ 0.00 KB/s");
}

// A way to fail, set up by a stub scenario, by a title the stub treats specially, or by both.
struct FailureCase {
    const char* name;
    const char* scenario;
    const char* file_title;
    int request_timeout_ms;
    int stall_timeout_ms;
};

// Whatever goes wrong, nothing is written or handed on as a cover, and the
// window is usable again.
TEST_F(MainTransferTest, FailuresLeaveNoFileAndTheWindowUsable) {
    // At most one limit is cut to 300 ms in a row. The request limit has to end the wait when no
    // answer comes at all; the stall limit has to end it when a body has begun and then pauses.
    const FailureCase cases[] = {
        {"404", "cover = 404\n", "Missing", 20000, 20000},
        {"500 with a large page", "", "err500_x", 20000, 20000},
        {"cut body", "", "cut_x", 20000, 20000},
        {"no answer", "cover = stall 30\n", "Slow", 300, 20000},
        {"stalled body", "drip_interval = 5\ndrip_bytes = 100\n", "drip_x", 20000, 300},
        {"endless body", "", "endless_x", 20000, 20000},
        {"redirect to file:", "", "redirect_x", 20000, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every round, also when empty, so that the scenario of the row before does not
        // remain.
        ASSERT_TRUE(stub.set_scenario(c.scenario));
        hand_on.calls.clear();
        // Emptied so that the search for the reason cannot find the line of an earlier failure.
        log_state().rows.clear();
        transfer_globals().request_timeout_ms = c.request_timeout_ms;
        transfer_globals().stall_timeout_ms = c.stall_timeout_ms;
        ASSERT_TRUE(fetch_cover(c.file_title, "_full.jpg"));
        ASSERT_EQ(hand_on.calls.size(), 1u);
        EXPECT_TRUE(hand_on.calls[0].startsWith("failed cover: ")) << hand_on.calls[0].toStdString();
        // The text after the prefix must turn up in three places: in the hand-on, in the status
        // behind "Error: " and within a log line.
        const QString reason = hand_on.calls[0].mid(QString("failed cover: ").size());
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(form->lbl_status->text(), "Error: " + reason);
        EXPECT_TRUE(logged(reason));
        EXPECT_TRUE(cover_folder().isEmpty()) << cover_folder().join(", ").toStdString();
        EXPECT_FALSE(transfer_globals().target_ready);
        EXPECT_TRUE(form->isEnabled());
        EXPECT_FALSE(form->tmr_retrieve->isActive());
        EXPECT_TRUE(form->probbar_single->isHidden());
        EXPECT_FALSE(transfer->Inet1().busy());
    }
}

TEST_F(MainTransferTest, AnAddressThatCannotBeSentFailsTheSameWay) {
    TransferGlobals& g = transfer_globals();
    // The address is refused by its scheme before anything is sent, yet the failure has to take
    // the usual way: a hand-on, an enabled window and no file.
    g.download_request = {"36", "file:///etc/passwd", covers("x_full.jpg"), DownloadKind::cover};
    form->setEnabled(false);
    transfer->start_download_request();
    ASSERT_TRUE(finished_after(0));
    ASSERT_EQ(hand_on.calls.size(), 1u);
    EXPECT_TRUE(hand_on.calls[0].startsWith("failed cover: not an http or https address"));
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(cover_folder().isEmpty());
}

TEST_F(MainTransferTest, ASecondStartWhileBusyIsRefusedAndTheFirstGoesOn) {
    ASSERT_TRUE(stub.set_scenario("cover = stall 1\n"));
    TransferGlobals& g = transfer_globals();
    g.cover_file_title = "Romeo_+_Juliet";
    const DownloadRequest first{"36", retrieve_request("dvd-movie", "Romeo_+_Juliet_full.jpg"),
                                covers("Romeo_+_Juliet_full.jpg"), DownloadKind::cover};
    g.download_request = first;
    transfer->start_download_request();
    // Waits until the stub has the request, so the second start surely meets a running transfer.
    // The scenario holds the answer back meanwhile.
    ASSERT_TRUE(run_until([&] { return stub.request_log().size() == 1; }));

    // Overwrites the shared request while the first transfer still depends on it.
    g.download_request = {"36", cover_list_request(), places.root() + "/cover_list.dat", DownloadKind::list};
    transfer->start_download_request();
    EXPECT_EQ(form->lbl_status->text(), "A download is still running; please wait until it has finished.");
    // The refused start must put the first request back. The target is read from here on
    // completion, so otherwise the cover would be handed on under the name of the cover list.
    EXPECT_EQ(g.download_request.target, first.target);
    EXPECT_EQ(g.download_request.kind, DownloadKind::cover);
    EXPECT_TRUE(logged("another one is running"));
    // Refusing must not tidy up the display, which still belongs to the first transfer.
    EXPECT_TRUE(form->tmr_retrieve->isActive());
    EXPECT_FALSE(form->probbar_single->isHidden());

    ASSERT_TRUE(finished_after(0));
    EXPECT_EQ(hand_on.calls, std::vector<QString>{"complete " + first.target});
    EXPECT_EQ(stub.request_log().size(), 1);
    EXPECT_FALSE(QFile::exists(places.root() + "/cover_list.dat"));
}

TEST_F(MainTransferTest, AReplyAfterTheTransferWasMarkedStoppedIsThrownAway) {
    ASSERT_TRUE(stub.set_scenario("cover = stall 1\n"));
    TransferGlobals& g = transfer_globals();
    g.download_request = {"36", retrieve_request("dvd-movie", "Romeo_+_Juliet_full.jpg"),
                          covers("Romeo_+_Juliet_full.jpg"), DownloadKind::cover};
    transfer->start_download_request();
    ASSERT_TRUE(run_until([&] { return stub.request_log().size() == 1; }));
    // Only the flag is cleared and the connection is left open, so the reply does arrive and has
    // to be dropped on arrival.
    g.transfer_running = false;
    // Waits for the connection to end and not for a hand-on, because none may come.
    ASSERT_TRUE(run_until([&] { return !transfer->Inet1().busy(); }));
    EXPECT_TRUE(hand_on.calls.empty());
    EXPECT_TRUE(cover_folder().isEmpty());
    EXPECT_FALSE(form->tmr_retrieve->isActive());
}

TEST_F(MainTransferTest, EnsureInetStoppedEndsTheTransferQuietly) {
    ASSERT_TRUE(stub.set_scenario("cover = stall 30\n"));
    TransferGlobals& g = transfer_globals();
    g.download_request = {"36", retrieve_request("dvd-movie", "Slow_full.jpg"), covers("Slow_full.jpg"),
                          DownloadKind::cover};
    transfer->start_download_request();
    ASSERT_TRUE(run_until([&] { return stub.request_log().size() == 1; }));
    // The checks follow without running the event loop, so the stop must be complete when the call
    // returns: connection ended, timer off, flag cleared. Nothing is handed on, not even as a
    // failure.
    transfer->ensure_inet_stopped();
    EXPECT_EQ(form->lbl_status->text(), "Process halted.");
    EXPECT_FALSE(g.transfer_running);
    EXPECT_FALSE(transfer->Inet1().busy());
    EXPECT_FALSE(form->tmr_retrieve->isActive());
    EXPECT_TRUE(hand_on.calls.empty());
    EXPECT_TRUE(cover_folder().isEmpty());
}

// What is on disk before the fetch, the bytes the stub sends for every picture, and the requests
// and calls that must follow.
struct JewelCase {
    const char* name;
    QByteArray reply;
    QByteArray front;  // the front file there before; none when empty
    bool front_unwritable;
    int requests;
    std::vector<QString> calls;  // with B for the back target and F for the front target
};

// A small picture that decodes whole.
QByteArray whole_jpeg() { return testing_support::jpeg_bytes(40, 30); }

TEST_F(MainTransferTest, AJewelCaseFetchesItsFrontPictureOnce) {
    program_settings().Mode = jewel_mode_text;
    const QByteArray picture(9000, 'p');
    const QByteArray front_picture = whole_jpeg();
    // Makes sure that the picture ends in JPEG's end marker, FF D9, so that chopped(2) below
    // removes just that marker and leaves a file cut short.
    ASSERT_TRUE(front_picture.endsWith("\xFF\xD9"));
    // With no front on disk, the back is fetched and a second request is sent for the front, and
    // only the front is reported as complete. With a front that opens, one request is enough, but
    // the completion still names the front. In the last row "send F" is recorded although only the
    // back's request reaches the stub.
    const JewelCase cases[] = {
        {"neither there", picture, {}, false, 2, {"send F", "complete F"}},
        {"front there", picture, front_picture, false, 1, {"complete F"}},
        // A front that does not open is no front: it is fetched again.
        {"front there, cut short", picture, front_picture.chopped(2), false, 2, {"send F", "complete F"}},
        {"front there, not a picture", picture, "front", false, 2, {"send F", "complete F"}},
        {"text answer for the back", "BAD PASSWORD", {}, false, 1, {"complete B"}},
        // Refused before it is sent, and never asked for again.
        {"front cannot be written", picture, {}, true, 1, {"send F", "failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString back = covers("Jewel-back.jpg");
        const QString front = covers("Jewel-front.jpg");
        QFile::remove(back);
        QFile::remove(front);
        // QFile::remove() does not delete a folder, and the last case puts one at this path.
        QDir(front).removeRecursively();
        if (!c.front.isEmpty()) places.write("covers/DVD-MOVIE/Jewel-front.jpg", c.front);
        if (c.front_unwritable) QDir().mkpath(front);  // a folder in its place
        serve(c.reply);
        stub.clear_request_log();
        hand_on.calls.clear();
        ASSERT_TRUE(fetch_cover("Jewel", "-back.jpg"));
        std::vector<QString> calls;
        // Taken by value, so the recorder's own entries stay as they are. The wording of a failure
        // is reduced to one word and the long paths to B and F, to match the table.
        for (QString call : hand_on.calls) {
            if (call.startsWith("failed")) call = "failed";
            calls.push_back(call.replace(back, "B").replace(front, "F"));
        }
        EXPECT_EQ(calls, c.calls);
        const QByteArrayList sent = requests();
        ASSERT_EQ(sent.size(), c.requests);
        EXPECT_TRUE(sent[0].endsWith("&Type=dvd-movie&Title=Jewel-back.jpg"));
        if (c.requests == 2) {
            EXPECT_TRUE(sent[1].endsWith("&Type=dvd-movie&Title=Jewel-front.jpg"));
            // The stub sends the same bytes for both requests, so the front must now equal the
            // reply. This also shows that a broken front was replaced.
            EXPECT_EQ(read_all(front), c.reply);
        }
        // The back stays on disk in every case, also when the front fails or the reply is only
        // text.
        EXPECT_EQ(read_all(back), c.reply);
        EXPECT_TRUE(form->isEnabled());
    }
}

TEST(InetStates, StatusTextsAndDescriptions) {
    // The host name enters the status for states 2 and 3 only. States 0 and 8 have a description
    // but an empty status. 13 lies past the known states and shows the fallback, which names the
    // number.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "", "No state information is available."},
        {1, "Resolving IP address...", "Looking up the IP address for the remote server."},
        {2, "IP address found : host", "Found the IP address for the remote server."},
        {3, "Connecting to host ...", "Connecting to the remote server."},
        {4, "Connection established.", "Connected to the remote server."},
        {5, "Requesting data...", "Requesting information from the remote server."},
        {6, "Waiting for reply...", "The request was sent successfully to the remote server."},
        {7, "Receiving reply...", "Receiving a response from the remote server."},
        {8, "", "The response was received successfully from the remote server."},
        {9, "Disconnecting from remote host...", "Disconnecting from the remote server."},
        {10, "Not connected.", "Disconnected from the remote server."},
        {11, "Error: ", "An error has occurred while communicating with the remote server."},
        {12, "Transaction successfull.", "The request was completed, all data has been received."},
        {13, "", "Unknown state: 13"},
    };
    for (const auto& [state, status, description] : cases) {
        SCOPED_TRACE(state);
        EXPECT_EQ(inet_status_text(state, "host"), QString::fromUtf8(status));
        EXPECT_EQ(inet_state_text(state), QString::fromUtf8(description));
    }
}

// What a service sent instead of what was asked for, as a log line shows it:
// a text short and on one line, other bytes only counted.
TEST(ReplyExcerpt, ShowsAShortTextAndNeverOtherBytes) {
    const QByteArray jpeg_start("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01", 15);
    const QByteArray umlaut_cut = QByteArray(199, 'a') + "\xC3\xA4";  // a character across the 200th byte
    // The second member is the start of a reply and the third the size of the whole, which is the
    // one reported: the picture's few bytes give "5000 bytes". Runs of white space become one
    // blank and those at the ends go. Longer text is cut to 40 characters and dots. A zero byte,
    // an escape or invalid UTF-8 makes the whole reply count as not text, but a character split by
    // the end of the excerpt does not.
    const std::tuple<const char*, QByteArray, qint64, QString> cases[] = {
        {"a text", "Download Failed", 15, "\"Download Failed\""},
        {"line ends and tabs", "Service\tclosed\r\n\r\nsorry\r\n", 26, "\"Service closed sorry\""},
        {"a long text", QByteArray(300, 'x'), 300, "\"" + QString(40, 'x') + "...\""},
        {"nothing", "", 0, "\"\""},
        {"a picture's start", jpeg_start, 5000, "5000 bytes that are not text"},
        {"a zero byte", QByteArray("text\0more", 9), 9, "9 bytes that are not text"},
        {"an escape", "ab\x1b[2Jcd", 9, "9 bytes that are not text"},
        {"Latin-1, not UTF-8", "Gr\xFC\xDF" "e", 5, "5 bytes that are not text"},
        {"UTF-8 cut at the excerpt's end", umlaut_cut, 201, "\"" + QString(40, 'a') + "...\""},
    };
    for (const auto& [name, start, size, shown] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(reply_excerpt(start, size), shown);
    }
}

// The statistics report, the update list and a covers-needed request each
// read their own page, whichever answers last.
TEST_F(MainTransferTest, TheHiddenBrowserKeepsOnePagePerPurpose) {
    WebBrowser1* browser = main_web_browser();
    ASSERT_NE(browser, nullptr);
    // Holds back the page that is asked for first, so the answers arrive in another order than the
    // requests. If the three shared one page, the late update list would replace the other two
    // texts.
    ASSERT_TRUE(stub.set_scenario("update_list = stall 1\n"));
    browser->update_list.navigate(QUrl(stub.base_url() + "/content/novarel/UpdateList/nv41engine.txt"));
    browser->statistics.navigate(QUrl(stub.base_url() + "/modules.php?name=Print_Stats&op=update&db_user=anonymous"));
    browser->covers_needed.navigate(
        QUrl(stub.base_url() + "/modules.php?name=Covers_Needed&op=submit&dvdtitle=Night%20Train"));
    // All three must be done before reading, as they load side by side.
    ASSERT_TRUE(run_until([&] {
        return !browser->update_list.busy() && !browser->statistics.busy() && !browser->covers_needed.busy();
    }));
    EXPECT_EQ(browser->statistics.document_text(), "<HEAD></HEAD>\r\n<BODY></BODY>");
    EXPECT_EQ(browser->covers_needed.document_text(), "<HEAD></HEAD>\r\n<BODY></BODY>");
    EXPECT_EQ(browser->update_list.document_text(),
              QString::fromUtf8(read_all(stub.data_dir() + "/content/novarel/UpdateList/nv41engine.txt")));
}

TEST_F(MainTransferTest, JumpStartShowsRequestingData) {
    // Shows the text of state 5 without a request having been started.
    transfer->jump_start();
    EXPECT_EQ(form->lbl_status->text(), "Requesting data...");
}

}  // namespace
