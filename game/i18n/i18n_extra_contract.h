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

// ---- signals of the localisation service, built earlier, that the older core emits too ----
inline constexpr eng::SignalName locale_changed{"locale_changed"};
inline constexpr eng::SignalName locale_loaded{"locale_loaded"};
inline constexpr eng::SignalName translations_loaded{"translations_loaded"};
inline constexpr eng::SignalName ui_refresh_requested{"ui_refresh_requested"};
inline constexpr eng::SignalName puzzle_refresh_requested{"puzzle_refresh_requested"};

// ---- I18NCore ----
inline constexpr eng::MethodName ingest_ui_pack_dict{"ingest_ui_pack_dict"};

// ---- the event bus, built earlier: what the older core publishes on it ----
inline constexpr eng::MethodName publish{"publish"};
inline constexpr eng::KeyName locale{"locale"};
inline constexpr eng::KeyName is_rtl{"is_rtl"};
inline constexpr eng::KeyName version{"version"};
inline constexpr eng::KeyName flags{"flags"};
inline constexpr eng::KeyName entry_count{"entry_count"};

}  // namespace game::i18n::contract
