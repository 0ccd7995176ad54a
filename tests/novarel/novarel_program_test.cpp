// Novarel run as Tarvex runs it: a separate process with the registry, the
// shared folder and the vendor's server taken from the environment.
#include "common/event_wait.h"
#include "common/mod_reg.h"
#include "platform/registry_store.h"
#include "support/stub_fixture.h"
#include "support/test_env.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString novarel_value(const QString& name) {
    return common::reg_text(
        common::reg_get_setting(common::HKEY_LOCAL_MACHINE, "Software\\Orlenda\\SHARED\\Novarel", name));
}

class NovarelProgram : public testing_support::StubTest {
protected:
    testing_support::TestPlaces places;  // the processes inherit its places
};

TEST_F(NovarelProgram, AnyArgumentRecordsItselfAndEnds) {
    // A second program writes HKLM all the while, as a starting Tarvex does.
    constexpr int writes = 300;
    QProcess other;
    other.start(QStringLiteral(REGISTRY_WRITER_HELPER), {"tarvex", "tarvex", QString::number(writes)});
    ASSERT_TRUE(other.waitForStarted(10000));
    for (const QString& argument : {QString("setupreg"), QString("x"), QString("--help")}) {
        SCOPED_TRACE(argument.toStdString());
        common::reg_delete_tree(common::HKEY_LOCAL_MACHINE, "Software\\Orlenda\\SHARED\\Novarel");
        QProcess novarel;
        novarel.start(QStringLiteral(NOVAREL_PROGRAM), {argument});
        ASSERT_TRUE(novarel.waitForFinished(30000)) << "Novarel did not end: it opened a window";
        EXPECT_EQ(novarel.exitCode(), 0) << novarel.readAllStandardError().constData();
        EXPECT_EQ(novarel_value("installed"), "1");
        EXPECT_EQ(novarel_value("version"), "4.1.0");
    }
    ASSERT_TRUE(other.waitForFinished(90000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().constData();
    int lost = 0;
    for (int i = 0; i < writes; ++i)
        if (platform::registry::query_value(platform::registry::Hive::local_machine,
                                            "Software\\Orlenda\\SHARED\\Writers", QString("tarvex_%1").arg(i),
                                            nullptr) != platform::registry::ok)
            ++lost;
    EXPECT_EQ(lost, 0);
}

// Tarvex's setup may run where no display is: recording needs none.
TEST_F(NovarelProgram, WithoutADisplayItStillRecordsItselfAndEnds) {
    auto env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(variable);
    const struct {
        QStringList arguments;
        int exit_code;
        const char* said;
    } cases[] = {
        {{"setupreg"}, 0, ""},
        {{"anything"}, 0, ""},
        // No window can be shown: it says so and ends instead of aborting.
        {{}, 1, "Novarel: no display to show its window on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        common::reg_delete_tree(common::HKEY_LOCAL_MACHINE, "Software\\Orlenda\\SHARED\\Novarel");
        QProcess novarel;
        novarel.setProcessEnvironment(env);
        novarel.start(QStringLiteral(NOVAREL_PROGRAM), c.arguments);
        ASSERT_TRUE(novarel.waitForFinished(30000));
        const QByteArray said = novarel.readAllStandardError();
        EXPECT_EQ(novarel.exitStatus(), QProcess::NormalExit) << said.constData();
        EXPECT_EQ(novarel.exitCode(), c.exit_code) << said.constData();
        EXPECT_TRUE(said.startsWith(c.said)) << said.constData();
        EXPECT_EQ(novarel_value("installed"), "1");
        EXPECT_EQ(novarel_value("version"), "4.1.0");
    }
}

TEST_F(NovarelProgram, WithoutArgumentItRecordsItselfAndStaysOpen) {
    QProcess novarel;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("ORLENDA_WEB_HOST", stub.web_host());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    novarel.setProcessEnvironment(env);
    novarel.start(QStringLiteral(NOVAREL_PROGRAM), {});
    ASSERT_TRUE(novarel.waitForStarted(10000));
    EXPECT_TRUE(testing_support::run_until([] { return novarel_value("version") == "4.1.0"; }));
    // The scan fetches the list from the server it was given.
    EXPECT_TRUE(testing_support::run_until([&] {
        return stub.request_log().contains("GET /content/novarel/UpdateList/nv41engine.txt");
    }));
    // Only the path that opens the windows fetches the list; it is still open.
    EXPECT_EQ(novarel.state(), QProcess::Running);
    novarel.kill();
    novarel.waitForFinished(10000);
}

}  // namespace
