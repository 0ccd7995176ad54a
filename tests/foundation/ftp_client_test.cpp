// The FTP client against a real FTP server on loopback.
#include "ftp_fixture.h"

#include "foundation/mod_ftp.h"
#include "foundation/mod_secure.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

using ftp_testing::FtpServerTest;
using ftp_testing::FtpTestServer;
using ftp_testing::ProgressLog;
using tarvex::cFTP;

namespace {

int free_port_nobody_listens_on() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();  // closed again when `probe` goes away
}

}  // namespace

TEST_F(FtpServerTest, OpenConnectionLogsInAndStartsInTheLoginFolder) {
    ASSERT_TRUE(connect_writer()) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_TRUE(ftp.is_connected());
    EXPECT_EQ(ftp.GetFTPDirectory(), "/");
    const QByteArrayList log = server->log();
    EXPECT_TRUE(log.contains("USER") && log.contains("PASS"));

    // A second OpenConnection replaces the first one.
    ASSERT_TRUE(connect_reader());
    EXPECT_EQ(server->log().count("CONNECT"), 2);

    ftp.CloseConnection();
    EXPECT_FALSE(ftp.is_connected());
    EXPECT_TRUE(ftp.GetFTPDirectory().isEmpty());
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("FtpGetCurrentDirectory error code: "));
}

TEST_F(FtpServerTest, OpenConnectionFailuresComeBackAsFalseWithTheirText) {
    EXPECT_FALSE(ftp.OpenConnection("127.0.0.1", server->port_text(), "writer", "wrong"));
    EXPECT_FALSE(ftp.is_connected());
    EXPECT_EQ(ftp.GetLastErrorMessage(), "530 Authentication failed.");

    EXPECT_FALSE(ftp.OpenConnection("127.0.0.1", QString::number(free_port_nobody_listens_on()),
                                    "writer", "secret"));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("InternetConnect error code: 7 Message: "))
        << ftp.GetLastErrorMessage().toStdString();

    for (const char* port : {"abc", "0", "65536", "-21", "", "21x"}) {
        SCOPED_TRACE(port);
        EXPECT_FALSE(ftp.OpenConnection("127.0.0.1", port, "writer", "secret"));
        EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("InternetConnect error code: "));
        EXPECT_TRUE(ftp.GetLastErrorMessage().contains("1 to 65535"));
    }
    for (const char* host : {"", "127.0.0.1/x", "user@127.0.0.1", "127.0.0.1\r\nQUIT"}) {
        SCOPED_TRACE(host);
        EXPECT_FALSE(ftp.OpenConnection(host, server->port_text(), "writer", "secret"));
        EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("InternetConnect error code: "));
    }
    EXPECT_EQ(server->log().count("CONNECT"), 1);  // only the wrong password got through

    // None of the failures leaves the object unusable.
    ASSERT_TRUE(connect_writer()) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(ftp.GetFTPDirectory(), "/");
}

TEST_F(FtpServerTest, UploadSendsBlocksOf255AndReportsEachThenTheRemainder) {
    struct Case {
        int size;
        std::vector<qint64> done;
    };
    const std::vector<Case> cases = {
        {600, {255, 510, 600}}, {510, {255, 510, 510}}, {0, {0}}, {254, {254}}, {256, {255, 256}}};
    ASSERT_TRUE(connect_writer());
    ftp.SetTransferBinary();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray bytes = every_byte_value(4).left(c.size);
        const QString name = QString("up%1.bin").arg(c.size);
        ProgressLog progress(ftp);
        ASSERT_TRUE(ftp.FTPUploadFile(local(name, bytes), name))
            << ftp.GetLastErrorMessage().toStdString();
        std::vector<qint64> done;
        for (const auto& [d, total] : progress.events) {
            done.push_back(d);
            EXPECT_EQ(total, c.size);
        }
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(remote(name), bytes);
        ftp.disconnect(&ftp, &cFTP::FileTransferProgress, nullptr, nullptr);
    }
}

