// Names of the puzzle board that other components reach.
#pragma once

#include "engine/scene/member_name.h"

namespace game::board::contract {

inline constexpr eng::MethodName qbk_force_payload_signature_reset{"qbk_force_payload_signature_reset"};
inline constexpr eng::MethodName force_payload_signature_reset{"force_payload_signature_reset"};
inline constexpr eng::MethodName qbk_clear_active_runtime_visuals_aaa{"qbk_clear_active_runtime_visuals_aaa"};
// Clearing operations, probed in this order.
inline constexpr eng::MethodName clear_board{"clear_board"};
inline constexpr eng::MethodName clear_puzzle{"clear_puzzle"};
inline constexpr eng::MethodName reset_board{"reset_board"};
inline constexpr eng::MethodName reset_puzzle{"reset_puzzle"};
inline constexpr eng::MethodName clear_runtime_pieces{"clear_runtime_pieces"};
inline constexpr eng::MethodName clear_layers{"clear_layers"};
inline constexpr eng::MethodName remove_all_pieces{"remove_all_pieces"};

}  // namespace game::board::contract
