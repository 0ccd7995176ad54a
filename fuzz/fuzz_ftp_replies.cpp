// FTP server replies as the client reads them: a loopback server answers the
// client's commands (log-in, folder change, size, listing) with reply texts
// cut from the input, one per command, and drops the connection when they run
// out. The client must end every exchange with a result, never hang or crash.
#include "fuzz_support.h"

#include "../tests/foundation/ftp_scripted_server.h"
#include "foundation/cFTP.h"

#include <QMutex>

using ftp_testing::FtpScript;
using ftp_testing::ScriptedFtpServer;
using ftp_testing::ScriptedSession;

namespace {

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
    s.send_raw(reply + "\r\n");
}

ScriptedFtpServer& server() {
    static ScriptedFtpServer* s = [] {
        FtpScript script;
        for (const char* verb : {"USER", "PASS", "PWD", "CWD", "TYPE", "EPSV", "SIZE", "MDTM", "MLSD", "LIST", "NLST",
                                 "QUIT", "PASV"})
            script.handlers[verb] = answer_next;
        auto* server = new ScriptedFtpServer(script);
        return server;
    }();
    return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::places();
    ScriptedFtpServer& s = server();
    {
        QMutexLocker lock(&replies().mutex);
        replies().left = fuzz_support::bytes_of(data, std::min<size_t>(size, 4096)).split('\0');
    }
    tarvex::cFTP ftp;
    ftp.SetModePassive();
    ftp.set_timeouts({2, 1});
    if (ftp.OpenConnection(QStringLiteral("127.0.0.1"), s.port_text(), QStringLiteral("u@example.org"),
                           QStringLiteral("pw"))) {
        (void)ftp.GetFTPDirectory();
        (void)ftp.SetFTPDirectory(QStringLiteral("member_submissions"));
        (void)ftp.GetFTPFileSize(QStringLiteral("a.jpg"));
        (void)ftp.GetDirectoryListing(QStringLiteral("*.jpg"));
    }
    (void)ftp.GetLastErrorMessage();
    ftp.CloseConnection();
    return 0;
}
