/*
 * Looks the service up once, so it must be installed before this call.
 */
#include "shell/online_commands.h"

namespace tarvex {

void connect_online_commands(frm_main& main) {
    if (OnlineCommands* commands = platform::installed_service<OnlineCommands>()) commands->connect_commands(main);
}

}  // namespace tarvex
