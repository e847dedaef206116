// The host's side of a session with the command: the map window it gives the module and the
// ids it hands over before the command is launched.
#pragma once

#include <cstdint>

#include "ModuleLoader.h"
#include "gis/quokka.h"

// The status id the host gives the command (SetQoStatus).
constexpr int32_t kHostOwnStatus = 100;

// An 800 × 600 map window with map (0, 0) at its top left and one map unit per pixel,
// attached to the module, which gets the status id, action 1 and user command 1.
inline void AttachMapAsHost(const CommandModule& module, CQuokkaMapControl& map) {
    map.SetWindowRect({0, 0, 800, 600});
    map.SetView(0.0, 0.0, 1.0);
    module.AttachQoMap(&map);
    module.SetQoStatus(kHostOwnStatus);
    module.SetQoAction(1);
    module.SetQoUserCmdID(1);
}
