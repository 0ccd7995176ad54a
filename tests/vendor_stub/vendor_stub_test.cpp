#include "foundation/cFTP.h"
#include "foundation/mod_ftp.h"
#include "foundation/mod_secure.h"
#include "platform/cp1252.h"
#include "platform/version.h"
#include "support/test_env.h"
#include "support/stub_fixture.h"
#include "support/vendor_stub.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QImage>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using testing_support::read_all;
using testing_support::VendorStub;

namespace {

// An HTTP exchange as it happened on the wire.
struct Reply {
    int status = 0;                 // 0: no status line arrived
    QByteArray head;                // status line and headers
    QByteArray body;
    std::optional<qint64> length;   // Content-Length, when announced
    bool closed = false;            // the server closed the connection

    // Looks through the head line by line, ignoring the case of names, and returns the first
    // match. Splitting at the line feed leaves a carriage return on the value, which trimmed()
    // removes. A missing header and one with an empty value both give an empty array.
    QByteArray header(const QByteArray& name) const {
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
    // A reply without Content-Length does not count as complete, and neither does a body longer
    // than announced. The second point matters to http_get, which stops at a complete reply and so
    // reads on when more arrives than the length says.
    bool complete() const { return length && body.size() == *length; }
};

// Sends `target` exactly as given (no encoding by a URL class) and reads until
// the body is whole, the server closes, `cap` bytes have arrived or `wait_ms` passed.
Reply http_get(int port, const QByteArray& target, int wait_ms = 20000, qint64 cap = 64 << 20) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    Reply reply;
    // Without a connection the reply keeps its defaults: status 0, no length and closed false.
    if (!socket.waitForConnected(5000)) return reply;
    // Asking for the connection to be closed gives replies without a length an end that the loop
    // below can see.
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                 "\r\nConnection: close\r\n\r\n");
    QByteArray raw;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Buffered bytes are taken before the connection state is tested further down, so data
        // that arrived together with the close is not lost.
        raw += socket.readAll();
        const qsizetype end = raw.indexOf("\r\n\r\n");
        // The head is parsed once, in the first round in which its closing blank line has arrived.
        // The search runs over all bytes so far because that blank line may be split between two
        // reads.
        if (end >= 0 && reply.head.isEmpty()) {
            reply.head = raw.left(end);
            const QList<QByteArray> words = reply.head.left(reply.head.indexOf('\r')).split(' ');
            // From "HTTP/1.1 404 Not Found" the second word gives 404. A head without a second
            // word gives -1, which keeps it apart from 0 for no head at all.
            reply.status = words.size() > 1 ? words[1].toInt() : -1;
            const QByteArray length = reply.header("Content-Length");
            // The length stays unset when the header is missing, so an announced length of 0 can
            // be told from none.
            if (!length.isEmpty()) reply.length = length.toLongLong();
        }
        // The 4 skips the blank line after the head. The body is kept as it came over the wire:
        // chunk sizes and compression are not undone, which the encoding tests rely on.
        if (!reply.head.isEmpty()) reply.body = raw.mid(reply.head.size() + 4);
        // The default cap is 64 << 20 bytes, or 64 MiB. The last read is kept whole, so the body
        // may end up a little over the cap. Stopping here leaves closed false, even if the server
        // has closed by then.
        if (reply.complete() || reply.body.size() >= cap) break;
        if (socket.state() != QAbstractSocket::ConnectedState) {
            reply.closed = true;
            break;
        }
        const qint64 left = wait_ms - waited.elapsed();
        if (left <= 0) break;
        // Waits at most 200 ms at a time and not beyond the time left: with 950 of 1000 ms gone it
        // waits up to 50. The result is not needed, since the next round looks at the data and the
        // state itself.
        socket.waitForReadyRead(int(qMin<qint64>(left, 200)));
    }
    return reply;
}

// The stored name of a cover file: "%" and "/" cannot stand in a file name as they are.
QString disk_name(QString file_title) {
    // The percent sign has to be replaced first. "AC/DC" becomes "AC%2FDC" and "100%" becomes
    // "100%25"; in the other order the slash would end up as "%252F".
    return file_title.replace("%", "%25").replace("/", "%2F");
}

// The values go into the address untouched, so the caller decides whether each is percent-encoded
// or sent as raw bytes. The title stands last, which leaves room for a raw "&" inside it.
QByteArray retrieve(const QByteArray& name, const QByteArray& password, const QByteArray& type,
                    const QByteArray& title) {
    return "/modules.php?name=Retrieve&Name=" + name + "&PW=" + password + "&Product=Tarvex&Type=" + type +
           "&Title=" + title;
}

QByteArray cover(const QByteArray& title) { return retrieve("Demo", "", "dvd-movie", title); }

// The title is part of the request, spelling included: the same request with the title
// cover_list.dat is answered as a missing file.
const QByteArray list_request = retrieve("Demo", "", "list", "NotRelavent");
const QByteArray stats_request =
    "/modules.php?name=Print_Stats&op=update&db_user=anonymous&d_s=3&d_f=0&cl_s=1&cl_f=0&u_s=2&u_f=1&pntd=4";
const QByteArray covers_needed_request = "/modules.php?name=Covers_Needed&op=submit&dvdtitle=Night%20Train";
const QByteArray update_list_request = "/content/novarel/UpdateList/nv41engine.txt";

// Decodes the picture in full rather than looking at its first bytes; data that cannot be decoded
// gives a null image.
bool is_jpeg(const QByteArray& bytes) { return !QImage::fromData(bytes, "JPEG").isNull(); }

class VendorStubTest : public testing_support::StubTest {
protected:

    Reply get(const QByteArray& target, int wait_ms = 20000, qint64 cap = 64 << 20) {
        return http_get(stub.http_port(), target, wait_ms, cap);
    }
    QByteArray data(const QString& relative) const { return read_all(stub.data_dir() + "/" + relative); }
};

