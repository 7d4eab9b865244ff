// Names by which other components reach the puzzle session manager, and the
// keys of its session record.
#pragma once

#include "engine/scene/member_name.h"

namespace game::session::contract {

// Setup setters, probed by the home hub in this order.
inline constexpr eng::MethodName set_quillbrook_puzzle_setup{"set_quillbrook_puzzle_setup"};
inline constexpr eng::MethodName set_qbk_puzzle_setup{"set_qbk_puzzle_setup"};
inline constexpr eng::MethodName qbk_set_puzzle_setup{"qbk_set_puzzle_setup"};
inline constexpr eng::MethodName set_quillbrook_puzzle_mode{"set_quillbrook_puzzle_mode"};
inline constexpr eng::MethodName set_puzzle_mode{"set_puzzle_mode"};
inline constexpr eng::MethodName qbk_set_puzzle_mode{"qbk_set_puzzle_mode"};
// Session record setters and getter; the generator sync probes the first two
// on the generator as well.
inline constexpr eng::MethodName set_quillbrook_session_payload{"set_quillbrook_session_payload"};
inline constexpr eng::MethodName qbk_set_session_payload{"qbk_set_session_payload"};
inline constexpr eng::MethodName set_session_payload{"set_session_payload"};
inline constexpr eng::MethodName get_quillbrook_session_payload{"get_quillbrook_session_payload"};
// Session internals the run and lifecycle steps share.
inline constexpr eng::MethodName session_signature{"_qbk_session_signature_aaa"};
inline constexpr eng::MethodName build_session_payload{"_qbk_build_session_payload_aaa"};
inline constexpr eng::MethodName mark_session_changed{"_qbk_mark_session_changed_aaa"};
inline constexpr eng::MethodName pull_home_hub_selection{"_qbk_pull_home_hub_selection_from_starlingmoor_aaa"};
inline constexpr eng::MethodName sync_session_payload_to_generator{"_qbk_sync_session_payload_to_generator_aaa"};
// Collaborator lookup.
inline constexpr eng::MethodName find_starlingmoor_controller{"_find_starlingmoor_controller"};
inline constexpr eng::MethodName resolve_board{"_resolve_board"};
inline constexpr eng::MethodName resolve_library{"_resolve_library"};
inline constexpr eng::MethodName resolve_generator{"_resolve_generator"};
inline constexpr eng::MethodName ensure_generator_script{"_ensure_generator_script"};

// Signals, each with the current index and the last image path.
inline constexpr eng::SignalName session_started{"session_started"};
inline constexpr eng::SignalName session_paused{"session_paused"};
inline constexpr eng::SignalName session_resumed{"session_resumed"};
inline constexpr eng::SignalName session_advanced{"session_advanced"};

// Properties read directly by the server client.
inline constexpr eng::KeyName current_index{"_current_index"};
inline constexpr eng::KeyName last_image_path{"_last_image_path"};

// Session record keys (the record travels inside every generated puzzle).
inline constexpr eng::KeyName world{"world"};
inline constexpr eng::KeyName sub_mode{"sub_mode"};
inline constexpr eng::KeyName subworld{"subworld"};
inline constexpr eng::KeyName mode{"mode"};
inline constexpr eng::KeyName puzzle_mode{"puzzle_mode"};
inline constexpr eng::KeyName level{"level"};
inline constexpr eng::KeyName english_level{"english_level"};
inline constexpr eng::KeyName category{"category"};
inline constexpr eng::KeyName runtime_type{"runtime_type"};
inline constexpr eng::KeyName engine{"engine"};
inline constexpr eng::KeyName age_group{"age_group"};
inline constexpr eng::KeyName piece_count{"piece_count"};
inline constexpr eng::KeyName selected_piece_count{"selected_piece_count"};
inline constexpr eng::KeyName piece_style{"piece_style"};
inline constexpr eng::KeyName selected_piece_style{"selected_piece_style"};
inline constexpr eng::KeyName puzzle_size{"puzzle_size"};
inline constexpr eng::KeyName selected_puzzle_size{"selected_puzzle_size"};
inline constexpr eng::KeyName background_theme{"background_theme"};
inline constexpr eng::KeyName selected_background_theme{"selected_background_theme"};
inline constexpr eng::KeyName session_bridge{"session_bridge"};
inline constexpr eng::KeyName session_signature_key{"session_signature"};
inline constexpr eng::KeyName session_nonce{"session_nonce"};
inline constexpr eng::KeyName force_regeneration_pending{"force_regeneration_pending"};
inline constexpr eng::KeyName max_live_load_seconds{"max_live_load_seconds"};
inline constexpr eng::KeyName target_runtime_feel{"target_runtime_feel"};
// Pass-through keys copied from an incoming record of the same session.
inline constexpr eng::KeyName progress_index{"progress_index"};
inline constexpr eng::KeyName question_index{"question_index"};
inline constexpr eng::KeyName route_position{"route_position"};
inline constexpr eng::KeyName language_route_position{"language_route_position"};

// The puzzle flow the game kernel sends puzzle requests to.
inline constexpr eng::MethodName request_start{"request_start"};
inline constexpr eng::SignalName puzzle_completed{"puzzle_completed"};

// A button piece reports a placed or pressed piece to the session manager;
// no session manager offers it.
inline constexpr eng::MethodName register_piece_placed{"register_piece_placed"};

}  // namespace game::session::contract