TEST_F(FtpServerTest, UploadIsByteIdenticalInBinaryModeBothActiveAndPassive) {
    QByteArray bytes = every_byte_value(1);
    for (int i = 0; i < 4000; ++i) bytes.append(static_cast<char>((i * 7919) % 256));
    bytes.append("\r\n\n\r");
    for (const bool passive : {false, true}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        passive ? ftp.SetModePassive() : ftp.SetModeActive();
        ASSERT_TRUE(connect_writer());
        ftp.SetTransferBinary();
        const QString name = passive ? "passive.bin" : "active.bin";
        ASSERT_TRUE(ftp.FTPUploadFile(local(name, bytes), name))
            << ftp.GetLastErrorMessage().toStdString();
        EXPECT_EQ(remote(name), bytes);
        const QByteArrayList log = server->log();
        EXPECT_TRUE(passive ? (log.contains("EPSV") || log.contains("PASV"))
                            : (log.contains("EPRT") || log.contains("PORT")));
    }
}

TEST_F(FtpServerTest, TransferTypeReachesTheServerAtTheNextTransfer) {
    const QString text = local("text.txt", "one\r\ntwo\r\n");
    ASSERT_TRUE(connect_writer());
    EXPECT_EQ(ftp.transfer_type(), cFTP::transfer_ascii);  // the default
    ASSERT_TRUE(ftp.FTPUploadFile(text, "ascii.txt"));
    EXPECT_EQ(type_commands(), QByteArrayList{"TYPE A"});
    ftp.SetTransferBinary();
    EXPECT_EQ(ftp.transfer_type(), cFTP::transfer_binary);
    ASSERT_TRUE(ftp.FTPUploadFile(text, "binary.txt"));
    EXPECT_EQ(type_commands(), (QByteArrayList{"TYPE A", "TYPE I"}));
    EXPECT_EQ(remote("binary.txt"), "one\r\ntwo\r\n");
    ftp.SetTransferASCII();
    ASSERT_TRUE(ftp.SimpleFTPGetFile(local("back.txt", "old"), "binary.txt"));
    EXPECT_EQ(type_commands().last(), "TYPE A");
}

TEST_F(FtpServerTest, UploadWithBlankNamesFailsWithoutTouchingTheServer) {
    ASSERT_TRUE(connect_writer());
    const int before = commands_received();
    EXPECT_FALSE(ftp.FTPUploadFile("", "name.jpg"));
    EXPECT_FALSE(ftp.FTPUploadFile(local("a.jpg", "x"), "   "));
    EXPECT_TRUE(ftp.GetLastErrorMessage().isEmpty());
    EXPECT_EQ(commands_received(), before);
    // Both texts are trimmed before use.
    ASSERT_TRUE(ftp.FTPUploadFile("  " + local("b.jpg", "bee") + " ", " b.jpg "));
    EXPECT_EQ(remote("b.jpg"), "bee");
}

TEST_F(FtpServerTest, UploadRefusedByTheServerCarriesItsReply) {
    ASSERT_TRUE(connect_reader());
    ProgressLog progress(ftp);
    EXPECT_FALSE(ftp.FTPUploadFile(local("c.jpg", QByteArray(600, 'c')), "c.jpg"));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("550 ")) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_TRUE(progress.events.empty());
    EXPECT_FALSE(QFile::exists(server->root() + "/c.jpg"));

    // A local file that cannot be read fails before the server hears of it.
    EXPECT_FALSE(ftp.FTPUploadFile(places.root() + "/missing.jpg", "m.jpg"));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("FtpOpenFile:PutFile error code: "));
    EXPECT_FALSE(server->log().contains("STOR") && QFile::exists(server->root() + "/m.jpg"));
}

