// Names by which other components reach the app shell: event bus, game
// kernel, HUD bridge, launcher, runtime root, reward feedback and the runtime
// owners the home controller attaches.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::app::contract {

// EventBus
inline constexpr eng::MethodName subscribe{"subscribe"};
inline constexpr eng::MethodName unsubscribe{"unsubscribe"};
inline constexpr eng::MethodName clear_owner{"clear_owner"};
inline constexpr eng::MethodName publish{"publish"};
inline constexpr eng::MethodName has_subscribers{"has_subscribers"};
inline constexpr eng::MethodName get_subscriber_count{"get_subscriber_count"};
inline constexpr eng::MethodName get_registered_events{"get_registered_events"};
inline constexpr eng::MethodName get_debug_log{"get_debug_log"};
inline constexpr eng::MethodName clear_debug_log{"clear_debug_log"};
inline constexpr eng::SignalName event_published{"event_published"};
inline constexpr eng::SignalName event_subscribed{"event_subscribed"};
inline constexpr eng::SignalName event_unsubscribed{"event_unsubscribed"};

// MobileRuntimeOptimizer
inline constexpr eng::MethodName register_touch_event{"register_touch_event"};
inline constexpr eng::MethodName should_reduce_effects{"should_reduce_effects"};
inline constexpr eng::MethodName should_reduce_particles{"should_reduce_particles"};
inline constexpr eng::MethodName get_texture_budget_mb{"get_texture_budget_mb"};
inline constexpr eng::MethodName get_max_active_particles{"get_max_active_particles"};
inline constexpr eng::MethodName get_max_runtime_effects{"get_max_runtime_effects"};
inline constexpr eng::MethodName get_device_profile{"get_device_profile"};
inline constexpr eng::MethodName is_mobile_device{"is_mobile_device"};
inline constexpr eng::MethodName is_tablet_device{"is_tablet_device"};
inline constexpr eng::MethodName is_portrait_mode{"is_portrait_mode"};
inline constexpr eng::MethodName get_runtime_pressure_score{"get_runtime_pressure_score"};
inline constexpr eng::MethodName build_mobile_runtime_summary{"build_mobile_runtime_summary"};
inline constexpr eng::SignalName mobile_profile_detected{"mobile_profile_detected"};
inline constexpr eng::SignalName optimization_level_changed{"optimization_level_changed"};
inline constexpr eng::SignalName runtime_pressure_detected{"runtime_pressure_detected"};
inline constexpr eng::SignalName mobile_runtime_report{"mobile_runtime_report"};

// MobileUXPolishManager
inline constexpr eng::MethodName apply_to_tree{"apply_to_tree"};
inline constexpr eng::MethodName force_reapply_next_time{"force_reapply_next_time"};

// QBKGameKernel
inline constexpr eng::MethodName start_game{"start_game"};
inline constexpr eng::MethodName stop_game{"stop_game"};
inline constexpr eng::MethodName continue_game{"continue_game"};
inline constexpr eng::MethodName request_locale_change{"request_locale_change"};
inline constexpr eng::MethodName set_game_mode{"set_game_mode"};
inline constexpr eng::SignalName kernel_boot_completed{"kernel_boot_completed"};
inline constexpr eng::SignalName kernel_boot_failed{"kernel_boot_failed"};
inline constexpr eng::SignalName game_mode_changed{"game_mode_changed"};
inline constexpr eng::SignalName locale_changed{"locale_changed"};
inline constexpr eng::SignalName puzzle_completed{"puzzle_completed"};
inline constexpr eng::SignalName reward_earned_local{"reward_earned_local"};
inline constexpr eng::SignalName puzzle_request_queued{"puzzle_request_queued"};
inline constexpr eng::SignalName progress_saved_local{"progress_saved_local"};
// What the HUD bridge listens for besides locale_changed; the kernel offers none of these yet.
inline constexpr eng::SignalName question_changed{"question_changed"};
inline constexpr eng::SignalName wallet_changed{"wallet_changed"};
inline constexpr eng::SignalName progress_changed{"progress_changed"};
inline constexpr eng::SignalName state_changed{"state_changed"};
inline constexpr eng::MethodName get_state{"get_state"};

