// Names by which other components reach the runtime owners (world registry,
// warm-up, review memory, release check) and the start-up observers.
#pragma once

#include <string_view>

#include "engine/scene/member_name.h"

namespace game::app::contract {

// ---- WorldRuntimeManager ----
inline constexpr eng::MethodName set_active_world{"set_active_world"};
// The identifier is what C++ code writes, the quoted text is what the name holds at run time. A
// missed use of a renamed identifier stops the build, but a changed text still compiles, and code
// that spells the old text itself no longer matches.
inline constexpr eng::MethodName build_payload_for_world{"build_payload_for_world"};
inline constexpr eng::MethodName remember_world_result{"remember_world_result"};
inline constexpr eng::MethodName get_active_payload{"get_active_payload"};
// Signals have the type SignalName and methods MethodName, so the declaration shows whether a name
// is to be called or listened for.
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
// Differs from the method add_snapshot above only in word order and ending; the two texts are
// separate names and cannot stand in for each other.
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

// ---- the hand-off forwarder (MainGameController); also asked of a commander ----
inline constexpr eng::MethodName start_game{"start_game"};
inline constexpr eng::MethodName start_game_flow{"start_game_flow"};
inline constexpr eng::MethodName start_game_from_intro{"start_game_from_intro"};
inline constexpr eng::MethodName resume_game_flow{"resume_game_flow"};
inline constexpr eng::MethodName pause_game_flow{"pause_game_flow"};
inline constexpr eng::MethodName refresh_starlingmoor_hud{"refresh_starlingmoor_hud"};
// The text starts with an underscore that the identifier leaves out, here and in the next line, so
// a search for one spelling with its quotes misses the other.
inline constexpr eng::MethodName on_intro_handoff_requested{"_on_intro_handoff_requested"};
inline constexpr eng::MethodName on_intro_finished{"_on_intro_finished"};

}  // namespace game::app::contract
