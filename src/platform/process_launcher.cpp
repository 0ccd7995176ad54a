#include "platform/process_launcher.h"

#include "platform/diagnostics.h"

#include <QProcess>

namespace platform {
namespace {

class DetachedLauncher final : public ProcessLauncher {
public:
    bool start_detached(const QString& program, const QStringList& arguments,
                        const QString& working_folder) override {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        if (!working_folder.isEmpty()) process.setWorkingDirectory(working_folder);
        if (process.startDetached()) return true;
        report(Severity::error, QStringLiteral("Cannot start \"%1\": %2").arg(program, process.errorString()));
        return false;
    }
};

DetachedLauncher& real_launcher() {
    static DetachedLauncher instance;
    return instance;
}

ProcessLauncher* installed_launcher = nullptr;

}  // namespace

ProcessLauncher& process_launcher() { return installed_launcher ? *installed_launcher : real_launcher(); }

ProcessLauncher* set_process_launcher(ProcessLauncher* replacement) {
    ProcessLauncher* previous = installed_launcher ? installed_launcher : &real_launcher();
    installed_launcher = replacement;
    return previous;
}

bool RecordingLauncher::start_detached(const QString& program, const QStringList& arguments,
                                       const QString& working_folder) {
    launches.push_back({program, arguments, working_folder});
    return succeed;
}

}  // namespace platform
