// Names by which other components reach the analytics queue, the cloud push,
// the achievements, the content store, the question banks, the message
// services, the flag service and the economy ledger.
#pragma once

#include <string_view>

#include "engine/scene/member_name.h"

namespace game::services::contract {

// ---- global names ----
inline constexpr std::string_view analytics_manager_global{"AnalyticsManager"};
// Each view points at a string literal, which lives as long as the program, so it can be kept
// without copying the text. The same eight names are in services_contract.h and must match it
// exactly.
inline constexpr std::string_view cloud_sync_manager_global{"CloudSyncManager"};
inline constexpr std::string_view achievement_manager_global{"AchievementManager"};
inline constexpr std::string_view content_manager_global{"ContentManager"};
inline constexpr std::string_view question_manager_global{"QuestionManager"};
inline constexpr std::string_view ai_message_engine_global{"AIMessageEngine"};
inline constexpr std::string_view guidance_manager_global{"GuidanceManager"};
inline constexpr std::string_view mascot_manager_global{"MascotManager"};

// ---- the save store, built earlier: the signal the cloud push follows ----
inline constexpr eng::SignalName save_completed{"save_completed"};

// ---- AnalyticsManager ----
inline constexpr eng::MethodName track_event{"track_event"};
// The names for the analytics queue and its switch, get_queue, clear_queue, set_enabled and
// refresh_context, are declared in services_contract.h alone.
inline constexpr eng::MethodName track_screen{"track_screen"};
inline constexpr eng::MethodName track_error{"track_error"};
inline constexpr eng::MethodName flush_to_network{"flush_to_network"};
inline constexpr eng::SignalName analytics_event_tracked{"analytics_event_tracked"};
inline constexpr eng::SignalName analytics_error_tracked{"analytics_error_tracked"};
inline constexpr eng::SignalName analytics_flushed{"analytics_flushed"};

// ---- CloudSyncManager ----
inline constexpr eng::MethodName mark_dirty{"mark_dirty"};
// The signal that the push follows, save_completed, is emitted with a bool that is false when the
// file was not written, so a handler has to accept one argument and look at it.
inline constexpr eng::MethodName push_now{"push_now"};
inline constexpr eng::MethodName pull_now{"pull_now"};
inline constexpr eng::SignalName dirty_state_changed{"dirty_state_changed"};
inline constexpr eng::SignalName push_started{"push_started"};
// Push and pull each have one started and one finished name and none for failure, unlike the voice
// bootstrap in services_contract.h, which has a failed signal of its own.
inline constexpr eng::SignalName push_finished{"push_finished"};
inline constexpr eng::SignalName pull_started{"pull_started"};
inline constexpr eng::SignalName pull_finished{"pull_finished"};

// ---- AchievementManager ----
inline constexpr eng::MethodName increment_progress{"increment_progress"};
// Registering achievements and reading them back go through names in services_contract.h, such as
// register_achievement and get_unlocked_ids.
inline constexpr eng::MethodName unlock_now{"unlock_now"};
inline constexpr eng::SignalName achievement_unlocked{"achievement_unlocked"};
inline constexpr eng::SignalName achievement_progressed{"achievement_progressed"};

// ---- ContentManager ----
inline constexpr eng::MethodName has_content{"has_content"};
// Takes its place beside has_content as the reading side of the content store; the names for
// registering and loading content are in services_contract.h.
inline constexpr eng::MethodName get_content{"get_content"};
inline constexpr eng::SignalName content_registered{"content_registered"};
inline constexpr eng::SignalName content_bundle_loaded{"content_bundle_loaded"};
inline constexpr eng::SignalName content_requested{"content_requested"};

// ---- QuestionManager ----
inline constexpr eng::MethodName load_next_question{"load_next_question"};
// Refers to a current question, whose own getter, get_current_question, is declared in
// services_contract.h and not here.
inline constexpr eng::MethodName answer_current_question{"answer_current_question"};
inline constexpr eng::SignalName question_loaded{"question_loaded"};
inline constexpr eng::SignalName question_answered{"question_answered"};
inline constexpr eng::SignalName question_bank_loaded{"question_bank_loaded"};

// ---- AIMessageEngine, GuidanceManager, MascotManager ----
inline constexpr eng::MethodName make_message{"make_message"};
// The kernel asks for generate_message, which is a different name and is declared in
// services_contract.h alone.
inline constexpr eng::MethodName speak_message{"speak_message"};
inline constexpr eng::SignalName message_generated{"message_generated"};
inline constexpr eng::SignalName message_template_registered{"message_template_registered"};
inline constexpr eng::SignalName message_request_failed{"message_request_failed"};
inline constexpr eng::MethodName request_guidance{"request_guidance"};
inline constexpr eng::MethodName speak_guidance{"speak_guidance"};
inline constexpr eng::MethodName show_guidance{"show_guidance"};
inline constexpr eng::SignalName guidance_requested{"guidance_requested"};
inline constexpr eng::SignalName guidance_resolved{"guidance_resolved"};
inline constexpr eng::SignalName guidance_spoken{"guidance_spoken"};
inline constexpr eng::SignalName mascot_message_requested{"mascot_message_requested"};
inline constexpr eng::SignalName mascot_message_spoken{"mascot_message_spoken"};
inline constexpr eng::SignalName mascot_state_changed{"mascot_state_changed"};

// ---- EconomyAuthority (placed by its caller, not a global service) ----
inline constexpr eng::MethodName hydrate_from_progress_payload{"hydrate_from_progress_payload"};
// Its possible answers have two signals below, reward_accepted and reward_rejected; a caller
// interested in the outcome connects to both.
inline constexpr eng::MethodName request_puzzle_reward{"request_puzzle_reward"};
inline constexpr eng::MethodName create_discount_token{"create_discount_token"};
inline constexpr eng::MethodName request_store_redeem{"request_store_redeem"};
inline constexpr eng::MethodName confirm_server_redeem{"confirm_server_redeem"};
inline constexpr eng::MethodName build_economy_snapshot{"build_economy_snapshot"};
inline constexpr eng::MethodName merge_snapshot_into_payload{"merge_snapshot_into_payload"};
inline constexpr eng::SignalName economy_ready{"economy_ready"};
inline constexpr eng::SignalName transaction_recorded{"transaction_recorded"};
// Concerns the economy authority's wallet. RewardManager reports its coins through coins_changed,
// so listening here does not cover them.
inline constexpr eng::SignalName wallet_changed{"wallet_changed"};
inline constexpr eng::SignalName reward_accepted{"reward_accepted"};
inline constexpr eng::SignalName reward_rejected{"reward_rejected"};
inline constexpr eng::SignalName redeem_token_created{"redeem_token_created"};
// A refused redeem has a signal apart from reward_rejected, so a listener for refusals of both
// kinds needs two connections.
inline constexpr eng::SignalName redeem_rejected{"redeem_rejected"};
inline constexpr eng::SignalName abuse_flagged{"abuse_flagged"};
// Ends the run of names shared with services_contract.h. A name added to this run in one header
// has to be written identically if the other header gets it too.
inline constexpr eng::SignalName economy_snapshot_changed{"economy_snapshot_changed"};

}  // namespace game::services::contract
