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
// Applies the current puzzle after a world change, while that change is still the newest.
inline constexpr eng::MethodName force_regenerate_after_mode_change{"_qbk_force_regenerate_after_mode_change_aaa"};
// The run step: applies the puzzle of the current index to the board.
inline constexpr eng::MethodName apply_current_puzzle{"apply_current_puzzle"};
// Collaborator lookup.
inline constexpr eng::MethodName find_starlingmoor_controller{"_find_starlingmoor_controller"};
inline constexpr eng::MethodName resolve_board{"_resolve_board"};
inline constexpr eng::MethodName resolve_library{"_resolve_library"};
inline constexpr eng::MethodName resolve_generator{"_resolve_generator"};
inline constexpr eng::MethodName ensure_generator_script{"_ensure_generator_script"};

// Run and lifecycle, offered to the home hub, the server client and the review screen.
inline constexpr eng::MethodName start_session{"start_session"};
inline constexpr eng::MethodName start{"start"};
inline constexpr eng::MethodName begin_session{"begin_session"};
inline constexpr eng::MethodName start_game_flow{"start_game_flow"};
inline constexpr eng::MethodName start_game_overlay{"start_game_overlay"};
inline constexpr eng::MethodName force_apply_now{"force_apply_now"};
inline constexpr eng::MethodName resume_session{"resume_session"};
inline constexpr eng::MethodName resume_game_overlay{"resume_game_overlay"};
inline constexpr eng::MethodName pause_session{"pause_session"};
inline constexpr eng::MethodName pause_game_overlay{"pause_game_overlay"};
inline constexpr eng::MethodName stop_session{"stop_session"};
inline constexpr eng::MethodName next_puzzle{"next_puzzle"};
inline constexpr eng::MethodName hard_stop_and_reset_world{"qbk_hard_stop_and_reset_world_aaa"};
inline constexpr eng::MethodName prepare_clean_start{"qbk_prepare_clean_start_aaa"};
inline constexpr eng::MethodName set_board_node{"set_board_node"};
inline constexpr eng::MethodName set_start_index{"set_start_index"};
inline constexpr eng::MethodName set_lifetime_progress{"set_lifetime_progress"};
inline constexpr eng::MethodName get_current_puzzle_index{"get_current_puzzle_index"};
inline constexpr eng::MethodName get_last_generated_data{"get_last_generated_data"};
inline constexpr eng::MethodName get_lifetime_completed_total{"get_lifetime_completed_total"};
inline constexpr eng::MethodName get_daily_seconds_used{"get_daily_seconds_used"};
inline constexpr eng::MethodName get_current_image_path{"get_current_image_path"};
inline constexpr eng::MethodName is_economy_gate_active{"is_economy_gate_active"};
inline constexpr eng::MethodName can_play_now{"can_play_now"};
inline constexpr eng::MethodName register_daily_play_seconds{"register_daily_play_seconds"};
inline constexpr eng::MethodName is_jackpot_goal_reached{"is_jackpot_goal_reached"};
inline constexpr eng::MethodName set_debug_print{"set_debug_print"};

// Run internals: finalising entry points (each runs the finalisation for a
// serial and ignores the pass) and the piece rescue signature.
inline constexpr eng::MethodName finalize_generated_board_deferred{"_qbk_finalize_generated_board_deferred"};
inline constexpr eng::MethodName finalize_static_board_deferred{"_qbk_finalize_static_board_deferred"};
inline constexpr eng::MethodName finalize_board_ready_deferred{"_qbk_finalize_board_ready_deferred_aaa"};
inline constexpr eng::MethodName piece_rescue_signature{"_qbk_piece_rescue_signature_aaa"};

// Operations and signals the session probes on boards of other kinds (the
// live board offers none of them), and the picture library's current puzzle.
inline constexpr eng::MethodName board_rebuild{"rebuild"};
inline constexpr eng::MethodName board_set_paused{"set_paused"};
inline constexpr eng::MethodName board_pause_puzzle{"pause_puzzle"};
inline constexpr eng::MethodName board_resume_puzzle{"resume_puzzle"};
inline constexpr eng::SignalName board_puzzle_built{"puzzle_built"};
inline constexpr eng::SignalName board_built{"board_built"};
inline constexpr eng::SignalName board_build_completed{"build_completed"};
inline constexpr eng::SignalName board_build_finished{"build_finished"};
inline constexpr eng::SignalName board_runtime_ready{"runtime_ready"};
inline constexpr eng::SignalName board_pieces_ready{"pieces_ready"};
inline constexpr eng::SignalName board_puzzle_solved{"puzzle_solved"};
inline constexpr eng::SignalName board_completed{"completed"};
inline constexpr eng::SignalName board_solved{"solved"};
inline constexpr eng::MethodName library_get_current_puzzle{"get_current_puzzle"};
inline constexpr eng::KeyName library_image_path{"image_path"};

