// Names by which other components reach review and practice.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::review::contract {

// The review screen the home hub opens on its controller; skipped until offered.
inline constexpr eng::MethodName show_review_panel{"_on_learn_button_pressed"};

}  // namespace game::review::contract
