// The online services' connection to the cover-upload server, against a real FTP server on loopback.
#include "foundation/mod_secure.h"
#include "online/online_services.h"
#include "support/ftp_test_server.h"
#include "support/test_env.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using ftp_testing::FtpTestServer;

namespace {

// The server writes its log from another process: wait a little for a line.
bool server_logged(const FtpTestServer& server, const QByteArray& line) {
    QElapsedTimer waited;
    waited.start();
    while (!server.log().contains(line)) {
        if (waited.elapsed() > 5000) return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

TEST(OnlineServices, EstablishConnectionLogsInWithTheServerConstantsAndClosesWithTheServices) {
    testing_support::TestPlaces places;
    FtpTestServer server(places.root() + "/ftproot");
    ASSERT_TRUE(server.started()) << server.start_error().toStdString();
    tarvex::SecureState& constants = tarvex::secure_state();
    constants.ftp_host = "127.0.0.1";
    constants.ftp_port = server.port_text();
    constants.ftp_user = FtpTestServer::writer;
    constants.ftp_password = "not the password";

    auto online = std::make_unique<tarvex::OnlineServices>();
    const tarvex::OnlineScope installed(*online);
    EXPECT_FALSE(tarvex::online_services().establish_connection());

    constants.ftp_password = FtpTestServer::writer_password;
    EXPECT_TRUE(tarvex::online_services().establish_connection());
    const QByteArrayList log = server.log();
    EXPECT_EQ(log.count("CONNECT"), 2);
    EXPECT_EQ(log.count("PASS"), 2);

    online.reset();  // the open connection ends with the services
    EXPECT_TRUE(server_logged(server, "QUIT"));
}