// The six session keys added to every generated puzzle.
inline constexpr eng::KeyName session_payload{"session_payload"};
inline constexpr eng::KeyName session_world{"session_world"};
inline constexpr eng::KeyName session_sub_mode{"session_sub_mode"};
inline constexpr eng::KeyName session_engine{"session_engine"};
inline constexpr eng::KeyName session_runtime_type{"session_runtime_type"};
inline constexpr eng::KeyName session_category{"session_category"};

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

// The puzzle module catalogue, its definition and manifest keys and its signals.
inline constexpr eng::MethodName module_register_puzzle{"register_puzzle"};
inline constexpr eng::MethodName module_bootstrap_default_puzzles{"bootstrap_default_puzzles"};
inline constexpr eng::MethodName module_load_next_puzzle{"load_next_puzzle"};
inline constexpr eng::MethodName module_load_puzzle_by_id{"load_puzzle_by_id"};
inline constexpr eng::MethodName module_get_current_puzzle_id{"get_current_puzzle_id"};
inline constexpr eng::MethodName module_get_placed_count{"get_placed_count"};
inline constexpr eng::MethodName module_get_total_count{"get_total_count"};
inline constexpr eng::MethodName module_mark_piece_placed{"mark_piece_placed"};
inline constexpr eng::MethodName module_reset_current_progress{"reset_current_progress"};
inline constexpr eng::MethodName module_complete_current_puzzle{"complete_current_puzzle"};
inline constexpr eng::MethodName module_fail_current_puzzle{"fail_current_puzzle"};
inline constexpr eng::MethodName module_build_piece_manifest{"build_piece_manifest"};
inline constexpr eng::KeyName module_id{"id"};
inline constexpr eng::KeyName module_title_key{"title_key"};
inline constexpr eng::KeyName module_difficulty{"difficulty"};
inline constexpr eng::KeyName module_piece_id{"piece_id"};
inline constexpr eng::KeyName module_index{"index"};
inline constexpr eng::KeyName module_puzzle_id{"puzzle_id"};
inline constexpr eng::SignalName puzzle_registered{"puzzle_registered"};
inline constexpr eng::SignalName puzzle_loaded{"puzzle_loaded"};
inline constexpr eng::SignalName puzzle_progress_changed{"puzzle_progress_changed"};
inline constexpr eng::SignalName puzzle_failed{"puzzle_failed"};

// The puzzle flow the game kernel sends puzzle requests to.
inline constexpr eng::MethodName request_start{"request_start"};
inline constexpr eng::SignalName puzzle_completed{"puzzle_completed"};

// A button piece reports a placed or pressed piece to the session manager;
// no session manager offers it.
inline constexpr eng::MethodName register_piece_placed{"register_piece_placed"};

// Settings the home hub writes before it starts a session, each only when declared.
inline constexpr eng::KeyName board_node_path{"board_node_path"};
inline constexpr eng::KeyName start_index{"start_index"};
inline constexpr eng::KeyName generated_content_locale{"generated_content_locale"};
inline constexpr eng::KeyName generated_content_age{"generated_content_age"};
inline constexpr eng::KeyName generated_puzzle_start_index{"generated_puzzle_start_index"};
inline constexpr eng::KeyName allow_generated_without_new_image{"allow_generated_without_new_image"};
inline constexpr eng::KeyName auto_start_on_ready{"auto_start_on_ready"};
// Node metadata mirroring the player's puzzle setup on the session manager
// (and the first three on the board).
inline constexpr eng::KeyName meta_home_hub_mode{"qbk_home_hub_mode"};
inline constexpr eng::KeyName meta_puzzle_mode{"qbk_puzzle_mode"};
inline constexpr eng::KeyName meta_piece_count{"qbk_piece_count"};
inline constexpr eng::KeyName meta_piece_style{"qbk_piece_style"};
inline constexpr eng::KeyName meta_puzzle_size{"qbk_puzzle_size"};
inline constexpr eng::KeyName meta_background_theme{"qbk_background_theme"};

}  // namespace game::session::contract
