// Names by which other components reach the game server client, its gates and the security manager.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::server::contract {

// The network gateway of the game kernel (NetworkGateway, QBKGate)
inline constexpr eng::MethodName push_save{"push_save"};
inline constexpr eng::SignalName reward_synced{"reward_synced"};

// SecurityManager
inline constexpr eng::MethodName generate_nonce{"generate_nonce"};

}  // namespace game::server::contract
