#pragma once
#include "support/test_env.h"

#include <QByteArrayList>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>

// Header only, so any test program can start the same server.
namespace ftp_testing {

// A real FTP server (pyftpdlib) on loopback for one test: a free port, the
// given root folder, a writable account and a read-only account. Stopped when
// the object goes away.
class FtpTestServer {
public:
    static constexpr const char* writer = "writer";
    static constexpr const char* writer_password = "secret";
    static constexpr const char* reader = "reader";
    static constexpr const char* reader_password = "readonly";

    struct Options {
        bool mlsd = true;  // false: a server that knows only LIST
    };

    FtpTestServer(const QString& root, Options options);
    explicit FtpTestServer(const QString& root) : FtpTestServer(root, Options{}) {}
    ~FtpTestServer();

    bool started() const { return port_ > 0; }
    QString start_error() const { return error_; }
    QString port_text() const { return QString::number(port_); }
    QString root() const { return root_; }
    // Connections ("CONNECT") and commands the server received so far.
    QByteArrayList log() const;

private:
    QString root_;
    QString log_path_;
    QProcess process_;
    int port_ = 0;
    QString error_;
};

inline FtpTestServer::FtpTestServer(const QString& root, Options options)
    : root_(root), log_path_(root + ".log") {
    QDir().mkpath(root);
    QStringList arguments = {testing_support::source_dir() + "/tests/fixtures/ftp_server.py",
                             "--root", root, "--log", log_path_};
    if (!options.mlsd) arguments << "--no-mlsd";
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardErrorFile(QProcess::nullDevice());
    // The system interpreter: it is the one with pyftpdlib installed.
    process_.start("/usr/bin/python3", arguments);
    QElapsedTimer waited;
    waited.start();
    QByteArray output;
    while (waited.elapsed() < 15000 && !output.contains('\n')) {
        if (process_.state() == QProcess::NotRunning) break;
        process_.waitForReadyRead(200);
        output += process_.readAllStandardOutput();
    }
    if (output.startsWith("PORT ")) port_ = output.mid(5).trimmed().toInt();
    if (port_ <= 0) error_ = "the FTP test server did not start: " + QString::fromUtf8(output);
}

inline FtpTestServer::~FtpTestServer() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

inline QByteArrayList FtpTestServer::log() const {
    QFile file(log_path_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArrayList lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) lines.append(line);
    return lines;
}

}  // namespace ftp_testing
