#include "platform/local_messages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::LocalMessageServer;
using platform::send_local_message;

namespace {

constexpr int wait_ms = 2000;

// Runs the event loop until `count` messages have arrived or time is up.
void wait_for(const QList<QByteArray>& received, qsizetype count) {
    const QDeadlineTimer deadline(10000);
    while (received.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Sends from another thread: the server reads only while this one runs its event loop.
std::future<bool> send_later(const QString& path, const QByteArray& message) {
    return std::async(std::launch::async, [path, message] { return send_local_message(path, message, wait_ms); });
}

// A connection left open, as a stuck or hostile sender would leave it.
int open_connection(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray file = QFile::encodeName(path);
    std::memcpy(address.sun_path, file.constData(), file.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
}

struct Listening {
    QTemporaryDir dir;
    QString path = dir.filePath("tarvex.socket");
    LocalMessageServer server{256 * 1024};
    QList<QByteArray> received;

    Listening() {
        server.on_message = [this](const QByteArray& message) { received << message; };
    }
};

}  // namespace

// Each connection is one message, however many reads it takes; the socket is
// the user's own and goes when the server does.
TEST(LocalMessages, EachConnectionIsOneWholeMessage) {
    Listening l;
    QFile(l.path).open(QIODevice::WriteOnly);  // left by a server that crashed
    QString error;
    ASSERT_TRUE(l.server.listen(l.path, &error)) << error.toStdString();
    struct stat file{};
    ASSERT_EQ(::stat(QFile::encodeName(l.path).constData(), &file), 0);
    EXPECT_TRUE(S_ISSOCK(file.st_mode));
    EXPECT_EQ(file.st_mode & 0777, 0600u);

    const QByteArray large(200 * 1024, 'x');  // more than a socket's buffer
    std::future<bool> first = send_later(l.path, "/covers/a.jpg\n/covers/b.zpl");
    wait_for(l.received, 1);
    std::future<bool> second = send_later(l.path, large);
    wait_for(l.received, 2);
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
    EXPECT_EQ(l.received, (QList<QByteArray>{"/covers/a.jpg\n/covers/b.zpl", large}));
}

// A sender that never finishes holds up no one; one that sends more than the
// limit is cut off and its message dropped.
TEST(LocalMessages, StuckAndOversizedSendersDoNotStopTheOthers) {
    Listening l;
    QString error;
    ASSERT_TRUE(l.server.listen(l.path, &error));
    const int stuck = open_connection(l.path);
    ASSERT_EQ(::write(stuck, "half a mess", 11), 11);
    std::future<bool> oversized = send_later(l.path, QByteArray(300 * 1024, 'y'));
    std::future<bool> after = send_later(l.path, "/covers/c.jpg");
    wait_for(l.received, 1);
    // Once both senders have closed their ends, all they sent is in the sockets:
    // the event loop run until it has nothing left to do has read it all.
    const auto finished = [](const std::future<bool>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    const QDeadlineTimer deadline(10000);
    while (!(finished(oversized) && finished(after)) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(finished(oversized) && finished(after));
    while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
    }
    EXPECT_TRUE(after.get());
    EXPECT_EQ(l.received, (QList<QByteArray>{"/covers/c.jpg"}));
    ::close(stuck);
}

TEST(LocalMessages, NoServerOrNoUsablePathIsReported) {
    QTemporaryDir dir;
    EXPECT_FALSE(send_local_message(dir.filePath("nobody.socket"), "/covers/a.jpg", wait_ms));
    const QString too_long = dir.filePath(QString(120, 'n'));
    EXPECT_FALSE(send_local_message(too_long, "/covers/a.jpg", wait_ms));
    QString error;
    {
        LocalMessageServer server(1024);
        EXPECT_FALSE(server.listen(too_long, &error));
        EXPECT_TRUE(error.contains("too long")) << error.toStdString();
        ASSERT_TRUE(server.listen(dir.filePath("s.socket"), &error));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("s.socket")));
    EXPECT_FALSE(send_local_message(dir.filePath("s.socket"), "/covers/a.jpg", wait_ms));
}
