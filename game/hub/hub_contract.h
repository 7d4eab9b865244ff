// Names of the home hub's commander operations that the hand-off forwarder
// calls when the commander offers them.
#pragma once

#include "engine/scene/member_name.h"

namespace game::hub::contract {

inline constexpr eng::MethodName begin_from_intro{"begin_from_intro"};
inline constexpr eng::MethodName open_starlingmoor{"open_starlingmoor"};
inline constexpr eng::MethodName resume_game{"resume_game"};
inline constexpr eng::MethodName pause_game{"pause_game"};
inline constexpr eng::MethodName refresh_hud{"refresh_hud"};

}  // namespace game::hub::contract
