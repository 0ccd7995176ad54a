// Uploads of the user's own covers to the stand-in's FTP server: one chosen
// file, and the rows of the cover queue.
#include "foundation/cFTP.h"
#include "foundation/mod_languages.h"
#include "online/online_fixture.h"
#include "platform/dialogs_scripted.h"
#include "print/mod_cover_queue.h"
#include "print/mod_print_command.h"
#include "support/print_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

using namespace tarvex;
using online_testing::OnlineTest;
using online_testing::RecordingUploadView;

namespace {

const QString uploaded = QStringLiteral("Uploaded Successfully to FTP Server");
const QString failed = QStringLiteral("Upload Failed to FTP Server");

class Uploads : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        if (HasFatalFailure()) return;
        // A fatal failure here keeps the test body from running, so no test works without its
        // language file.
        ASSERT_TRUE(QFile::copy(testing_support::source_dir() + "/data/language.dat",
                                places.program_dir() + "/language.dat"));
        language_state().current_language = QStringLiteral("English");
    }

    // A local picture of `size` bytes (the content tells the files apart).
    QString cover(const QString& name, int size = 600) const {
        // Byte i is i * 7 plus the length of the name, cut to eight bits: "cover.jpg" has 9
        // characters and starts 9, 16, 23. Lost, repeated or shifted bytes therefore show in a
        // comparison.
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + name.size()) & 0xFF);
        return places.write("covers/" + name, bytes);
    }
    QString member_file(const QString& folder, const QString& name) const {
        return stub.ftp_root() + "/member_submissions/" + folder + "/" + name;
    }
    // A file someone else put into a member folder.
    void put_on_server(const QString& folder, const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(stub.ftp_root() + "/member_submissions/" + folder);
        QFile file(member_file(folder, name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Every entry of a member folder, hidden ones too.
    QStringList member_entries(const QString& folder) const {
        // Hidden entries count as well, so a partial file left under some temporary name cannot
        // escape the tests that expect a clean folder.
        return QDir(stub.ftp_root() + "/member_submissions/" + folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    void upload_chosen(const QString& path) {
        // The answer must be waiting before the click, because the file dialog is asked while the
        // click is being handled.
        dialogs.script.answer_open({path});
        online->uploads().mnu_upload_click();
    }
    // The upload module's list with these pictures (name, size), as the user collected them.
    QStringList queue_covers(std::initializer_list<std::pair<const char*, int>> covers) {
        // Rows of an earlier pass are removed first, so the row numbers that the view reports
        // start again at 1 for the first picture given here.
        empty_cover_queue_rows(QueueUse::upload_files);
        show_cover_queue(QueueUse::upload_files);
        QStringList paths;
        for (const auto& [name, size] : covers) {
            paths << cover(QLatin1String(name), size);
            EXPECT_TRUE(cover_queue_append(QLatin1String(name), paths.last()));
        }
        return paths;
    }
    // Upload All: the Print button of the upload module.
    void upload_all() {
        print_testing::MemoryPrintHost host;
        // Declared after the host, so it is destroyed first and the host is no longer installed
        // when its own life ends.
        const MainWindowScope host_scope(host);
        host.button = PrintButtonState::upload_all;
        host.multi_items = cover_queue_state().count;
        print_command();
    }
    // With no status at all the index is -1, for which value() returns an empty string where
    // last() would not be allowed.
    std::string last_status() const { return view.statuses.value(view.statuses.size() - 1).toStdString(); }

    platform::ScriptedDialogsScope dialogs;
    RecordingUploadView view;
    // The scope refers to the view and therefore has to stand after it: members are built in this
    // order and destroyed in reverse.
    UploadViewScope view_scope{view};
};

}  // namespace

TEST_F(Uploads, AChosenCoverLandsByteForByteInTheMemberFolder) {
    program_settings().UserName = QStringLiteral("ann");
    const QString path = cover("Night Train.jpg");
    upload_chosen(path);

    EXPECT_EQ(testing_support::read_all(member_file("vex_ann", "Night Train.jpg")), testing_support::read_all(path));
    ASSERT_EQ(dialogs.script.questions().size(), 1u);
    EXPECT_EQ(dialogs.script.questions()[0].text, "Jpeg(*.jpg)|*.jpg");
    EXPECT_EQ(view.statuses.value(0), "Attepting to Connect to Orlenda Upload Server");
    const QStringList progress = view.statuses.filter(" KB Transfered @ ");
    // Guards the calls of last() below, which need a list that is not empty.
    ASSERT_FALSE(progress.isEmpty());
    // The file has 600 bytes, less than one kilobyte, and the line shows whole kilobytes only,
    // hence 0 of 0.
    EXPECT_TRUE(progress.last().startsWith("0 KB of 0 KB Transfered @ ") && progress.last().endsWith(" KBps"));
    EXPECT_EQ(view.statuses.last(), uploaded);
    // Progress arrives in steps of 255 bytes: 255, 510 and then the end of the file at 600.
    EXPECT_EQ(view.progress_values.mid(0, 2), (QList<int>{255, 510}));
    EXPECT_EQ(view.progress_values.last(), 600);
    EXPECT_EQ(view.progress_maximum, 600);
    EXPECT_FALSE(view.progress_visible);
    // The bar is hidden and set back to 0 once the upload is over, while the recorded values above
    // still end at 600.
    EXPECT_EQ(view.progress_value, 0);
    // The window is disabled once for the whole upload and must be enabled again at the end.
    EXPECT_EQ(view.disables, 1);
    EXPECT_TRUE(view.window_enabled);
    EXPECT_TRUE(log_lines().contains("Successfully Uploaded \"Night Train.jpg\" to FTP Server"));
    // One success counts in the totals and in the pending counters alike; a single event is too
    // few for a report, so the pending one is still there.
    EXPECT_EQ(program_settings().total_stats.Uploads, 1);
    EXPECT_EQ(program_settings().stats.Uploads, 1);
    EXPECT_FALSE(online->ftp().is_connected());
}

TEST_F(Uploads, AnAccountWithoutANameSharesTheAnonymousFolderAndStaysWithoutOne) {
    program_settings().UserName.clear();
    const QString path = cover("anon cover.jpg");
    upload_chosen(path);
    // The substitute name is used for the folder only and must not be written back into the
    // settings.
    EXPECT_EQ(testing_support::read_all(member_file("vex_anonymous", "anon cover.jpg")), testing_support::read_all(path));
    EXPECT_EQ(view.statuses.last(), uploaded);
    EXPECT_TRUE(program_settings().UserName.isEmpty()) << "the retrieve requests keep going out as before";
}

// Whether the name was taken before the upload or while the file travelled,
// the other file stays as it was, and the user is told why.
TEST_F(Uploads, ANameTheFolderHoldsIsNotOverwrittenAndTheUserIsToldSo) {
    // Each case has its own account and so its own folder, which keeps the file of the first case
    // out of the second.
    const struct {
        const char* user;
        bool during_transfer;
    } cases[] = {{"carl", false}, {"cleo", true}};
    // Counts the failures expected over both cases, because the totals are not reset between them.
    // The first case uploads twice and ends at 2, the second uploads once and ends at 3.
    int failures = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        program_settings().UserName = QLatin1String(c.user);
        const QString folder = QStringLiteral("vex_") + c.user;
        QDir().mkpath(stub.ftp_root() + "/member_submissions/" + folder);
        const auto take_the_name = [&] { put_on_server(folder, "cover.jpg", "someone else's cover"); };
        // Declared outside the lambda so that the lambda can end its own connection. It must do
        // so: it refers to variables of this pass, and a later progress signal would otherwise
        // call it again, even after they are gone.
        std::optional<QMetaObject::Connection> meanwhile;
        if (c.during_transfer)
            meanwhile = QObject::connect(&online->ftp(), &cFTP::FileTransferProgress, [&] {
                take_the_name();
                QObject::disconnect(*meanwhile);
            });
        else
            take_the_name();

        // At 255 bytes a step, 3000 bytes give several progress signals, so in the second case the
        // name is taken while the rest of the file is still to come.
        upload_chosen(cover("cover.jpg", 3000));
        EXPECT_EQ(testing_support::read_all(member_file(folder, "cover.jpg")), "someone else's cover");
        EXPECT_EQ(member_entries(folder), QStringList{"cover.jpg"}) << "nothing left of the upload";
        const QString taken = "a file named \"cover.jpg\" is already in your folder on the server";
        EXPECT_EQ(last_status(), "Not uploaded: your folder already holds \"cover.jpg\"");
        EXPECT_TRUE(log_lines().contains("Failed to Uploaded \"cover.jpg\" to FTP Server: " + taken));
        if (!c.during_transfer) {
            // Locally this is a different file, but it reaches the server as "cover.jpg". The
            // check for a taken name has to use the name as it is sent, or the blank would get
            // past it.
            upload_chosen(cover("cover.jpg "));  // the client sends the name without the blank
            EXPECT_EQ(testing_support::read_all(member_file(folder, "cover.jpg")), "someone else's cover");
            ++failures;
        }
        EXPECT_EQ(program_settings().total_stats.Uploads_failed, ++failures);
        EXPECT_EQ(program_settings().total_stats.Uploads, 0);
        EXPECT_TRUE(view.window_enabled);
    }
}

// A transfer that breaks off, or stalls until the program gives up, leaves
// nothing under the picture's name, so the picture can be sent again; the
// next Upload All sends only the rows not yet on the server, keeps the
// others' results, and the closing count says how many the server holds.
TEST_F(Uploads, ABrokenTransferLeavesNoPartOnTheServerAndTheNextRunSendsOnlyTheRest) {
    const struct {
        const char* user;
        const char* scenario;
    } cases[] = {
        {"gus", "upload = cut 20000"},
        {"hal", "upload = stall 20000\nstall_seconds = 5"},  // the program gives up first
    };
    online->ftp().set_timeouts({5, 2});  // short, so the stall shows soon
    const QString sent = get_text(1055);
    const QString refused = get_text(1081) + " Quandrel";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        // The log is emptied for each case because the number of failure lines for b.jpg is
        // counted below.
        reset_log();
        program_settings().UserName = QLatin1String(c.user);
        const QString folder = QStringLiteral("vex_") + c.user;
        const QStringList paths = queue_covers({{"a.jpg", 600}, {"b.jpg", 60000}, {"c.jpg", 600}});
        // The totals run on from case to case, so the checks at the end compare differences with
        // this copy.
        const StatCounters before = program_settings().total_stats;
        ASSERT_TRUE(stub.set_scenario(c.scenario));
        // The view gathers results by row number, starting at 1. Clearing it before each run shows
        // which rows that run touched.
        view.rows.clear();
        upload_all();
        EXPECT_EQ(view.rows, (std::map<int, QString>{{1, sent}, {2, refused}, {3, sent}}));
        // The broken file may be there neither under its own name nor under another one.
        EXPECT_EQ(member_entries(folder), (QStringList{"a.jpg", "c.jpg"}));
        EXPECT_EQ(last_status(), "Upload finished: 2 of 3");
        EXPECT_EQ(log_lines().filter("Failed to Uploaded \"b.jpg\" to FTP Server: ").size(), 1);

        ASSERT_TRUE(stub.set_scenario(""));
        view.rows.clear();
        upload_all();
        EXPECT_EQ(view.rows, (std::map<int, QString>{{2, sent}})) << "the others keep their result";
        EXPECT_EQ(member_entries(folder), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
        for (const QString& path : paths)
            EXPECT_EQ(testing_support::read_all(member_file(folder, QFileInfo(path).fileName())), testing_support::read_all(path));
        // The closing count covers the whole queue: two rows from the first run and one from this
        // one, although only one file was sent now.
        EXPECT_EQ(last_status(), "Upload finished: 3 of 3");
        // Three successes are two from the first run and one from the second; a.jpg and c.jpg
        // would raise the number if they were sent again.
        EXPECT_EQ(program_settings().total_stats.Uploads - before.Uploads, 3);
        EXPECT_EQ(program_settings().total_stats.Uploads_failed - before.Uploads_failed, 1);
    }
}

TEST_F(Uploads, ACoverCutOffOnTheWayCanBeSentAgain) {
    program_settings().UserName = QStringLiteral("ida");
    const QString path = cover("b.jpg", 60000);
    ASSERT_TRUE(stub.set_scenario("upload = cut 20000"));
    upload_chosen(path);
    EXPECT_EQ(last_status(), failed.toStdString());
    // An empty folder is what makes the second attempt possible: a part left as b.jpg would be
    // refused as a name already taken.
    EXPECT_TRUE(member_entries("vex_ida").isEmpty()) << member_entries("vex_ida").join(' ').toStdString();
    ASSERT_TRUE(stub.set_scenario(""));
    upload_chosen(path);
    EXPECT_EQ(last_status(), uploaded.toStdString());
    EXPECT_EQ(member_entries("vex_ida"), QStringList{"b.jpg"});
    EXPECT_EQ(testing_support::read_all(member_file("vex_ida", "b.jpg")), testing_support::read_all(path));
}

TEST_F(Uploads, RefusedNamesAndUnreachableFoldersSendNothingAndCountAFailure) {
    struct Case {
        const char* user;
        const char* local_name;
        bool read_only;
    } cases[] = {
        {"dora", "line\r\nDELE x.jpg", false},  // a name that would add a command
        {"dora", "back\\slash.jpg", false},
        {"..", "fine.jpg", false},          // an account name that names no folder
        {"erik", "fine.jpg", true},        // an account that may not create the member folder
    };
    int failures = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local_name);
        program_settings().UserName = QString::fromUtf8(c.user);
        SecureState& server = secure_state();
        if (c.read_only) {
            server.ftp_user = testing_support::VendorStub::ftp_reader;
            server.ftp_password = testing_support::VendorStub::ftp_reader_password;
        }
        upload_chosen(cover(QString::fromUtf8(c.local_name)));
        EXPECT_EQ(view.statuses.last(), failed);
        // Each refused upload counts as exactly one failure, whether the name, the account or the
        // server stopped it.
        EXPECT_EQ(program_settings().total_stats.Uploads_failed, ++failures);
        EXPECT_TRUE(view.window_enabled);
    }
    EXPECT_EQ(program_settings().total_stats.Uploads, 0);
    EXPECT_FALSE(QDir(stub.ftp_root() + "/member_submissions/vex_erik").exists());
    // Holds whether or not the folder was created for the refused names, since a folder that does
    // not exist lists no files either.
    EXPECT_TRUE(QDir(stub.ftp_root() + "/member_submissions/vex_dora").entryList(QDir::Files).isEmpty());
}

