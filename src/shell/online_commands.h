#pragma once
#include "platform/service.h"

// Tools > Upload a Cover and View > Usage Statistics belong to the online
// services, built beside the shell; they install this at start-up.
namespace tarvex {

class frm_main;

class OnlineCommands {
public:
    virtual ~OnlineCommands() = default;
    // Connects the two items and lends the window's status line, progress
    // bar, multi list and statistics timer to the online services.
    virtual void connect_commands(frm_main& main) = 0;
};

using OnlineCommandsScope = platform::ServiceScope<OnlineCommands>;

// Connects the items when the service is installed; left unconnected they are
// disabled with the other commands nothing carries out.
void connect_online_commands(frm_main& main);

}  // namespace tarvex
