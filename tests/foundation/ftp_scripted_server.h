#pragma once
#include <QByteArray>
#include <QByteArrayList>
#include <QMutex>
#include <QThread>
#include <functional>
#include <future>
#include <map>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace ftp_testing {

// One control connection of the scripted server, used by the handlers.
class ScriptedSession {
public:
    ScriptedSession(QTcpSocket* control, const QThread* thread, QByteArray pasv_host);
    ~ScriptedSession();

    void send(const QByteArray& reply);  // one reply, CR LF added
    void send_raw(const QByteArray& bytes);
    // Opens a data port and answers PASV with it, naming `pasv_host` as its address.
    void answer_pasv();
    // The data connection of the last PASV; nullptr when none came within `wait_ms`.
    QTcpSocket* accept_data(int wait_ms = 5000);
    // Sends the preliminary reply, takes the data connection and writes
    // `bytes` on it; nullptr when no data connection came.
    QTcpSocket* start_sending(const QByteArray& preliminary_reply, const QByteArray& bytes);
    // Everything the client sends on the data connection until it closes it.
    QByteArray read_data_until_closed(QTcpSocket* data);
    void close_data();
    // Closes both connections at once, without any reply.
    void drop();
    // Sends nothing more and waits until the client gives up or the test ends.
    void stall();

    bool dropped() const { return dropped_; }
    // True once a whole command line has come, or the client is gone; false
    // when it sent none for `wait_ms`.
    bool command_within(int wait_ms);
    // The next command line, or a null array when the client is gone.
    QByteArray read_command();

private:
    bool stopping() const;
    QTcpSocket* control_;
    const QThread* thread_;
    QByteArray pasv_host_;
    std::unique_ptr<QTcpServer> data_server_;
    QTcpSocket* data_ = nullptr;
    QByteArray buffer_;
    bool dropped_ = false;
};

using CommandHandler = std::function<void(ScriptedSession&, const QByteArray& argument)>;

struct FtpScript {
    QByteArray greeting = "220 scripted server ready";  // sent raw with CR LF; empty: never greets
    QByteArray pasv_host = "127,0,0,1";                 // the address PASV replies name
    std::map<QByteArray, CommandHandler> handlers;      // by upper-case command verb
    // Called (with an empty argument) whenever the client sends no command for
    // silence_ms: a client waiting for more of a reply gets it without its own timeout.
    CommandHandler on_silence;
    int silence_ms = 0;
};

// An FTP server on loopback, in its own thread, that answers as the script
// says: for replies a real server does not give (drops, stalls, odd replies).
// Commands without a handler get a plain answer a login and a PASV transfer need.
class ScriptedFtpServer : public QThread {
public:
    explicit ScriptedFtpServer(FtpScript script);
    ~ScriptedFtpServer() override;

    QString port_text() const { return QString::number(port_); }
    QByteArrayList commands() const;  // verbs received so far

protected:
    void run() override;

private:
    void serve(QTcpSocket* control);
    void answer(ScriptedSession& session, const QByteArray& verb, const QByteArray& argument);

    FtpScript script_;
    std::promise<quint16> listening_;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QByteArrayList commands_;
};

}  // namespace ftp_testing
