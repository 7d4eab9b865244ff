// Names by which other components reach the intro cinematic.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::intro::contract {

// The intro player, in the standalone intro scene
inline constexpr eng::MethodName skip{"skip"};
inline constexpr eng::SignalName intro_handoff_requested{"intro_handoff_requested"};

}  // namespace game::intro::contract
