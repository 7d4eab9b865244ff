// Names by which other components reach the legacy single-screen game and
// its scene puzzle. Each is named once here; the components' reflection
// tables and their callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::legacy::contract {

// The scene puzzle (QBK_GlobalPuzzleEngine).
inline constexpr eng::MethodName start_global_puzzle{"start_global_puzzle"};
inline constexpr eng::MethodName validate_piece_drop{"validate_piece_drop"};
inline constexpr eng::SignalName puzzle_ready{"puzzle_ready"};
inline constexpr eng::SignalName piece_correct{"piece_correct"};
inline constexpr eng::SignalName puzzle_completed{"puzzle_completed"};

// Its scene record, keys in this order.
inline constexpr eng::KeyName puzzle_index{"puzzle_index"};
inline constexpr eng::KeyName level{"level"};
inline constexpr eng::KeyName main_subject{"main_subject"};
inline constexpr eng::KeyName environment{"environment"};
inline constexpr eng::KeyName objects{"objects"};
inline constexpr eng::KeyName sentence{"sentence"};
inline constexpr eng::KeyName pieces{"pieces"};
inline constexpr eng::KeyName spawn_positions{"spawn_positions"};
// A piece record.
inline constexpr eng::KeyName piece_id{"id"};
inline constexpr eng::KeyName label{"label"};
inline constexpr eng::KeyName target_index{"target_index"};
inline constexpr eng::KeyName locked{"locked"};

// The legacy game (MainGame): the release after an intro hand-off.
inline constexpr eng::MethodName release_after_intro_handoff{"release_after_intro_handoff"};

}  // namespace game::legacy::contract
