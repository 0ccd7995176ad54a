#pragma once
#include <QStringList>
#include <functional>

// Program-wide state (the settings record, the log, the cover being edited,
// ...) lives with the library that owns it. Each library registers one reset
// that puts its state back as a fresh program starts with it, so all of it can
// be reset at once: the tests do so before every test.
namespace platform {

// Registers `reset` under `name`. Returns true, so that a library can register
// from the initialiser of a variable.
bool register_state_reset(const char* name, std::function<void()> reset);

// Runs every registered reset, in the order they were registered.
void reset_program_state();

// The names registered so far, in order.
QStringList registered_state_resets();

}  // namespace platform
