// Names by which other components reach the dictionary drawer and word help.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::wordhelp::contract {

// The dictionary drawer the home hub opens on its controller; skipped until offered.
inline constexpr eng::MethodName show_dictionary_panel{"_show_dictionary_panel"};
inline constexpr eng::MethodName hide_dictionary_panel{"_hide_dictionary_panel"};

}  // namespace game::wordhelp::contract
