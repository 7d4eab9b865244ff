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

}  // namespace game::intro::contract
