// Names by which other components reach the puzzle sessions.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::session::contract {

// The puzzle flow the game kernel sends puzzle requests to
// (PuzzleFlowController, PuzzleSessionManager, PuzzleModule)
inline constexpr eng::MethodName request_start{"request_start"};
inline constexpr eng::SignalName puzzle_completed{"puzzle_completed"};

}  // namespace game::session::contract