TEST_F(FtpServerTest, FolderOperationsUseTheClientSideCurrentFolder) {
    ASSERT_TRUE(connect_writer());
    EXPECT_FALSE(ftp.SetFTPDirectory("member_submissions"));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("550 ")) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(ftp.GetFTPDirectory(), "/");

    ASSERT_TRUE(ftp.CreateFTPDirectory("member_submissions"));
    ASSERT_TRUE(ftp.SetFTPDirectory("member_submissions"));
    EXPECT_EQ(ftp.GetFTPDirectory(), "/member_submissions");
    ASSERT_TRUE(ftp.CreateFTPDirectory("vex_anonymous"));
    ASSERT_TRUE(ftp.SetFTPDirectory("vex_anonymous"));
    EXPECT_EQ(ftp.GetFTPDirectory(), "/member_submissions/vex_anonymous");
    ftp.SetTransferBinary();
    ASSERT_TRUE(ftp.FTPUploadFile(local("cover one.jpg", "jpeg"), "cover one.jpg"));
    EXPECT_EQ(remote("member_submissions/vex_anonymous/cover one.jpg"), "jpeg");
    // All of that went over the one control connection of the login.
    EXPECT_EQ(server->log().count("CONNECT"), 1);
    EXPECT_EQ(server->log().count("USER"), 1);

    ASSERT_TRUE(ftp.RenameFTPFile("cover one.jpg", "cover two.jpg"));
    EXPECT_EQ(remote("member_submissions/vex_anonymous/cover two.jpg"), "jpeg");
    EXPECT_FALSE(ftp.RenameFTPFile("no such.jpg", "x.jpg"));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("550 "));
    ASSERT_TRUE(ftp.DeleteFTPFile("cover two.jpg"));
    EXPECT_FALSE(QFile::exists(server->root() + "/member_submissions/vex_anonymous/cover two.jpg"));
    EXPECT_FALSE(ftp.DeleteFTPFile("cover two.jpg"));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("550 "));

    ASSERT_TRUE(ftp.SetFTPDirectory(".."));
    EXPECT_EQ(ftp.GetFTPDirectory(), "/member_submissions");
    ASSERT_TRUE(ftp.RemoveFTPDirectory("vex_anonymous"));
    EXPECT_FALSE(QDir(server->root() + "/member_submissions/vex_anonymous").exists());
    ASSERT_TRUE(ftp.SetFTPDirectory("/"));
    EXPECT_EQ(ftp.GetFTPDirectory(), "/");
    EXPECT_FALSE(ftp.CreateFTPDirectory("member_submissions"));  // already there
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("550 "));
}

TEST_F(FtpServerTest, ReadOnlyAccountCannotChangeFolders) {
    put_remote("keep/file.txt", "k");
    ASSERT_TRUE(connect_reader());
    EXPECT_FALSE(ftp.CreateFTPDirectory("new"));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("550 "));
    EXPECT_FALSE(ftp.DeleteFTPFile("keep/file.txt"));
    EXPECT_FALSE(ftp.RemoveFTPDirectory("keep"));
    EXPECT_EQ(remote("keep/file.txt"), "k");
}

TEST_F(FtpServerTest, SimpleTransfersCopyWholeFiles) {
    const QByteArray bytes = every_byte_value(5);
    ASSERT_TRUE(connect_writer());
    ftp.SetTransferBinary();
    ASSERT_TRUE(ftp.SimpleFTPPutFile(local("whole.bin", bytes), "whole.bin"));
    EXPECT_EQ(remote("whole.bin"), bytes);

    const QString target = places.root() + "/local/back.bin";
    ASSERT_TRUE(ftp.SimpleFTPGetFile(target, "whole.bin")) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(testing_support::read_all(target), bytes);

    EXPECT_FALSE(ftp.SimpleFTPPutFile(places.root() + "/nothing.bin", "n.bin"));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("SimpleFtpPutFile error code: "));
}

TEST_F(FtpServerTest, FailedDownloadLeavesTheLocalFileAsItWas) {
    ASSERT_TRUE(connect_writer());
    const QString target = local("precious.txt", "keep me");
    EXPECT_FALSE(ftp.SimpleFTPGetFile(target, "absent.txt"));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("550 ")) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(testing_support::read_all(target), "keep me");
    EXPECT_EQ(QDir(places.root() + "/local").entryList(QDir::Files), QStringList{"precious.txt"});
}

