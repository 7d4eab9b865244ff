// Names by which other components reach the home hub and its game flow.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::hub::contract {

// The home controller, below the runtime scene at MainGame/StarlingmoorRoot
inline constexpr eng::MethodName on_intro_handoff_requested{"_on_intro_handoff_requested"};

// The UI coordinator the game kernel drives (UIStateCoordinator)
inline constexpr eng::MethodName apply_mode{"apply_mode"};
inline constexpr eng::MethodName sync_visibility{"sync_visibility"};

}  // namespace game::hub::contract
