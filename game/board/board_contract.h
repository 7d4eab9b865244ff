// Names by which other components reach the puzzle board, and by which the
// board's steps reach its other half (rewards, coins, sounds, long press,
// piece motion), which answers on the board itself.
#pragma once

#include <algorithm>
#include <array>

#include "engine/scene/member_name.h"

namespace game::board::contract {

// ---- the board's sound files, which the hub's warm-up decodes before the first START ----
inline constexpr const char* click_sound_file = "assets/sounds/tonvat-sci-fi-click-900.wav";
inline constexpr const char* applause_sound_file = "assets/sounds/tonvat-small-group-cheer-and-applause-518.wav";
inline constexpr std::array<const char*, 2> sound_files{click_sound_file, applause_sound_file};

// ---- the coin counter in the live screen's top-right corner ----
// The screen that shows the board keeps room for it. It is the classic
// 92 x 34 grown by the scale below: at its classic size its tally ("3/10",
// 8 px) is too small for a child to read.
inline constexpr double kCoinCounterWidth = 92, kCoinCounterHeight = 34;
inline double coin_counter_scale(double window_width, double window_height) {
    return std::min(window_width, window_height) < 600 ? 1.5 : 1.75;
}

// ---- the board's signals ----
inline constexpr eng::SignalName word_long_pressed{"word_long_pressed"};
// A finger came down on a word: a long press on it may follow, so whoever
// shows the word can get it ready during the hold.
inline constexpr eng::SignalName word_press_started{"word_press_started"};
// The finished board's celebration begins: its parts play over the next few
// frames (kCelebrationPartFrames), so whoever rewards the finished puzzle can
// take its own work to the frames after them.
inline constexpr eng::SignalName celebration_started{"celebration_started"};
inline constexpr int kCelebrationPartFrames = 3;
// True while the last piece glides home: the board is finished and its
// celebration (and celebration_started) is on its way.
inline constexpr eng::KeyName celebration_due{"celebration_due"};

// ---- generated puzzle and picture intake ----
inline constexpr eng::MethodName set_generated_payload{"set_generated_payload"};
inline constexpr eng::MethodName qbk_force_payload_signature_reset{"qbk_force_payload_signature_reset"};
inline constexpr eng::MethodName set_current_image_path{"set_current_image_path"};
inline constexpr eng::MethodName get_current_image_path{"get_current_image_path"};
inline constexpr eng::MethodName set_puzzle_texture{"set_puzzle_texture"};
inline constexpr eng::MethodName set_source_texture{"set_source_texture"};
inline constexpr eng::MethodName set_puzzle_image{"set_puzzle_image"};

// ---- resets ----
inline constexpr eng::MethodName reset{"reset"};
inline constexpr eng::MethodName request_reset{"request_reset"};
inline constexpr eng::MethodName clear_board{"clear_board"};
inline constexpr eng::MethodName clear_puzzle{"clear_puzzle"};
inline constexpr eng::MethodName reset_board{"reset_board"};
inline constexpr eng::MethodName reset_puzzle{"reset_puzzle"};
inline constexpr eng::MethodName clear_runtime_pieces{"clear_runtime_pieces"};
inline constexpr eng::MethodName clear_layers{"clear_layers"};
inline constexpr eng::MethodName remove_all_pieces{"remove_all_pieces"};
// The plain reset and the aliases that only call it.
inline constexpr std::array<eng::MethodName, 9> reset_aliases{
    reset, request_reset, clear_board, clear_puzzle, reset_board, reset_puzzle,
    clear_runtime_pieces, clear_layers, remove_all_pieces};
inline constexpr eng::MethodName qbk_clear_active_runtime_visuals_aaa{"qbk_clear_active_runtime_visuals_aaa"};
inline constexpr eng::MethodName qbk_hard_world_reset_aaa{"qbk_hard_world_reset_aaa"};
inline constexpr eng::MethodName qbk_prepare_for_new_world_aaa{"qbk_prepare_for_new_world_aaa"};

// ---- layout and build ----
inline constexpr eng::MethodName qbk_apply_visual_config{"qbk_apply_visual_config"};
inline constexpr eng::MethodName fit_to_viewport{"fit_to_viewport"};
// The live screen around the board (play area, rectangles to keep clear and
// the coin counter's place, all in window coordinates); a change refits a
// puzzle in play.
inline constexpr eng::MethodName qbk_set_live_screen_aaa{"qbk_set_live_screen_aaa"};
// A free box (window pixels) for the hub's own words of the celebration, held
// for a while: Rect2 qbk_claim_celebration_room_aaa(Vector2 size, real seconds).
inline constexpr eng::MethodName qbk_claim_celebration_room_aaa{"qbk_claim_celebration_room_aaa"};
inline constexpr eng::MethodName get_board_draw_size{"get_board_draw_size"};
inline constexpr eng::MethodName build_puzzle{"build_puzzle"};
// Readies the board's first frame ahead, in the time left before it is due:
// what shows at once, then the pieces in the order they rise in.
inline constexpr eng::MethodName ready_first_frame{"ready_first_frame"};
inline constexpr eng::MethodName _ensure_roots{"_ensure_roots"};
inline constexpr eng::MethodName _refresh_sentence_box{"_refresh_sentence_box"};

// ---- the player's visual choices (PuzzleVisualConfig) as the board reads them ----
inline constexpr eng::KeyName piece_count{"piece_count"};
inline constexpr eng::KeyName piece_style{"piece_style"};
inline constexpr eng::KeyName background_theme{"background_theme"};
// The size, under the first of these the config holds.
inline constexpr eng::KeyName puzzle_size{"puzzle_size"};
inline constexpr eng::KeyName size_mode{"size_mode"};
inline constexpr eng::KeyName board_size_mode{"board_size_mode"};

// ---- node metadata on a piece, read by the home controller ----
inline constexpr eng::KeyName locked{"locked"};
inline constexpr eng::KeyName target_position{"target_position"};

// ---- queries and steps the board's other half calls ----
inline constexpr eng::MethodName _is_runtime_board_context{"_is_runtime_board_context"};
inline constexpr eng::MethodName _qbk_payload_signature_text{"_qbk_payload_signature_text"};
inline constexpr eng::MethodName _qbk_active_visual_world_key_aaa{"_qbk_active_visual_world_key_aaa"};
inline constexpr eng::MethodName _qbk_is_head_safe_visual_world_aaa{"_qbk_is_head_safe_visual_world_aaa"};
inline constexpr eng::MethodName _qbk_premium_lock_piece_aaa{"_qbk_premium_lock_piece_aaa"};
inline constexpr eng::MethodName _on_piece_locked{"_on_piece_locked"};
inline constexpr eng::MethodName _refresh_piece_word_visuals{"_refresh_piece_word_visuals"};
inline constexpr eng::MethodName _ensure_scene_reward_nodes{"_ensure_scene_reward_nodes"};
inline constexpr eng::MethodName _hide_scene_reward_nodes{"_hide_scene_reward_nodes"};
inline constexpr eng::MethodName _qbk_cleanup_legacy_star_fx_aaa{"_qbk_cleanup_legacy_star_fx_aaa"};
inline constexpr eng::MethodName _qbk_clamp_ui_origin{"_qbk_clamp_ui_origin"};

// ---- operations of the board that nothing in the game calls yet ----
inline constexpr eng::MethodName _qbk_is_language_atlas_path_aaa{"_qbk_is_language_atlas_path_aaa"};
inline constexpr eng::MethodName _qbk_read_language_frame_number_aaa{"_qbk_read_language_frame_number_aaa"};
inline constexpr eng::MethodName _qbk_make_bright_matched_visual_card_aaa{"_qbk_make_bright_matched_visual_card_aaa"};
inline constexpr eng::MethodName _qbk_runtime_board_height_ratio{"_qbk_runtime_board_height_ratio"};
inline constexpr eng::MethodName _qbk_clamp_board_point{"_qbk_clamp_board_point"};
inline constexpr eng::MethodName _apply_soft_magnet{"_apply_soft_magnet"};
inline constexpr eng::MethodName _check_neighbor_magnet{"_check_neighbor_magnet"};
inline constexpr eng::MethodName _apply_drag_piece_magnet{"_apply_drag_piece_magnet"};
inline constexpr eng::MethodName _qbk_should_run_idle_magnet_aaa{"_qbk_should_run_idle_magnet_aaa"};
inline constexpr eng::MethodName _qbk_should_run_neighbor_magnet_aaa{"_qbk_should_run_neighbor_magnet_aaa"};
inline constexpr eng::MethodName _activate_next_expected_hint{"_activate_next_expected_hint"};
inline constexpr eng::MethodName _find_piece_by_order_index{"_find_piece_by_order_index"};
inline constexpr eng::MethodName _update_hint_visuals{"_update_hint_visuals"};
inline constexpr eng::MethodName _show_sentence_needs_reading_overlay{"_show_sentence_needs_reading_overlay"};

// ---- the board's other half, answering on the board itself ----
inline constexpr eng::MethodName _audio_init{"_audio_init"};
inline constexpr eng::MethodName _play_click{"_play_click"};
inline constexpr eng::MethodName _play_snap_click{"_play_snap_click"};
inline constexpr eng::MethodName _play_applause{"_play_applause"};
inline constexpr eng::MethodName _start_dictionary_press{"_start_dictionary_press"};
inline constexpr eng::MethodName _cancel_dictionary_press{"_cancel_dictionary_press"};
inline constexpr eng::MethodName _update_dictionary_long_press{"_update_dictionary_long_press"};
inline constexpr eng::MethodName _clear_reward_overlay_runtime{"_clear_reward_overlay_runtime"};
inline constexpr eng::MethodName _sync_reward_overlay_to_host{"_sync_reward_overlay_to_host"};
inline constexpr eng::MethodName _qbk_piece_snap_micro_burst_aaa{"_qbk_piece_snap_micro_burst_aaa"};
inline constexpr eng::MethodName _trigger_piece_reward{"_trigger_piece_reward"};
inline constexpr eng::MethodName _trigger_completion_celebration{"_trigger_completion_celebration"};
inline constexpr eng::MethodName _qbk_boot_cinematic_runtime_aaa{"_qbk_boot_cinematic_runtime_aaa"};
inline constexpr eng::MethodName _qbk_update_cinematic_atmosphere_aaa{"_qbk_update_cinematic_atmosphere_aaa"};
inline constexpr eng::MethodName _qbk_clear_cinematic_board_atmosphere_aaa{"_qbk_clear_cinematic_board_atmosphere_aaa"};
inline constexpr eng::MethodName _qbk_sync_cinematic_board_frame_aaa{"_qbk_sync_cinematic_board_frame_aaa"};
inline constexpr eng::MethodName _qbk_apply_piece_spawn_motion_aaa{"_qbk_apply_piece_spawn_motion_aaa"};
inline constexpr eng::MethodName _qbk_apply_pending_resume_state_aaa{"_qbk_apply_pending_resume_state_aaa"};
inline constexpr eng::MethodName _qbk_notify_runtime_state_changed_aaa{"_qbk_notify_runtime_state_changed_aaa"};

inline constexpr eng::MethodName force_payload_signature_reset{"force_payload_signature_reset"};

// ---- the board's second share, beyond what the first share probes ----
inline constexpr eng::MethodName qbk_apply_mobile_tablet_touch_polish_aaa{"qbk_apply_mobile_tablet_touch_polish_aaa"};
inline constexpr eng::MethodName get_current_snapshot{"get_current_snapshot"};
inline constexpr eng::MethodName get_current_generated_data{"get_current_generated_data"};
inline constexpr eng::MethodName get_last_generated_data{"get_last_generated_data"};
inline constexpr eng::MethodName get_review_snapshot{"get_review_snapshot"};
inline constexpr eng::MethodName get_current_sentence{"get_current_sentence"};
inline constexpr eng::MethodName get_generated_sentence{"get_generated_sentence"};
inline constexpr eng::MethodName get_current_word{"get_current_word"};
inline constexpr eng::MethodName get_generated_word{"get_generated_word"};
inline constexpr eng::MethodName qbk_export_runtime_state_aaa{"qbk_export_runtime_state_aaa"};
inline constexpr eng::MethodName qbk_import_runtime_state_aaa{"qbk_import_runtime_state_aaa"};

// Older reward effects and reward surfaces of the board that nothing calls.
inline constexpr eng::MethodName _reward_flash{"_reward_flash"};
inline constexpr eng::MethodName _reward_confetti{"_reward_confetti"};
inline constexpr eng::MethodName _show_piece_reward_text{"_show_piece_reward_text"};
inline constexpr eng::MethodName _show_micro_coin{"_show_micro_coin"};
inline constexpr eng::MethodName _spawn_piece_glow{"_spawn_piece_glow"};
inline constexpr eng::MethodName _show_completion_banner{"_show_completion_banner"};
inline constexpr eng::MethodName _spawn_reward_ring{"_spawn_reward_ring"};
inline constexpr eng::MethodName _spawn_completion_coin_rain{"_spawn_completion_coin_rain"};
inline constexpr eng::MethodName _spawn_completion_confetti_burst{"_spawn_completion_confetti_burst"};
inline constexpr eng::MethodName _show_completion_blast_label{"_show_completion_blast_label"};
inline constexpr eng::MethodName _reward_board_shake{"_reward_board_shake"};
inline constexpr eng::MethodName _aaa_big_reward_banner{"_aaa_big_reward_banner"};
inline constexpr eng::MethodName _aaa_cent_progress_panel{"_aaa_cent_progress_panel"};
inline constexpr eng::MethodName _schedule_reward_overlay_cleanup{"_schedule_reward_overlay_cleanup"};
inline constexpr eng::MethodName _reward_overlay_local_from_global{"_reward_overlay_local_from_global"};
inline constexpr eng::MethodName _get_root_reward_canvas{"_get_root_reward_canvas"};
inline constexpr eng::MethodName _get_root_reward_fx_root{"_get_root_reward_fx_root"};
inline constexpr eng::MethodName _get_reward_visual_parent{"_get_reward_visual_parent"};
inline constexpr eng::MethodName _make_runtime_star_texture{"_make_runtime_star_texture"};
inline constexpr eng::MethodName _make_reward_coin_fallback{"_make_reward_coin_fallback"};
inline constexpr eng::MethodName _make_reward_star_fallback{"_make_reward_star_fallback"};
inline constexpr eng::MethodName _qbk_position_atmosphere_particles_aaa{"_qbk_position_atmosphere_particles_aaa"};

// The board's runtime state record (version 1) and its piece entries.
namespace runtime_state {
inline constexpr eng::KeyName version{"version"};
inline constexpr eng::KeyName cols{"cols"};
inline constexpr eng::KeyName rows{"rows"};
inline constexpr eng::KeyName sentence{"sentence"};
inline constexpr eng::KeyName image_path{"image_path"};
inline constexpr eng::KeyName payload{"payload"};
inline constexpr eng::KeyName payload_signature{"payload_signature"};
inline constexpr eng::KeyName pieces{"pieces"};
inline constexpr eng::KeyName piece_id{"piece_id"};
inline constexpr eng::KeyName x{"x"};
inline constexpr eng::KeyName y{"y"};
inline constexpr eng::KeyName global_x{"global_x"};
inline constexpr eng::KeyName global_y{"global_y"};
inline constexpr eng::KeyName z_index{"z_index"};
}  // namespace runtime_state

// The soft-motion request the home hub sends to a bound board; boards that
// do not know these setters ignore the request.
inline constexpr eng::MethodName set_android_soft_drag{"qbk_set_android_soft_drag_aaa"};
inline constexpr eng::MethodName set_drag_smoothing{"qbk_set_drag_smoothing_aaa"};
inline constexpr eng::MethodName set_snap_tween_seconds{"qbk_set_snap_tween_seconds_aaa"};
inline constexpr eng::MethodName disable_drag_vibration{"qbk_disable_drag_vibration_aaa"};

}  // namespace game::board::contract
