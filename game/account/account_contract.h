// Names by which other components reach the account and profile screens.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::account::contract {

// Screens the home hub opens on its controller; skipped until they are offered.
inline constexpr eng::MethodName show_account_panel{"_show_account_panel"};
inline constexpr eng::MethodName show_language_panel{"_show_language_panel"};
inline constexpr eng::MethodName open_admin_report_panel{"_qbk_open_admin_report_panel_aaa"};
inline constexpr eng::MethodName refresh_admin_report_visibility{"_qbk_refresh_admin_report_visibility_aaa"};
inline constexpr eng::MethodName save_local_profile{"_save_local_profile"};
inline constexpr eng::MethodName push_progress{"_qbk_push_progress"};

// Progress operations the play road runs on the controller when they are offered.
inline constexpr eng::MethodName pull_progress{"_qbk_pull_progress"};
inline constexpr eng::MethodName request_global_start_if_ready{"_qbk_request_global_start_if_ready"};
inline constexpr eng::MethodName foreground_render_priority{"_qbk_windows_foreground_render_priority_sequence_aaa"};

}  // namespace game::account::contract
