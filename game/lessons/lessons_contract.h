// Names by which other components reach the lesson engines and the learning route.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::lessons::contract {

// The sentence builder the game kernel asks for the question text (SentenceBuilder)
inline constexpr eng::MethodName build{"build"};

}  // namespace game::lessons::contract
