#include "platform/service.h"
#include "platform/state_reset.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

// Every test program runs with a QApplication on the offscreen platform and,
// for the whole run, inside a sandbox of temporary places, so a test that
// forgets its own TestPlaces still cannot write into the real home folder.

namespace {

// Every test starts from the program state a fresh program starts with,
// whatever the test before it left.
class FreshProgramState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::reset_program_state(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    auto sandbox = std::make_unique<testing_support::TestPlaces>();
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = sandbox->root() + "/runtime";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    }
    // A call that reaches a service nobody installed fails the test that made it.
    platform::set_missing_service_hook([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramState);
    QApplication app(argc, argv);
    const int rc = RUN_ALL_TESTS();
    return rc;
}
