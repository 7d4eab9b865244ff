// Names of the home-hub controller that other components reach.
#pragma once

#include "engine/scene/member_name.h"

namespace game::hub::contract {

// Offered by the controller; the session lookup recognises it by them.
inline constexpr eng::MethodName force_stop_daily_limit{"_force_stop_daily_limit"};
inline constexpr eng::MethodName aaa_register_puzzle_complete{"aaa_register_puzzle_complete"};

// The controller's current puzzle selection.
inline constexpr eng::KeyName selected_puzzle_mode{"_qbk_selected_puzzle_mode"};
inline constexpr eng::KeyName selected_piece_count{"qbk_selected_piece_count"};
inline constexpr eng::KeyName selected_piece_style{"qbk_selected_piece_style"};
inline constexpr eng::KeyName selected_puzzle_size_mode{"qbk_selected_puzzle_size_mode"};
inline constexpr eng::KeyName selected_background_theme{"qbk_selected_background_theme"};

// Meta that the controller writes on the generator node before a language session.
inline constexpr eng::KeyName language_route_position_meta{"qbk_language_route_position_aaa"};

// The board registers every payload it takes and reports its notices.
inline constexpr eng::MethodName qbk_register_active_puzzle_payload_aaa{"qbk_register_active_puzzle_payload_aaa"};
inline constexpr eng::MethodName aaa_register_wrong_action{"aaa_register_wrong_action"};
inline constexpr eng::MethodName aaa_register_correct_action{"aaa_register_correct_action"};
// After a drop the board tells the controller, at most every 3500 ms, that its
// runtime state changed; the controller then saves the profile locally.
inline constexpr eng::MethodName qbk_maybe_push_runtime_state_aaa{"_qbk_maybe_push_runtime_state_aaa"};

// The launcher hands over to the controller once the intro asks for it.
inline constexpr eng::MethodName on_intro_handoff_requested{"_on_intro_handoff_requested"};
// The UI coordinator the game kernel drives (UIStateCoordinator).
inline constexpr eng::MethodName apply_mode{"apply_mode"};
inline constexpr eng::MethodName sync_visibility{"sync_visibility"};

inline constexpr eng::MethodName begin_from_intro{"begin_from_intro"};
inline constexpr eng::MethodName open_starlingmoor{"open_starlingmoor"};
inline constexpr eng::MethodName resume_game{"resume_game"};
inline constexpr eng::MethodName pause_game{"pause_game"};
inline constexpr eng::MethodName refresh_hud{"refresh_hud"};

}  // namespace game::hub::contract
