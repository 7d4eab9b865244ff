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
inline constexpr eng::MethodName show_piece_snap_feedback{"show_piece_snap_feedback"};
inline constexpr eng::MethodName hide_feedback{"hide_feedback"};

// StarlingmoorExtractionBridge
inline constexpr eng::MethodName register_system{"register_system"};
inline constexpr eng::MethodName get_system{"get_system"};
inline constexpr eng::MethodName has_system{"has_system"};
inline constexpr eng::MethodName call_system{"call_system"};

}  // namespace game::app::contract