TEST_F(VendorStubTest, ListensOnLoopbackOnly) {
    EXPECT_TRUE(QFileInfo(stub.data_dir() + "/cover_list.dat").isFile());
    EXPECT_TRUE(QFileInfo(stub.ftp_root() + "/member_submissions").isDir());
    EXPECT_EQ(stub.web_host(), "127.0.0.1:" + QString::number(stub.http_port()));
    // Remembers whether there was an outside address to try. Without one the loop does nothing,
    // and the test is reported as skipped rather than as passed.
    bool tried = false;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol) continue;
        for (int port : {stub.http_port(), stub.ftp_port()}) {
            QTcpSocket socket;
            socket.connectToHost(address, port);
            // A refused connection and one that times out after two seconds both count as not
            // listening.
            EXPECT_FALSE(socket.waitForConnected(2000)) << address.toString().toStdString() << ":" << port;
            tried = true;
        }
    }
    if (!tried) GTEST_SKIP() << "this machine has no address besides loopback";
}

TEST_F(VendorStubTest, RetrieveChecksTheAccountAndServesListAndCovers) {
    const QHash<QString, QString> accounts = stub.accounts();
    // The table below is built on these two accounts, so the test ends here if they differ.
    ASSERT_EQ(accounts.value("alice"), "wonderland");
    ASSERT_EQ(accounts.value(QString::fromUtf8("Jörg")), QString::fromUtf8("straße 7"));
    const QByteArray list = data("cover_list.dat");
    const QByteArray picture = data("covers/dvd-movie/" + disk_name("Apartment_#9_full.jpg"));
    ASSERT_GT(picture.size(), 8196);
    const QByteArray bad = "BAD PASSWORD", gone = "FILE NO LONGER EXISTS";
    // Names, passwords and types must match in case: "Wonderland" is refused for "wonderland", and
    // DVD-MOVIE finds nothing. Paths that try to leave the section with ".." get the same text as
    // a cover that does not exist.
    struct Case {
        const char* what;
        QByteArray target;
        QByteArray body;
    } cases[] = {
        {"Demo, empty password, list", list_request, list},
        {"Demo with a password", retrieve("Demo", "x", "list", "NotRelavent"), bad},
        {"known account", retrieve("alice", "wonderland", "list", "NotRelavent"), list},
        {"known account, wrong password", retrieve("alice", "Wonderland", "list", "NotRelavent"), bad},
        {"known account, no password", retrieve("alice", "", "dvd-movie", "Apartment_%239_full.jpg"), bad},
        {"unknown account", retrieve("mallory", "wonderland", "list", "NotRelavent"), bad},
        {"encoded non-ASCII account", retrieve("J%C3%B6rg", "stra%C3%9Fe%207", "list", "NotRelavent"), list},
        {"raw non-ASCII account", retrieve("J\xC3\xB6rg", "stra%C3%9Fe%207", "list", "NotRelavent"), list},
        {"cover", cover("Apartment_%239_full.jpg"), picture},
        {"cover for an account", retrieve("alice", "wonderland", "dvd-movie", "Apartment_%239_full.jpg"), picture},
        {"missing cover", cover("No_Such_Title_full.jpg"), gone},
        {"section in capitals", retrieve("Demo", "", "DVD-MOVIE", "Apartment_%239_full.jpg"), gone},
        {"cover of another section", retrieve("Demo", "", "cd-movie", "Apartment_%239_full.jpg"), gone},
        {"list under another title", retrieve("Demo", "", "list", "cover_list.dat"), gone},
        {"escape from the section", cover("..%2F..%2Faccounts.txt"), gone},
        {"escape through the type", retrieve("Demo", "", "..", "accounts.txt"), gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = get(c.target);
        // Refusals and missing files also come with status 200, so a client can tell them from a
        // picture or a list by the body alone.
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(reply.complete());
        EXPECT_EQ(reply.body, c.body);
    }
}

TEST_F(VendorStubTest, AwkwardTitlesAreServedRawAndPercentEncoded) {
    // Each title holds something that is awkward in an address. Sent raw, the "&" in
    // "Rhythm_&_Blues_&_Soul" must not end the title, the "+" in "Romeo_+_Juliet" must not turn
    // into a blank, and "%_P" in "100%_Pure_Pop" is no valid escape and must stay as it is.
    const char* file_titles[] = {
        "Tom_&_Jerry's_Great_Chase_full.jpg", "Rhythm_&_Blues_&_Soul_full.jpg", "AC/DC_-_Live_at_Donington_full.jpg",
        "Face/Off_full.jpg", "100%_Pure_Pop_full.jpg", "Romeo_+_Juliet_full.jpg", "What_If?_full.jpg",
        "Smörgåsbord_Nights_full.jpg", "Солярис_full.jpg", "七人の侍_full.jpg", "It’s_Raining_Again_full.jpg",
        "Crème_Brûlée_–_Director's_Cut_full.jpg",
    };
    for (const char* file_title : file_titles) {
        const QString title = QString::fromUtf8(file_title);
        SCOPED_TRACE(file_title);
        const QByteArray stored = data("covers/dvd-movie/" + disk_name(title));
        // Checked first, so that the comparisons below cannot pass by finding nothing on both
        // sides.
        ASSERT_GT(stored.size(), 8196);
        EXPECT_TRUE(is_jpeg(stored));
        EXPECT_EQ(get(cover(title.toUtf8())).body, stored) << "raw";
        EXPECT_EQ(get(cover(QUrl::toPercentEncoding(title))).body, stored) << "percent-encoded";
    }
    // "#" would end the address as a raw character: only its encoded form reaches a server.
    EXPECT_EQ(get(cover("Apartment_%239_full.jpg")).body, data("covers/dvd-movie/Apartment_#9_full.jpg"));
}

TEST_F(VendorStubTest, RequestLogHasOneRawLinePerRequest) {
    const QByteArray targets[] = {
        cover("Tom_&_Jerry's_Great_Chase_full.jpg"),
        retrieve("J\xC3\xB6rg", "stra%C3%9Fe%207", "list", "NotRelavent"),
        stats_request,
        covers_needed_request,
        "/content/novarel/SHARED/Templates.dat",
        "/no/such/page?x=%41+%42",
    };
    // The replies do not matter here; the log must hold a line for a request whether or not its
    // path is known.
    for (const QByteArray& target : targets) get(target);
    QByteArrayList expected;
    // The log is compared with the bytes as sent: "%41+%42" must appear just so and not decoded to
    // "A" and "B".
    for (const QByteArray& target : targets) expected.append("GET " + target);
    EXPECT_EQ(stub.request_log(), expected);
}

TEST_F(VendorStubTest, StatisticsAndCoverRequestsAnswerEmpty) {
    for (const QByteArray& target : {stats_request, covers_needed_request}) {
        SCOPED_TRACE(target.constData());
        const Reply reply = get(target);
        EXPECT_EQ(reply.status, 200);
        // The length is optional, and an unset one does not equal 0, so this also demands that the
        // header is there.
        EXPECT_EQ(reply.length, 0);
        EXPECT_TRUE(reply.body.isEmpty());
    }
    // The parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(stub.request_log(), (QByteArrayList{"GET " + stats_request, "GET " + covers_needed_request}));
}

TEST_F(VendorStubTest, OtherPagesAndUnknownPaths) {
    EXPECT_EQ(get("/").status, 200);
    EXPECT_EQ(get("/contact.php").status, 200);
    EXPECT_EQ(get("/modules.php?name=Nothing").status, 404);
    EXPECT_EQ(get("/content/novarel/SHARED/none.dat").status, 404);
    // Decoded, the two "%2F" would lead two folders up to the accounts file, so the encoded form
    // must be turned away like the plain path below.
    EXPECT_EQ(get("/content/novarel/SHARED/..%2F..%2Faccounts.txt").status, 404);
    EXPECT_EQ(get("/accounts.txt").status, 404);
}

TEST_F(VendorStubTest, UpdateListNamesTheInstalledComponentsAndItsPackagesServe) {
    const Reply list = get(update_list_request);
    ASSERT_EQ(list.status, 200);
    EXPECT_EQ(list.header("Content-Type"), "text/plain");
    // Each field excludes "[", so it cannot run on into the next tag, and the anchors allow
    // nothing around the six fields.
    const QRegularExpression record(
        "^\\[APP\\]([^[]+)\\[/APP\\]\\[TITLE\\]([^[]+)\\[/TITLE\\]\\[OBJECT\\]([^[]+)\\[/OBJECT\\]"
        "\\[VER\\]([0-9.]+)\\[/VER\\]\\[PKG\\]([^[]+)\\[/PKG\\]\\[KB\\]([0-9]+)\\[/KB\\]$");
    std::map<QString, QString> versions;
    const QList<QByteArray> lines = list.body.split('\n');
    ASSERT_TRUE(list.body.endsWith("\r\n"));
    // The body ends in a line feed, so the split yields an empty last piece, which is left out
    // here.
    for (const QByteArray& line : lines.mid(0, lines.size() - 1)) {
        ASSERT_TRUE(line.endsWith('\r')) << "records end in CR LF";
        const QRegularExpressionMatch m = record.match(QString::fromUtf8(line.chopped(1)));
        ASSERT_TRUE(m.hasMatch()) << line.constData();
        // The key joins the application, title and object, as in "Tarvex\Tarvex Main", which is
        // how the installed components are named below.
        versions[m.captured(1) + "\\" + m.captured(2) + " " + m.captured(3)] = m.captured(4);
        // The folder comes from the record's application and the file name from its package field,
        // so each record must lead to something that can be fetched.
        const Reply package = get("/content/novarel/" + m.captured(1).toUtf8() + "/" + m.captured(5).toUtf8());
        ASSERT_EQ(package.status, 200) << line.constData();
        const qint64 kb = m.captured(6).toLongLong();
        // The announced size is the byte count rounded up to whole KB. For 3 KB the package must
        // have from 2049 to 3072 bytes.
        EXPECT_GT(package.body.size(), (kb - 1) * 1024) << line.constData();
        EXPECT_LE(package.body.size(), kb * 1024) << line.constData();
    }
    // Read from the source file itself, so the expected version follows that file when it changes.
    const QString language_version =
        QRegularExpression("Version=([0-9.]+)")
            .match(QString::fromLatin1(read_all(testing_support::source_dir() + "/data/language.dat")))
            .captured(1);
    const std::map<QString, QString> installed = {
        {"Tarvex\\Tarvex Main", platform::tarvex_version},
        {"Tarvex\\Language Child", language_version},
        {"SHARED\\Novarel Child", platform::novarel_version},
    };
    // A component missing from the list gives an empty string here, which fails the comparison
    // with its name in the message.
    for (const auto& [component, version] : installed) EXPECT_EQ(versions[component], version) << component.toStdString();
    EXPECT_TRUE(versions.count("SHARED\\Templates Child"));
    EXPECT_TRUE(versions.count("SHARED\\Filtercovers Child"));
    // As on the vendor's Windows server, a trailing dot or blank names the file without it.
    const QByteArray language = data("content/novarel/Tarvex/language.dat");
    for (const QByteArray name : {"language.dat.", "language.dat%20", "language.dat.%20."}) {
        SCOPED_TRACE(name.constData());
        const Reply package = get("/content/novarel/Tarvex/" + name);
        EXPECT_EQ(package.status, 200);
        EXPECT_EQ(package.body, language);
    }
}

TEST_F(VendorStubTest, CoverListHoldsEverySectionWithRealisticTitles) {
    // The service writes its list in Windows-1252.
    const QString text = platform::decode_cp1252(data("cover_list.dat"));
    const QStringList keys = {"CD-DREAMCAST", "CD-MOVIE", "CD-PC", "CD-PSX", "CD-PSX2", "CD-VCD", "CD-XBOX",
                              "DVD-AUDIO", "DVD-MOVIE", "DVD-PC", "DVD-PSX2", "DVD-XBOX", "JEWEL-AUDIO",
                              "JEWEL-DREAMCAST", "JEWEL-PC", "JEWEL-PSX", "JEWEL-VCD", "JEWEL-XBOX"};
    // Captures the number, its fraction, the unit and the file name. In "25k", a tab and
    // "./Night_full.jpg" these are 25, nothing, k and the name; the size and name checks below use
    // the captures by number.
    const QRegularExpression row("^([0-9]+(\\.[0-9]+)?)([kKmM])\t\\./(.+)$");
    qsizetype largest = 0, stored_pictures = 0;
    QStringList all_titles;
    for (const QString& key : keys) {
        // Each section exists twice, as with CD-PC and NEWCD-PC; the second holds the new covers.
        for (const QString& tag : {key, "NEW" + key}) {
            SCOPED_TRACE(tag.toStdString());
            // The search includes the opening bracket, so "[CD-PC]" is not found inside
            // "[NEWCD-PC]".
            const qsizetype open = text.indexOf("[" + tag + "]\n"), close = text.indexOf("[/" + tag + "]\n");
            ASSERT_GE(open, 0);
            ASSERT_GT(close, open);
            // The cut begins at the opening tag, so the first line is the tag itself and is
            // dropped.
            const QStringList lines = text.mid(open, close - open).split('\n', Qt::SkipEmptyParts).mid(1);
            ASSERT_FALSE(lines.isEmpty());
            const bool jewel = key.startsWith("JEWEL-");
            // A jewel title takes two lines, back and front, so its lines are halved to count
            // titles. The sections of new covers are left out of the count.
            if (tag == key) largest = qMax(largest, jewel ? lines.size() / 2 : lines.size());
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QRegularExpressionMatch m = row.match(lines[i]);
                ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
                const QString file = m.captured(4);
                // Jewel rows alternate, with the back at even positions and the front at odd ones.
                // This needs the order of the file, so the lines must not be sorted or filtered
                // further.
                const QString suffix = jewel ? (i % 2 ? "-front.jpg" : "-back.jpg")
                                             : key.startsWith("CD-") ? "-cd.jpg" : "_full.jpg";
                ASSERT_TRUE(file.endsWith(suffix)) << file.toStdString();
                if (jewel && i % 2) {
                    // Removes "-front.jpg", 10 characters, from this row and "-back.jpg", 9
                    // characters, from the row before; what remains must be the same title.
                    EXPECT_EQ(file.chopped(10), lines[i - 1].section("./", 1).chopped(9));
                }
                const QFileInfo stored(stub.data_dir() + "/covers/" + key.toLower() + "/" + disk_name(file));
                // New covers are there to be fetched, at the size the list gives.
                if (tag != key) {
                    ASSERT_TRUE(stored.isFile()) << file.toStdString();
                }
                if (stored.isFile()) {
                    ++stored_pictures;
                    EXPECT_EQ(m.captured(3), "k");
                    // Here the size is rounded to the nearest KB, not up: 10000 bytes are 9.77 KB
                    // and are listed as 10. A fraction in the listed number would parse as 0 and
                    // fail.
                    EXPECT_EQ(m.captured(1).toLongLong(), qRound(stored.size() / 1024.0)) << file.toStdString();
                    EXPECT_GE(stored.size(), 8196);
                }
                // Collects the plain titles, without suffix and with blanks for underscores, for
                // the search over kinds of title at the end.
                all_titles.append(file.chopped(suffix.size()).replace('_', ' '));
            }
        }
    }
    EXPECT_GT(largest, 20000);
    EXPECT_GT(stored_pictures, 300);
    // At least one title of each kind must exist in the whole list, so that code reading it meets
    // these cases.
    const std::pair<const char*, std::function<bool(const QString&)>> kinds[] = {
        {"non-ASCII", [](const QString& t) { return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() > 127; }); }},
        {"ampersand", [](const QString& t) { return t.contains('&'); }},
        {"slash", [](const QString& t) { return t.contains('/'); }},
        {"hash", [](const QString& t) { return t.contains('#'); }},
        {"apostrophe", [](const QString& t) { return t.contains('\''); }},
        {"very long", [](const QString& t) { return t.size() > 180; }},
        {"digit first", [](const QString& t) { return t.front().isDigit(); }},
    };
    for (const auto& [what, test] : kinds)
        EXPECT_TRUE(std::any_of(all_titles.begin(), all_titles.end(), test)) << what;
}