// Keys of the game kernel's records: the progress record handed to the save
// service and the gateway, the meta record, the puzzle request, the reward
// context and the payloads of its signals and events.
inline constexpr eng::KeyName question_index{"question_index"};
inline constexpr eng::KeyName puzzle_index{"puzzle_index"};
inline constexpr eng::KeyName locale{"locale"};
inline constexpr eng::KeyName started{"started"};
inline constexpr eng::KeyName mode{"mode"};
inline constexpr eng::KeyName reason{"reason"};
inline constexpr eng::KeyName request_serial{"request_serial"};
inline constexpr eng::KeyName serial{"serial"};

// Keys of the HUD state the HUD bridge applies (besides locale and mode).
inline constexpr eng::KeyName question_text{"question_text"};
inline constexpr eng::KeyName is_rtl{"is_rtl"};
inline constexpr eng::KeyName wallet_text{"wallet_text"};
inline constexpr eng::KeyName streak{"streak"};
inline constexpr eng::KeyName level{"level"};
inline constexpr eng::KeyName progress{"progress"};

// QBKHudBridge
inline constexpr eng::MethodName apply_state{"apply_state"};

// QBKLauncher
inline constexpr eng::MethodName source_node_or_null{"source_node_or_null"};

// QBKRoot
inline constexpr eng::MethodName PagesRoot{"PagesRoot"};

// RewardFeedbackSystem
inline constexpr eng::MethodName show_completion_feedback{"show_completion_feedback"};
// The same with the banner in the given box (window pixels); an empty box shows no banner.
inline constexpr eng::MethodName show_completion_feedback_at{"show_completion_feedback_at"};
// The reward video plays as a backdrop just beneath the given control, not over the screen.
inline constexpr eng::MethodName set_video_backdrop{"set_video_backdrop"};
// A puzzle started: the reward video is opened and probed on a worker, ahead of its completion.
inline constexpr eng::MethodName prepare_completion_feedback{"prepare_completion_feedback"};
// A completion is coming: the reward video's first picture is decoded ahead, unseen.
inline constexpr eng::MethodName ready_completion_feedback{"ready_completion_feedback"};
inline constexpr eng::MethodName show_piece_snap_feedback{"show_piece_snap_feedback"};
inline constexpr eng::MethodName hide_feedback{"hide_feedback"};

// StarlingmoorExtractionBridge
inline constexpr eng::MethodName register_system{"register_system"};
inline constexpr eng::MethodName get_system{"get_system"};
inline constexpr eng::MethodName has_system{"has_system"};
inline constexpr eng::MethodName call_system{"call_system"};

// ---- WorldRuntimeManager ----
inline constexpr eng::MethodName set_active_world{"set_active_world"};
inline constexpr eng::MethodName build_payload_for_world{"build_payload_for_world"};
inline constexpr eng::MethodName remember_world_result{"remember_world_result"};
inline constexpr eng::MethodName get_active_payload{"get_active_payload"};
inline constexpr eng::SignalName world_registered{"world_registered"};
inline constexpr eng::SignalName active_world_changed{"active_world_changed"};
inline constexpr eng::SignalName world_payload_ready{"world_payload_ready"};
inline constexpr eng::SignalName world_error{"world_error"};

// ---- RuntimeWarmupManager ----
inline constexpr eng::MethodName begin_global_runtime_warmup{"begin_global_runtime_warmup"};
inline constexpr eng::SignalName warmup_stage_changed{"warmup_stage_changed"};
inline constexpr eng::SignalName warmup_progress{"warmup_progress"};
inline constexpr eng::SignalName warmup_completed{"warmup_completed"};

// ---- ReviewRuntime ----
inline constexpr eng::MethodName add_snapshot{"add_snapshot"};
inline constexpr eng::MethodName build_replay_payload{"build_replay_payload"};
inline constexpr eng::MethodName score_replay_candidate{"score_replay_candidate"};
inline constexpr eng::SignalName snapshot_added{"snapshot_added"};
inline constexpr eng::SignalName snapshot_removed{"snapshot_removed"};
inline constexpr eng::SignalName active_snapshot_changed{"active_snapshot_changed"};
inline constexpr eng::SignalName review_memory_cleaned{"review_memory_cleaned"};
inline constexpr eng::SignalName review_error{"review_error"};

