// Names of the intro's signals that the start-up observers follow.
#pragma once

#include "engine/scene/member_name.h"

namespace game::intro::contract {

inline constexpr eng::SignalName timeline_finished{"timeline_finished"};
inline constexpr eng::SignalName timeline_skipped{"timeline_skipped"};
inline constexpr eng::SignalName sequence_finished{"sequence_finished"};
inline constexpr eng::SignalName dialogue_finished{"dialogue_finished"};
inline constexpr eng::SignalName intro_finished{"intro_finished"};
inline constexpr eng::SignalName intro_skipped{"intro_skipped"};
inline constexpr eng::SignalName welcome_requested{"welcome_requested"};
inline constexpr eng::SignalName puzzle_requested{"puzzle_requested"};
inline constexpr eng::SignalName handoff_requested{"handoff_requested"};

inline constexpr eng::MethodName skip{"skip"};
inline constexpr eng::SignalName intro_handoff_requested{"intro_handoff_requested"};

// The older intro stage's skip controller (SkipController).
inline constexpr eng::SignalName skip_requested{"skip_requested"};
inline constexpr eng::SignalName skip_completed{"skip_completed"};
inline constexpr eng::MethodName request_skip{"request_skip"};
inline constexpr eng::MethodName reset_skip{"reset_skip"};
inline constexpr eng::MethodName set_enabled{"set_enabled"};
inline constexpr eng::MethodName has_skipped{"has_skipped"};

// Its start-sequence controller (StartSequenceController); it also emits
// welcome_requested and puzzle_requested above.
inline constexpr eng::SignalName start_revealed{"start_revealed"};
inline constexpr eng::SignalName start_pressed{"start_pressed"};
inline constexpr eng::MethodName reveal_start{"reveal_start"};
inline constexpr eng::MethodName hide_start{"hide_start"};
inline constexpr eng::MethodName reset_sequence{"reset_sequence"};
inline constexpr eng::MethodName is_revealed{"is_revealed"};
inline constexpr eng::MethodName has_started{"has_started"};

// Its scenery effects (FXController).
inline constexpr eng::MethodName play_fx_preset{"play_fx_preset"};
inline constexpr eng::MethodName play_fx_bundle{"play_fx_bundle"};
inline constexpr eng::SignalName fx_started{"fx_started"};
inline constexpr eng::SignalName fx_finished{"fx_finished"};

// The onboarding captions (OnboardingCinematicDirector) and their records.
inline constexpr eng::MethodName build_onboarding_steps{"build_onboarding_steps"};
inline constexpr eng::MethodName should_skip_on_touch{"should_skip_on_touch"};
inline constexpr eng::MethodName get_first_action_text{"get_first_action_text"};
inline constexpr eng::MethodName log_started{"log_started"};
inline constexpr eng::MethodName log_finished{"log_finished"};
inline constexpr eng::KeyName caption_time{"time"};
inline constexpr eng::KeyName caption_title{"title"};
inline constexpr eng::KeyName caption_message{"message"};

}  // namespace game::intro::contract