// A dead server and a refused login look the same to the user; the log keeps
// what happened, in the server's own words where it answered.
TEST_F(Uploads, NoServerTellsTheUserAndCountsNothing) {
    const struct {
        const char* name;
        bool closed_port;
        const char* logged;  // part of the reason the log gives
    } cases[] = {{"no server", true, "InternetConnect error code: 7"}, {"a refused login", false, "530 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_log();
        // Puts the usual server and login back, so that the closed port of the first case does not
        // hide the refused login of the second.
        set_server_constants();
        if (c.closed_port) secure_state().ftp_port = QString::number(testing_support::closed_port());
        else secure_state().ftp_password = QStringLiteral("not the password");
        upload_chosen(cover("x.jpg"));
        EXPECT_EQ(view.statuses.last(), "Failed to Connect to Orlenda Upload Server");
        const QStringList log = log_lines();
        EXPECT_TRUE(log.contains("Failed to Connect to FTP Server"));
        const QStringList reasons = log.filter("The upload server did not take the connection: ");
        // Stops the test if the reason is missing, because the lines below read reasons[0].
        ASSERT_EQ(reasons.size(), 1) << log.join('\n').toStdString();
        EXPECT_TRUE(reasons[0].contains(QLatin1String(c.logged))) << reasons[0].toStdString();
        // The reason quotes the server, but the password that was tried must not get into the log.
        EXPECT_FALSE(reasons[0].contains("not the password"));
        // Without a connection no upload was attempted, so no failure is counted, unlike the
        // refused names in the test before.
        EXPECT_EQ(program_settings().total_stats, StatCounters{});
        EXPECT_TRUE(view.window_enabled);
    }
}

TEST_F(Uploads, ACancelledChoiceSendsNothing) {
    // An empty list stands for a dialog closed without a choice.
    dialogs.script.answer_open({});
    online->uploads().mnu_upload_click();
    EXPECT_TRUE(view.statuses.isEmpty());
    EXPECT_EQ(program_settings().total_stats, StatCounters{});
    // The choice is looked at before the window is disabled, so a cancelled one leaves the window
    // untouched.
    EXPECT_EQ(view.disables, 0);
}

TEST_F(Uploads, AQueueOfFiveSendsEveryRowAndMarksTheOneThatFailed) {
    program_settings().UserName = QStringLiteral("fay");
    // An empty file under the name of the third row makes that row fail while the four others go
    // through.
    put_on_server("vex_fay", "c.jpg", {});
    const QStringList paths = queue_covers({{"a.jpg", 300}, {"b.jpg", 300}, {"c.jpg", 300}, {"d.jpg", 300}, {"e.jpg", 300}});
    // If the run went on from this index, rows 1 and 2 would have no result in the view.
    cover_queue_state().index = 3;  // the Print button starts at the first row
    upload_all();

    const QString sent = get_text(1055);
    const QString refused = get_text(1081) + " Quandrel";
    EXPECT_EQ(view.rows, (std::map<int, QString>{{1, sent}, {2, sent}, {3, refused}, {4, sent}, {5, sent}}));
    // These are positions in paths, counted from 0, while the rows of the view count from 1;
    // position 2 is the refused c.jpg.
    for (int row : {0, 1, 3, 4})
        EXPECT_EQ(testing_support::read_all(member_file("vex_fay", QFileInfo(paths[row]).fileName())),
                  testing_support::read_all(paths[row]));
    // Still empty, so not one byte of the refused picture was written over the existing file.
    EXPECT_TRUE(testing_support::read_all(member_file("vex_fay", "c.jpg")).isEmpty());
    EXPECT_TRUE(log_lines().contains("Failed to Uploaded \"c.jpg\" to FTP Server: a file named \"c.jpg\" is already in your folder on the server"));
    EXPECT_EQ(last_status(), "Upload finished: 4 of 5");  // the files the server took, once the run is over
    EXPECT_EQ(cover_queue_state().index, 5);
    EXPECT_EQ(program_settings().total_stats.Uploads, 4);
    EXPECT_EQ(program_settings().total_stats.Uploads_failed, 1);
    EXPECT_FALSE(online->ftp().is_connected());
    EXPECT_TRUE(view.window_enabled);
}

TEST_F(Uploads, AQueueWithoutAConnectionSendsNothingAndKeepsItsRows) {
    show_cover_queue(QueueUse::upload_files);
    ASSERT_TRUE(cover_queue_append("a.jpg", cover("a.jpg")));
    // A row without a file is part of the queue too and is counted in the "of 2" of the closing
    // line.
    ASSERT_TRUE(cover_queue_append("empty", QString()));
    online_services().upload_covers_ftp();  // no connection opened first
    EXPECT_TRUE(view.rows.empty());
    // No row was begun, so the index does not move and no row is given a result.
    EXPECT_EQ(cover_queue_state().index, 0);
    EXPECT_EQ(view.statuses.last(), "Upload finished: 0 of 2");
    EXPECT_EQ(program_settings().total_stats, StatCounters{});
}
