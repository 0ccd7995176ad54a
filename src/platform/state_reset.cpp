#include "platform/state_reset.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

struct Registered {
    QString name;
    std::function<void()> reset;
};

// Built on first use: registrations run from other files' static initialisers.
std::vector<Registered>& registered_resets() {
    static std::vector<Registered> entries;
    return entries;
}

}  // namespace

bool register_state_reset(const char* name, std::function<void()> reset) {
    registered_resets().push_back({QString::fromUtf8(name), std::move(reset)});
    return true;
}

void reset_program_state() {
    for (const Registered& entry : registered_resets()) entry.reset();
}

QStringList registered_state_resets() {
    QStringList names;
    for (const Registered& entry : registered_resets()) names << entry.name;
    return names;
}

}  // namespace platform
