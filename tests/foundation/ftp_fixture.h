#pragma once
#include "foundation/cFTP.h"
#include "support/ftp_test_server.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ftp_testing {

// A client, fresh places and a real server whose root is "ftproot" in them.
class FtpServerTest : public ::testing::Test {
protected:
    void start_server(FtpTestServer::Options options = {}) {
        server = std::make_unique<FtpTestServer>(places.root() + "/ftproot", options);
        ASSERT_TRUE(server->started()) << server->start_error().toStdString();
        ftp.set_timeouts({5, 5});
    }
    void SetUp() override { start_server(); }

    bool connect_writer() {
        return ftp.OpenConnection("127.0.0.1", server->port_text(), FtpTestServer::writer,
                                  FtpTestServer::writer_password);
    }
    bool connect_reader() {
        return ftp.OpenConnection("127.0.0.1", server->port_text(), FtpTestServer::reader,
                                  FtpTestServer::reader_password);
    }
    // A file in the server's root (folders created).
    QString put_remote(const QString& relative, const QByteArray& bytes) {
        return places.write("ftproot/" + relative, bytes);
    }
    QByteArray remote(const QString& relative) {
        return testing_support::read_all(server->root() + "/" + relative);
    }
    QString local(const QString& name, const QByteArray& bytes) {
        return places.write("local/" + name, bytes);
    }
    static QByteArray every_byte_value(int repeats = 3) {
        QByteArray bytes;
        for (int r = 0; r < repeats; ++r)
            for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
        return bytes;
    }
    // Commands the server has received, without the connection marks.
    int commands_received() const {
        int n = 0;
        for (const QByteArray& line : server->log()) n += line != "CONNECT";
        return n;
    }

    // The TYPE commands the server has received, with their argument.
    QByteArrayList type_commands() const {
        QByteArrayList types;
        for (const QByteArray& line : server->log())
            if (line.startsWith("TYPE")) types.append(line);
        return types;
    }

    testing_support::TestPlaces places;
    std::unique_ptr<FtpTestServer> server;
    tarvex::cFTP ftp;
};

// Every progress event of a client, in order.
struct ProgressLog {
    explicit ProgressLog(tarvex::cFTP& ftp) {
        QObject::connect(&ftp, &tarvex::cFTP::FileTransferProgress, &ftp,
                         [this](qint64 done, qint64 total) { events.push_back({done, total}); });
    }
    std::vector<std::pair<qint64, qint64>> events;
};

}  // namespace ftp_testing
