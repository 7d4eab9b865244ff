// Operations that later shares of the controller add to its reflection
// table (the play road, music, layout and readability passes, the other
// subsystems' screens). The controller calls them by these names and skips
// each one that is not offered yet.
#pragma once

#include "engine/scene/member_name.h"

namespace game::hub::later {

inline constexpr eng::MethodName dictionary_boot_skip_heavy_merge{"_qbk_dictionary_boot_skip_heavy_merge_aaa"};
inline constexpr eng::MethodName load_local_profile{"_load_local_profile"};
inline constexpr eng::MethodName request_global_restore{"_qbk_request_global_restore"};
inline constexpr eng::MethodName init_gate{"_qbk_init_gate"};
inline constexpr eng::MethodName connect_global_session_sync{"_qbk_connect_global_session_sync"};
inline constexpr eng::MethodName build_account_panel{"_build_account_panel"};
inline constexpr eng::MethodName build_language_panel{"_build_language_panel"};
inline constexpr eng::MethodName build_lesson_panel{"_build_lesson_panel"};
inline constexpr eng::MethodName build_dictionary_panel{"_build_dictionary_panel"};
inline constexpr eng::MethodName build_admin_report_panel{"_qbk_build_admin_report_panel_aaa"};
inline constexpr eng::MethodName build_visual_side_panel{"_qbk_build_puzzle_visual_side_panel_aaa"};
inline constexpr eng::MethodName build_reward_cinematic_overlay{"_build_reward_cinematic_overlay"};
inline constexpr eng::MethodName overlay_sweep{"_qbk_sweep_stray_overlays_aaa"};
inline constexpr eng::MethodName viewport_fit{"_qbk_apply_universal_puzzle_viewport_fit_aaa"};
inline constexpr eng::MethodName background_color{"_qbk_visual_background_color_aaa"};

}  // namespace game::hub::later
