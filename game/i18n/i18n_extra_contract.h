// Names by which other components reach the flag service and the older
// localisation core.
#pragma once

#include "engine/scene/member_name.h"

namespace game::i18n::contract {

// ---- QBKFlagService ----
inline constexpr eng::MethodName get_flag_texture_for_locale{"get_flag_texture_for_locale"};
inline constexpr eng::MethodName get_flag_texture_for_cc{"get_flag_texture_for_cc"};
inline constexpr eng::MethodName flag_path_for_cc{"flag_path_for_cc"};
inline constexpr eng::MethodName has_flag{"has_flag"};

}  // namespace game::i18n::contract