// ---- ExportReleaseManager ----
inline constexpr eng::MethodName run_release_readiness_check{"run_release_readiness_check"};
inline constexpr eng::SignalName release_check_completed{"release_check_completed"};
inline constexpr eng::SignalName release_ready_changed{"release_ready_changed"};
inline constexpr eng::SignalName release_blocker_found{"release_blocker_found"};

// ---- page background switchers and the passive start-up observer ----
inline constexpr eng::MethodName show_welcome{"show_welcome"};
inline constexpr eng::MethodName show_starlingmoor{"show_starlingmoor"};
inline constexpr eng::MethodName show_vancouver{"show_vancouver"};
// The observer's two views through the intro camera: zoomed in on the intro, plain for the pages.
inline constexpr eng::MethodName apply_intro_camera{"_apply_intro_camera"};
inline constexpr eng::MethodName apply_page_camera{"_apply_page_camera"};

// ---- the hand-off forwarder (MainGameController); also asked of a commander ----
inline constexpr eng::MethodName start_game_flow{"start_game_flow"};
inline constexpr eng::MethodName start_game_from_intro{"start_game_from_intro"};
inline constexpr eng::MethodName resume_game_flow{"resume_game_flow"};
inline constexpr eng::MethodName pause_game_flow{"pause_game_flow"};
inline constexpr eng::MethodName refresh_starlingmoor_hud{"refresh_starlingmoor_hud"};
inline constexpr eng::MethodName on_intro_handoff_requested{"_on_intro_handoff_requested"};
inline constexpr eng::MethodName on_intro_finished{"_on_intro_finished"};

// Reflected by the runtime warmup manager.
inline constexpr eng::MethodName get_cached_texture{"get_cached_texture"};
inline constexpr eng::MethodName is_runtime_ready{"is_runtime_ready"};
inline constexpr eng::MethodName is_dictionary_ready{"is_dictionary_ready"};
inline constexpr eng::MethodName is_manifest_ready{"is_manifest_ready"};
inline constexpr eng::MethodName is_review_ready{"is_review_ready"};
inline constexpr eng::MethodName is_global_warmup_completed{"is_global_warmup_completed"};
inline constexpr eng::MethodName clear_runtime_caches{"clear_runtime_caches"};

// Reflected by the world runtime manager.
inline constexpr eng::MethodName register_world{"register_world"};
inline constexpr eng::MethodName get_active_world_id{"get_active_world_id"};
inline constexpr eng::MethodName get_registered_worlds{"get_registered_worlds"};
inline constexpr eng::MethodName get_world_memory{"get_world_memory"};
inline constexpr eng::MethodName is_world_registered{"is_world_registered"};
inline constexpr eng::MethodName is_world_enabled{"is_world_enabled"};
inline constexpr eng::MethodName set_world_enabled{"set_world_enabled"};
inline constexpr eng::MethodName clear_world_runtime_memory{"clear_world_runtime_memory"};

// Reflected by the export release manager.
inline constexpr eng::MethodName get_last_report{"get_last_report"};
inline constexpr eng::MethodName is_release_ready{"is_release_ready"};
inline constexpr eng::MethodName build_human_summary{"build_human_summary"};
inline constexpr eng::MethodName clear_report{"clear_report"};

// Reflected by the review runtime.
inline constexpr eng::MethodName set_active_snapshot{"set_active_snapshot"};
inline constexpr eng::MethodName get_active_snapshot{"get_active_snapshot"};
inline constexpr eng::MethodName get_snapshot{"get_snapshot"};
inline constexpr eng::MethodName get_all_snapshots{"get_all_snapshots"};
inline constexpr eng::MethodName get_snapshot_count{"get_snapshot_count"};
inline constexpr eng::MethodName remove_snapshot{"remove_snapshot"};
inline constexpr eng::MethodName clean_review_memory{"clean_review_memory"};
inline constexpr eng::MethodName clear_all_snapshots{"clear_all_snapshots"};
inline constexpr eng::MethodName should_avoid_word{"should_avoid_word"};
inline constexpr eng::MethodName should_avoid_image{"should_avoid_image"};

}  // namespace game::app::contract
