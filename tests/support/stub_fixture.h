#pragma once
#include "support/vendor_stub.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace testing_support {

// A test against the vendor stand-in: it serves normally and its request log
// starts empty; the test's faults are taken back at its end.
class StubTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stub.started()) << stub.start_error().toStdString();
        ASSERT_TRUE(stub.set_scenario(""));
        stub.clear_request_log();
    }
    void TearDown() override { stub.set_scenario(""); }

    VendorStub& stub = VendorStub::instance();
};

// Points the program at the stand-in through the environment (web host, FTP
// host and port) for the scope's lifetime.
class StubEnvironmentScope {
public:
    StubEnvironmentScope() {
        for (auto it = environment_.begin(); it != environment_.end(); ++it) qputenv(it.key(), it.value().toUtf8());
    }
    ~StubEnvironmentScope() {
        for (const QByteArray& name : environment_.keys()) qunsetenv(name.constData());
    }
    StubEnvironmentScope(const StubEnvironmentScope&) = delete;
    StubEnvironmentScope& operator=(const StubEnvironmentScope&) = delete;

private:
    const QHash<QByteArray, QString> environment_ = VendorStub::instance().environment();
};

// A loopback port that nothing listens on.
inline int closed_port() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

}  // namespace testing_support
