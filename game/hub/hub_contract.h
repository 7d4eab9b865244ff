// Names by which other components reach the home-hub controller. The hub is
// not built yet; these are the names its callers already use.
#pragma once

#include "engine/scene/member_name.h"

namespace game::hub::contract {

// The board registers every generated puzzle it takes in as the active puzzle.
inline constexpr eng::MethodName qbk_register_active_puzzle_payload_aaa{"qbk_register_active_puzzle_payload_aaa"};

// The board's notices of play, each probed and skipped when missing.
inline constexpr eng::MethodName aaa_register_wrong_action{"aaa_register_wrong_action"};
inline constexpr eng::MethodName aaa_register_correct_action{"aaa_register_correct_action"};
inline constexpr eng::MethodName aaa_register_puzzle_complete{"aaa_register_puzzle_complete"};

}  // namespace game::hub::contract