TEST_F(VendorStubTest, FaultsByTitlePrefix) {
    // The stall of 60 seconds far outlasts the 1000 ms that its case waits. At 16 bytes every 0.2
    // seconds, the drip brings roughly 120 bytes within its 1500 ms, far from the whole picture.
    ASSERT_TRUE(stub.set_scenario("stall_seconds = 60\ndrip_bytes = 16\ndrip_interval = 0.2\n"));
    const QByteArray picture = data("faults/picture.jpg");
    ASSERT_GT(picture.size(), 8196);
    struct Case {
        const char* prefix;
        int wait_ms;
        std::function<void(const Reply&)> check;
    } cases[] = {
        {"err500_", 20000, [](const Reply& r) {
             EXPECT_EQ(r.status, 500);
             EXPECT_GE(r.body.size(), 8196);
             EXPECT_TRUE(r.body.startsWith("<html>"));
             EXPECT_TRUE(r.complete());
         }},
        {"odd_", 20000, [](const Reply& r) { EXPECT_EQ(r.body, "Download Failed"); }},
        {"trail_", 20000, [](const Reply& r) { EXPECT_EQ(r.body, "FILE NO LONGER EXISTS\r\n"); }},
        {"small_", 20000, [](const Reply& r) {
             // One byte less than the 8196 that the cover list test demands of stored pictures,
             // yet still a picture that decodes.
             EXPECT_EQ(r.body.size(), 8195);
             EXPECT_TRUE(is_jpeg(r.body));
         }},
        {"stall_", 1000, [](const Reply& r) {
             EXPECT_EQ(r.status, 0);
             // Nothing arrived, but the connection was still open when the wait ran out: a stall
             // and not a hang-up.
             EXPECT_FALSE(r.closed);
         }},
        {"cut_", 20000, [&](const Reply& r) {
             EXPECT_EQ(r.status, 200);
             // The full length is announced, half the picture is sent and the connection closes,
             // so just the announced length shows that bytes are missing.
             EXPECT_EQ(r.length, picture.size());
             EXPECT_EQ(r.body, picture.left(picture.size() / 2));
             EXPECT_TRUE(r.closed);
         }},
        {"endless_", 20000, [&](const Reply& r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_FALSE(r.length.has_value());
             EXPECT_GE(r.body.size(), 8 * picture.size());
             // The reader stopped at its cap of eight picture sizes; the server had not ended the
             // reply.
             EXPECT_FALSE(r.closed);
         }},
        {"redirect_", 20000, [](const Reply& r) {
             EXPECT_EQ(r.status / 100, 3);
             const QUrl target(QString::fromLatin1(r.header("Location")));
             EXPECT_TRUE(target.isValid());
             // The address must be valid but of another scheme, so a client that follows web
             // addresses alone has nowhere to go.
             EXPECT_NE(target.scheme(), "http");
             EXPECT_NE(target.scheme(), "https");
         }},
        {"drip_", 1500, [&](const Reply& r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_EQ(r.length, picture.size());
             EXPECT_GT(r.body.size(), 0);
             EXPECT_LT(r.body.size(), picture.size());
             // What has dripped in must be the true start of the picture, with the connection
             // still open for more.
             EXPECT_TRUE(picture.startsWith(r.body));
             EXPECT_FALSE(r.closed);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // The prefix in the title picks the fault. The cap is what ends the endless case, while
        // the stall and drip cases end by their short waits.
        c.check(get(cover(QByteArray(c.prefix) + "Night_Train_full.jpg"), c.wait_ms, 8 * picture.size()));
    }
    // Each case makes one request, and the broken ones must be logged too.
    EXPECT_EQ(stub.request_log().size(), qsizetype(std::size(cases)));
}

TEST_F(VendorStubTest, ScenarioFaultsPerRoute) {
    QTemporaryDir dir;
    const QString own_list = dir.filePath("list.txt");
    QFile file(own_list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[APP]Tarvex[/APP][TITLE]Tarvex[/TITLE][OBJECT]Main[/OBJECT][VER]9.9.9[/VER]");
    file.close();
    const QByteArray small = data("faults/small.jpg");
    const QByteArray picture = data("covers/dvd-movie/Apartment_#9_full.jpg");
    const QByteArray templates = "/content/novarel/SHARED/Templates.dat";
    // Each row gives the scenario line, the request that should feel it, the status expected and a
    // check of the reply.
    struct Case {
        QByteArray scenario;
        QByteArray target;
        int status;
        std::function<void(const Reply&)> check;
    } cases[] = {
        {"stats = 500", stats_request, 500, [](const Reply& r) { EXPECT_GE(r.body.size(), 8196); }},
        {"stats = text <html><body>Error</body></html>", stats_request, 200,
         [](const Reply& r) { EXPECT_EQ(r.body, "<html><body>Error</body></html>"); }},
        {"covers_needed = 404", covers_needed_request, 404, [](const Reply&) {}},
        {"list = text BAD PASSWORD\\r\\n", list_request, 200,
         [](const Reply& r) { EXPECT_EQ(r.body, "BAD PASSWORD\r\n"); }},
        {"list = small_jpeg", list_request, 200, [&](const Reply& r) { EXPECT_EQ(r.body, small); }},
        {"cover = 500", cover("Apartment_%239_full.jpg"), 500, [](const Reply&) {}},
        {"update_list = 404", update_list_request, 404, [](const Reply&) {}},
        {"update_list = file " + own_list.toUtf8(), update_list_request, 200,
         [](const Reply& r) { EXPECT_TRUE(r.body.contains("[VER]9.9.9[/VER]")); }},
        // A package the stand-in does not hold: the file in its place, as a package.
        {"package = file " + own_list.toUtf8(), "/content/novarel/Tarvex/NOT-HELD.DAT", 200, [](const Reply& r) {
             EXPECT_TRUE(r.body.contains("[VER]9.9.9[/VER]"));
             EXPECT_EQ(r.header("Content-Type"), "application/octet-stream");
         }},
        // The stand-in's own list, each record offering the hostile version.
        {"update_list = version 9999999999999999999.1", update_list_request, 200, [&](const Reply& r) {
             const QByteArray own = data("content/novarel/UpdateList/nv41engine.txt");
             // The number of replaced versions must equal the number of records in the list, so no
             // record may be missed or doubled.
             EXPECT_EQ(r.body.count("[VER]9999999999999999999.1[/VER]"), own.count("[VER]"));
             EXPECT_GE(own.count("[VER]"), 2);
             // With the version fields taken out of both texts, the remainder must be identical,
             // so nothing besides the versions was changed.
             EXPECT_EQ(QString::fromLatin1(r.body).remove("[VER]9999999999999999999.1[/VER]"),
                       QString::fromLatin1(own).remove(QRegularExpression(R"(\[VER\][^[]*\[/VER\])")));
         }},
        // More than announced: a reader that takes the length at its word gets the start of the picture.
        {"cover = overlong 4000", cover("Apartment_%239_full.jpg"), 200, [&](const Reply& r) {
             EXPECT_EQ(r.length, 4000);
             // This can be seen because http_get does not treat a body longer than announced as
             // complete and goes on reading.
             EXPECT_GT(r.body.size(), 4000);
             EXPECT_TRUE(picture.startsWith(r.body));
         }},
        {"package = cut", templates, 200, [&](const Reply& r) {
             // The announced length is that of the whole file, so half of it is where the cut must
             // fall.
             EXPECT_EQ(r.body, data("content/novarel/SHARED/Templates.dat").left(*r.length / 2));
             EXPECT_TRUE(r.closed);
         }},
        // A range nobody asked for: the first half, said to be part of the whole.
        {"package = partial", templates, 206, [&](const Reply& r) {
             const QByteArray whole = data("content/novarel/SHARED/Templates.dat");
             EXPECT_EQ(r.body, whole.left(whole.size() / 2));
             EXPECT_TRUE(r.complete());
             // The last position is counted from zero. A file of 1001 bytes has a first half of
             // 500 and gives "bytes 0-499/1001".
             EXPECT_EQ(r.header("Content-Range"),
                       "bytes 0-" + QByteArray::number(whole.size() / 2 - 1) + "/" + QByteArray::number(whole.size()));
         }},
        // Cut at a line end, with no length: nothing in the reply tells it was cut.
        {"package = cut_line 1000", templates, 200, [&](const Reply& r) {
             const QByteArray whole = data("content/novarel/SHARED/Templates.dat");
             EXPECT_FALSE(r.length);
             EXPECT_TRUE(r.closed);
             EXPECT_TRUE(r.body.endsWith('\n'));
             // The cut falls at a line end at or below 1000 bytes. The lower bound makes sure that
             // it is one near the limit and not some earlier one.
             EXPECT_GT(r.body.size(), 900);
             EXPECT_LE(r.body.size(), 1000);
             EXPECT_EQ(r.body, whole.left(r.body.size()));
         }},
        {"package = template_named My Own", templates, 200, [&](const Reply& r) {
             const QByteArray whole = data("content/novarel/SHARED/Templates.dat");
             const qsizetype first = whole.indexOf("Template_Name=");
             const qsizetype end = whole.indexOf('\r', first);
             // The remainder starts at the carriage return, so the line end after the replaced
             // name is kept.
             EXPECT_EQ(r.body, whole.left(first) + "Template_Name=My Own" + whole.mid(end));
         }},
        // A whole, well-formed language file with one language left out: its
        // entry, its texts and one of the Count gone, the rest as it was.
        {"package = drop_language Deutsch", "/content/novarel/Tarvex/language.dat", 200, [&](const Reply& r) {
             const QByteArray whole = data("content/novarel/Tarvex/language.dat");
             // Everything from the German section on is dropped, which fits as long as that
             // section is the last in the file.
             QByteArray expected = whole.left(whole.indexOf("[Deutsch]"));
             expected.replace("Count=2", "Count=1").replace("[2]\r\nCover=Deutsch\r\n\r\n", "");
             EXPECT_EQ(r.body, expected);
         }},
        // One measure of one vendor template corrected, nothing else changed.
        {"package = template_fixed TopX1=2.41 Avery [US] Regular", templates, 200, [&](const Reply& r) {
             const QByteArray whole = data("content/novarel/SHARED/Templates.dat");
             // The inner search finds the template's name and the outer one the first TopX1 after
             // it, which is that template's own.
             const qsizetype at = whole.indexOf("TopX1=", whole.indexOf("Template_Name=Avery [US] Regular"));
             EXPECT_EQ(r.body, whole.left(at) + "TopX1=2.41" + whole.mid(whole.indexOf('\r', at)));
             // Guards against a data file that already holds 2.41, where the scenario would change
             // nothing and the check above would still pass.
             EXPECT_NE(r.body, whole);
         }},
        {"package = utf16", templates, 200, [&](const Reply& r) {
             const QByteArray whole = data("content/novarel/SHARED/Templates.dat");
             // The two leading bytes are the little-endian byte order mark; after it each
             // character takes its low byte first.
             EXPECT_EQ(r.body, "\xff\xfe" + QStringEncoder(QStringConverter::Utf16LE)(QString::fromUtf8(whole)));
             // The length 2 is given because a plain string would end at the zero byte. A line
             // feed in this encoding is 0A 00.
             EXPECT_TRUE(r.body.endsWith(QByteArray("\n\0", 2)));
         }},
        // Compressed though nobody asked for it, and said so.
        {"package = encoded gzip", templates, 200, [&](const Reply& r) {
             const QByteArray whole = data("content/novarel/SHARED/Templates.dat");
             EXPECT_EQ(r.header("Content-Encoding"), "gzip");
             // The announced length counts the compressed bytes, since those are what travels.
             EXPECT_TRUE(r.complete());
             EXPECT_TRUE(r.body.startsWith("\x1f\x8b"));
             // The gzip trailer ends with the length of what it holds.
             const auto* end = reinterpret_cast<const uchar*>(r.body.constData() + r.body.size() - 4);
             EXPECT_EQ(qFromLittleEndian<quint32>(end), quint32(whole.size()));
         }},
        {"package = encoded deflate " + own_list.toUtf8(), "/content/novarel/Tarvex/NOT-HELD.TXT", 200,
         [&](const Reply& r) {
             EXPECT_EQ(r.header("Content-Encoding"), "deflate");
             EXPECT_EQ(r.header("Content-Type"), "application/octet-stream");
             // qUncompress expects the unpacked size as four big-endian bytes before the zlib
             // data. The reply has no such prefix, so it is put in front here.
             QByteArray sized(4, '\0');
             qToBigEndian<quint32>(quint32(read_all(own_list).size()), sized.data());
             EXPECT_EQ(qUncompress(sized + r.body), read_all(own_list));
         }},
        {"package = transfer_encoded gzip", templates, 200, [&](const Reply& r) {
             EXPECT_EQ(r.header("Transfer-Encoding"), "gzip, chunked");
             EXPECT_FALSE(r.length);
             // Chunks of a gzip stream, then the last, empty chunk.
             const qsizetype first = r.body.indexOf("\r\n");
             ASSERT_GT(first, 0);
             // The first line is the chunk's size in hexadecimal, so "1a3" would stand for 419
             // bytes. The gzip mark must follow directly after its line end.
             EXPECT_GT(r.body.left(first).toInt(nullptr, 16), 0);
             EXPECT_EQ(r.body.mid(first + 2, 2), "\x1f\x8b");
             EXPECT_TRUE(r.body.endsWith("\r\n0\r\n\r\n"));
         }},
        {"package = encoded identity", templates, 200, [&](const Reply& r) {
             EXPECT_EQ(r.header("Content-Encoding"), "identity");
             EXPECT_EQ(r.body, data("content/novarel/SHARED/Templates.dat"));
         }},
        // Each record of the stand-in's own list, at one version and then at the other.
        {"update_list = versions 8.0.0 9.0.0", update_list_request, 200, [&](const Reply& r) {
             const QByteArray own = data("content/novarel/UpdateList/nv41engine.txt");
             // Trimming first removes the final line end, which would otherwise add an empty
             // record; the carriage returns of the other lines are trimmed one by one below.
             const QList<QByteArray> records = own.trimmed().split('\n');
             ASSERT_GE(records.size(), 2);
             QByteArray expected;
             for (const QByteArray& line : records)
                 for (const char* v : {"8.0.0", "9.0.0"})
                     expected += QString::fromLatin1(line.trimmed())
                                     .replace(QRegularExpression(R"(\[VER\][^[]*\[/VER\])"), QString("[VER]%1[/VER]").arg(v))
                                     .toLatin1() +
                                 "\r\n";
             EXPECT_EQ(r.body, expected);
         }},
        // A line the stand-in cannot read is skipped: the route answers normally.
        {"list = explode", list_request, 200, [&](const Reply& r) { EXPECT_EQ(r.body, data("cover_list.dat")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario.constData());
        // A new scenario replaces the one before. The cover check below depends on this, as it
        // also runs after rows that had broken the cover route.
        ASSERT_TRUE(stub.set_scenario(c.scenario + "\n"));
        const Reply reply = get(c.target);
        EXPECT_EQ(reply.status, c.status);
        c.check(reply);
        // Only the named route is touched.
        if (!c.scenario.startsWith("cover")) {
            EXPECT_EQ(get(cover("Apartment_%239_full.jpg")).body, picture);
        }
    }
}

// Points the program's server constants at the stand-in for one test.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const QHash<QByteArray, QString>& values) {
        for (auto it = values.begin(); it != values.end(); ++it) {
            // Keeps the old value before overwriting it. A variable that was not set is stored as
            // an empty optional, which differs from one set to an empty text.
            saved_[it.key()] = qEnvironmentVariableIsSet(it.key()) ? std::optional(qgetenv(it.key())) : std::nullopt;
            qputenv(it.key(), it.value().toUtf8());
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            // Variables that did not exist before are removed again, not left behind as empty
            // ones.
            if (value) qputenv(name.constData(), *value);
            else qunsetenv(name.constData());
        }
    }

private:
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

TEST_F(VendorStubTest, UploadWithTheProgramsAccountLandsInTheMemberFolder) {
    testing_support::TestPlaces places;
    ScopedEnvironment environment(stub.environment());
    tarvex::set_server_constants();
    QByteArray bytes = data("faults/picture.jpg");
    const QString local = places.write("upload/My Cover.jpg", bytes);
    const QString member = stub.ftp_root() + "/member_submissions/vex_uploader";
    // Removes what an earlier run left, so that CreateFTPDirectory has a folder to create and the
    // file found at the end comes from this upload.
    QDir(member).removeRecursively();

    tarvex::cFTP ftp;
    ASSERT_TRUE(tarvex::establish_connection(ftp)) << ftp.GetLastErrorMessage().toStdString();
    ASSERT_TRUE(ftp.SetFTPDirectory("member_submissions")) << ftp.GetLastErrorMessage().toStdString();
    ASSERT_TRUE(ftp.CreateFTPDirectory("vex_uploader")) << ftp.GetLastErrorMessage().toStdString();
    // Creating a folder does not enter it; this step makes it the target of the upload.
    ASSERT_TRUE(ftp.SetFTPDirectory("vex_uploader"));
    // The picture must arrive byte for byte, and a text transfer may rewrite line ends.
    ftp.SetTransferBinary();
    ASSERT_TRUE(ftp.FTPUploadFile(local, "My Cover.jpg")) << ftp.GetLastErrorMessage().toStdString();
    ftp.CloseConnection();
    EXPECT_EQ(read_all(member + "/My Cover.jpg"), bytes);
}

TEST_F(VendorStubTest, ReadOnlyAccountCannotWrite) {
    testing_support::TestPlaces places;
    const QString local = places.write("upload/cover.jpg", data("faults/small.jpg"));
    tarvex::cFTP ftp;
    ASSERT_TRUE(ftp.OpenConnection(stub.host(), QString::number(stub.ftp_port()), VendorStub::ftp_reader,
                                   VendorStub::ftp_reader_password))
        << ftp.GetLastErrorMessage().toStdString();
    // Entering the folder must work for this account, so the failures that follow concern writing
    // and not access as a whole.
    ASSERT_TRUE(ftp.SetFTPDirectory("member_submissions"));
    EXPECT_FALSE(ftp.CreateFTPDirectory("vex_reader"));
    EXPECT_FALSE(ftp.FTPUploadFile(local, "cover.jpg"));
    ftp.CloseConnection();
    // The disk is checked as well, since a refused command could still have left something behind.
    EXPECT_FALSE(QFileInfo::exists(stub.ftp_root() + "/member_submissions/vex_reader"));
    EXPECT_FALSE(QFileInfo::exists(stub.ftp_root() + "/member_submissions/cover.jpg"));
}

// A cut or stalled STOR keeps the bytes that came before the fault; a file
// shorter than the fault's byte count and the listings go through.
TEST_F(VendorStubTest, UploadFaultsStrikeAfterTheirBytes) {
    testing_support::TestPlaces places;
    QByteArray bytes(60000, '\0');
    // A pattern that changes from byte to byte and repeats after 256, so lost or shifted bytes are
    // likely to show in the comparison below.
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 13);
    const QString big = places.write("upload/big.jpg", bytes);
    // 600 bytes stay below the fault's 20000, while the 60000 of the big file go well beyond it.
    const QString small = places.write("upload/small.jpg", bytes.left(600));
    const QString member = stub.ftp_root() + "/member_submissions";
    ScopedEnvironment environment(stub.environment());
    tarvex::set_server_constants();
    const struct {
        const char* scenario;
        const char* failure;  // the client's error text: the server's 426, or the broken send when that came first
    } cases[] = {{"upload = cut 20000", "^426 |error code: 55 "}, {"upload = stall 20000\nstall_seconds = 5", "error code: 28 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        ASSERT_TRUE(stub.set_scenario(c.scenario));
        tarvex::cFTP ftp;
        ftp.set_timeouts({5, 2});  // short, so the stall shows soon
        ASSERT_TRUE(tarvex::establish_connection(ftp)) << ftp.GetLastErrorMessage().toStdString();
        ASSERT_TRUE(ftp.SetFTPDirectory("member_submissions"));
        ftp.SetTransferBinary();
        // The small file goes first over the same connection and scenario, which shows that the
        // fault depends on the bytes sent and is not there from the start.
        EXPECT_TRUE(ftp.FTPUploadFile(small, "small.jpg")) << ftp.GetLastErrorMessage().toStdString();
        EXPECT_FALSE(ftp.FTPUploadFile(big, "big.jpg"));
        EXPECT_TRUE(ftp.GetLastErrorMessage().contains(QRegularExpression(QLatin1String(c.failure))))
            << ftp.GetLastErrorMessage().toStdString();
        // The listing is asked for on the connection whose upload just failed, so the client has
        // to recover without a new login.
        EXPECT_NE(ftp.GetDirectoryListing("*.jpg"), nullptr) << ftp.GetLastErrorMessage().toStdString();
        ftp.CloseConnection();
        EXPECT_EQ(read_all(member + "/small.jpg"), bytes.left(600));
        // Exactly the first 20000 bytes must be kept, not an empty file and not a few bytes more.
        EXPECT_EQ(read_all(member + "/big.jpg"), bytes.left(20000));
        // Removes both files so that the next case cannot pass on what this one stored.
        QFile::remove(member + "/small.jpg");
        QFile::remove(member + "/big.jpg");
    }
}

// A second stand-in of its own, so stopping it leaves the shared one alone.
TEST_F(VendorStubTest, StopsCleanlyOnTerminateAndWhenItsInputEnds) {
    const std::pair<const char*, std::function<void(QProcess&)>> ways[] = {
        {"SIGTERM", [](QProcess& p) { p.terminate(); }},
        {"end of input", [](QProcess& p) { p.closeWriteChannel(); }},
    };
    for (const auto& [what, stop] : ways) {
        SCOPED_TRACE(what);
        QTemporaryDir work;
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Works in a folder of its own, so its request log is separate. The extra option makes the
        // end of input a reason to stop, which the second case uses.
        process.start(VendorStub::python(), stub.arguments_for(work.path()) << "--stop-on-eof");
        // The first line of output tells that the server is up and on which port; nothing can be
        // asked of it before that.
        ASSERT_TRUE(process.waitForReadyRead(30000));
        const auto fields = testing_support::parse_vendor_stub_banner(process.readLine());
        const int port = fields.value("http").toInt();
        // A banner without a usable port parses as 0 and ends the test here.
        ASSERT_GT(port, 0);
        EXPECT_EQ(fields.value("log"), work.filePath("requests.log"));
        // Shows that the server really answered before it is stopped; otherwise the refused
        // connection at the end would prove little.
        EXPECT_EQ(http_get(port, list_request).status, 200);
        stop(process);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        // The port must be given up as well as the process ended.
        EXPECT_FALSE(socket.waitForConnected(2000));
    }
}

// The data folder is shared between runs because the same seed gives the same bytes.
TEST_F(VendorStubTest, GeneratorGivesTheSameDataEveryTime) {
    QTemporaryDir fresh;
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    generator.start(VendorStub::python(), {testing_support::source_dir() + "/tools/vendor_stub/catalogue.py",
                                           fresh.filePath("data")});
    ASSERT_TRUE(generator.waitForFinished(100000));
    ASSERT_EQ(generator.exitCode(), 0);
    QStringList files;
    // Takes in hidden files and all subfolders, with paths relative to the data folder so that the
    // two trees can be compared.
    for (QDirIterator it(stub.data_dir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files.append(QDir(stub.data_dir()).relativeFilePath(it.next()));
    QStringList fresh_files;
    for (QDirIterator it(fresh.filePath("data"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        fresh_files.append(QDir(fresh.filePath("data")).relativeFilePath(it.next()));
    // The iterator promises no order, so both lists are sorted before they are compared.
    files.sort();
    fresh_files.sort();
    // The names are compared first, so an extra or missing file in either tree is caught; the loop
    // after it goes through one list alone.
    ASSERT_EQ(files, fresh_files);
    for (const QString& file : files)
        ASSERT_EQ(read_all(stub.data_dir() + "/" + file), read_all(fresh.filePath("data/" + file))) << file.toStdString();
}

}  // namespace