TEST_F(FtpServerTest, FileSizeOfPresentMissingAndUnreachableNames) {
    put_remote("sizes/five.bin", "12345");
    ASSERT_TRUE(connect_writer());
    EXPECT_EQ(ftp.GetFTPFileSize("sizes/five.bin"), 5);
    ASSERT_TRUE(ftp.SetFTPDirectory("sizes"));
    EXPECT_EQ(ftp.GetFTPFileSize("five.bin"), 5);
    EXPECT_EQ(ftp.GetFTPFileSize("FIVE.BIN"), -1);  // a plain name is taken as the server spells it
    EXPECT_EQ(ftp.GetFTPFileSize("*.BIN"), 5);
    EXPECT_EQ(ftp.GetFTPFileSize("six.bin"), -1);
    EXPECT_EQ(ftp.GetFTPFileSize("/nowhere/six.bin"), -2);
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("550 ")) << ftp.GetLastErrorMessage().toStdString();
}

TEST_F(FtpServerTest, NamesWithLineBreaksAreRefusedBeforeAnyTraffic) {
    put_remote("victim.txt", "v");
    ASSERT_TRUE(connect_writer());
    const QString evil = "x\r\nDELE victim.txt";
    const QString nul = QString("x") + QChar(0) + "y";
    const QString file = local("f.txt", "f");
    const int before = commands_received();
    struct Call {
        const char* tag;
        std::function<bool()> run;
    };
    const std::vector<Call> calls = {
        {"CreateFTPDirectory", [&] { return ftp.CreateFTPDirectory(evil); }},
        {"RemoveFTPDirectory", [&] { return ftp.RemoveFTPDirectory(evil); }},
        {"DeleteFTPFile", [&] { return ftp.DeleteFTPFile(nul); }},
        {"RenameFTPFile", [&] { return ftp.RenameFTPFile("victim.txt", evil); }},
        {"RenameFTPFile", [&] { return ftp.RenameFTPFile(evil, "y"); }},
        {"FtpSetCurrentDirectory", [&] { return ftp.SetFTPDirectory(evil); }},
        {"FtpOpenFile:PutFile", [&] { return ftp.FTPUploadFile(file, evil); }},
        {"SimpleFtpPutFile", [&] { return ftp.SimpleFTPPutFile(file, "x\ny"); }},
        {"SimpleFtpGetFile", [&] { return ftp.SimpleFTPGetFile(file, evil); }},
        {"FtpFindFirstFile", [&] { return ftp.GetDirectoryListing("*\r\nDELE victim.txt") != nullptr; }},
        {"FtpFindFirstFile", [&] { return ftp.GetFTPFileSize(evil) != -2; }},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.tag);
        EXPECT_FALSE(call.run());
        EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QString(call.tag) + " error code: "))
            << ftp.GetLastErrorMessage().toStdString();
    }
    EXPECT_EQ(commands_received(), before);
    EXPECT_EQ(remote("victim.txt"), "v");
    EXPECT_TRUE(ftp.is_connected());
}

TEST_F(FtpServerTest, EstablishConnectionUsesTheServerConstants) {
    tarvex::SecureState& constants = tarvex::secure_state();
    constants.ftp_host = "127.0.0.1";
    constants.ftp_port = server->port_text();
    constants.ftp_user = FtpTestServer::writer;
    constants.ftp_password = FtpTestServer::writer_password;
    EXPECT_TRUE(tarvex::establish_connection(ftp)) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(ftp.GetFTPDirectory(), "/");
    EXPECT_EQ(ftp.transfer_type(), cFTP::transfer_ascii);

    constants.ftp_password = "not the password";
    EXPECT_FALSE(tarvex::establish_connection(ftp));
    EXPECT_FALSE(ftp.is_connected());
    EXPECT_EQ(ftp.GetLastErrorMessage(), "530 Authentication failed.");
}
