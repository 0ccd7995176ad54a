// FTP server replies as the client reads them: a loopback server answers the
// client's commands (log-in, folder change, size, listing) with reply texts
// cut from the input, one per command. A client still waiting for more of a
// reply gets the next one after a short silence, a reply "DATA <bytes>" sends
// the bytes over the last PASV's data connection and closes it, and when the
// replies run out the server drops the connection: every exchange can end
// without the client's own timeouts, so a run takes milliseconds.
//
// The client must end every exchange with a result: each call returns well
// within the client's timeouts (a hang fails), a failed call leaves an error
// text, a connection is open exactly when the log-in succeeded, a folder
// change that succeeded is the current folder, and a listing holds only
// entries that match its pattern.
#include "fuzz_support.h"

#include "../tests/foundation/ftp_scripted_server.h"
#include "foundation/cFTP.h"
#include "foundation/ftp_listing.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTcpSocket>

using ftp_testing::FtpScript;
using ftp_testing::ScriptedFtpServer;
using ftp_testing::ScriptedSession;

namespace {

constexpr int silence_ms = 2;    // a client with a whole reply sends its next command well within this
constexpr int max_replies = 32;  // bounds a run's length
constexpr tarvex::FtpTimeouts timeouts{2, 1};
// Every exchange ends once the replies are used up; a call that takes as long
// as the client's own timeouts and more hangs on something the server closed.
constexpr qint64 longest_call_ms = (timeouts.connect_seconds + timeouts.low_speed_seconds) * 1000 + 2000;

// The replies of the running input, taken in order by the server's thread.
struct Replies {
    QMutex mutex;
    QByteArrayList left;
};

Replies& replies() {
    static Replies r;
    return r;
}

void answer_next(ScriptedSession& s, const QByteArray&) {
    QByteArray reply;
    {
        QMutexLocker lock(&replies().mutex);
        if (replies().left.isEmpty()) return s.drop();
        reply = replies().left.takeFirst();
    }
    if (reply == "PASV") return s.answer_pasv();  // lets a listing reach its data connection
    if (reply.startsWith("DATA ")) {
        if (QTcpSocket* data = s.accept_data(silence_ms)) {
            data->write(reply.mid(5));
            s.close_data();
        }
        return;
    }
    s.send_raw(reply + "\r\n");
}

ScriptedFtpServer& server() {
    static ScriptedFtpServer* s = [] {
        FtpScript script;
        for (const char* verb : {"USER", "PASS", "PWD", "CWD", "TYPE", "EPSV", "SIZE", "MDTM", "MLSD", "LIST", "NLST",
                                 "QUIT", "PASV"})
            script.handlers[verb] = answer_next;
        script.on_silence = answer_next;
        script.silence_ms = silence_ms;
        auto* server = new ScriptedFtpServer(script);
        return server;
    }();
    return *s;
}

// Runs one call of the client, and fails when it does not end in time.
template <class Call>
auto timed(const char* name, Call call) {
    QElapsedTimer clock;
    clock.start();
    auto result = call();
    if (clock.elapsed() > longest_call_ms)
        fuzz_support::fail("a call did not end in time:", QStringLiteral("%1 took %2 ms").arg(name).arg(clock.elapsed()));
    return result;
}

void expect_error_text(const tarvex::cFTP& ftp, const char* call) {
    if (ftp.GetLastErrorMessage().isEmpty()) fuzz_support::fail("a failed call left no error text:", call);
}

void exchange(tarvex::cFTP& ftp, const QString& port) {
    const bool opened = timed("OpenConnection", [&] {
        return ftp.OpenConnection(QStringLiteral("127.0.0.1"), port, QStringLiteral("u@example.org"), QStringLiteral("pw"));
    });
    if (ftp.is_connected() != opened) fuzz_support::fail("connected after a failed log-in, or not after a good one");
    if (!opened) return expect_error_text(ftp, "OpenConnection");
    (void)ftp.GetFTPDirectory();
    if (timed("SetFTPDirectory", [&] { return ftp.SetFTPDirectory(QStringLiteral("member_submissions")); })) {
        if (!ftp.GetFTPDirectory().endsWith(QLatin1String("/member_submissions")))
            fuzz_support::fail("the folder changed to is not the current one:", ftp.GetFTPDirectory());
    } else {
        expect_error_text(ftp, "SetFTPDirectory");
    }
    const qint32 size = timed("GetFTPFileSize", [&] { return ftp.GetFTPFileSize(QStringLiteral("a.jpg")); });
    if (size < -2) fuzz_support::fail("a size below -2:", QString::number(size));
    if (size == -2) expect_error_text(ftp, "GetFTPFileSize");
    const auto listing = timed("GetDirectoryListing", [&] { return ftp.GetDirectoryListing(QStringLiteral("*.jpg")); });
    if (!listing) return;
    if (listing->Count() == 0) fuzz_support::fail("an empty listing instead of none");
    for (const tarvex::cDirItem& item : *listing)
        if (!tarvex::ftp_listing::name_matches(QStringLiteral("*.jpg"), item.Name))
            fuzz_support::fail("a listed entry does not match the pattern:", item.Name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::places();
    ScriptedFtpServer& s = server();
    {
        QMutexLocker lock(&replies().mutex);
        replies().left = fuzz_support::bytes_of(data, std::min<size_t>(size, 4096)).split('\0').mid(0, max_replies);
    }
    tarvex::cFTP ftp;
    ftp.SetModePassive();
    ftp.set_timeouts(timeouts);
    exchange(ftp, s.port_text());
    timed("CloseConnection", [&] {
        ftp.CloseConnection();
        return 0;
    });
    return 0;
}
