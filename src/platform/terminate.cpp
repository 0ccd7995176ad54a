#include "platform/terminate.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
TerminateHook& terminate_hook() {
    static TerminateHook instance;
    return instance;
}
}  // namespace

void terminate_now(int code) {
    if (terminate_hook()) {
        terminate_hook()(code);
        return;
    }
    // Exit handlers and destructors would run shutdown code (saving settings and
    // the log); ending "at once" must skip them. Buffered diagnostics still go out.
    std::fflush(nullptr);
    std::_Exit(code);
}

TerminateHook set_terminate_hook(TerminateHook replacement) {
    TerminateHook previous = std::move(terminate_hook());
    terminate_hook() = std::move(replacement);
    return previous;
}

}  // namespace platform
