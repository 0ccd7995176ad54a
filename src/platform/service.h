#pragma once
#include <QString>
#include <functional>

// One way for a lower layer to reach a service that a higher one provides: an
// interface per owner, installed at start-up through a scoped installer. A call
// that reaches a service nobody installed is reported (once per call site in
// the log, every time to the test hook), never answered in silence.
namespace platform {

// Reports that `call` of `service` was reached with nothing installed.
void report_missing_service(const char* service, const char* call);

// Tests install a hook that turns every such report into a failure.
using MissingServiceHook = std::function<void(const QString& message)>;
void set_missing_service_hook(MissingServiceHook hook);

// The slot of one interface: the installed implementation, or null.
template <class Interface>
Interface*& installed_service() {
    static Interface* slot = nullptr;
    return slot;
}

// Installs `implementation` (not owned) for its lifetime and puts back what
// was installed before.
template <class Interface>
class ServiceScope {
public:
    explicit ServiceScope(Interface& implementation) : previous_(installed_service<Interface>()) {
        installed_service<Interface>() = &implementation;
    }
    ~ServiceScope() { installed_service<Interface>() = previous_; }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

private:
    Interface* previous_;
};

}  // namespace platform
