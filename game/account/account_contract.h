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
// apply_remote_payload(answer: Dictionary, authenticated: bool): the one rule
// by which server progress enters the profile.
inline constexpr eng::MethodName apply_remote_payload{"_qbk_apply_remote_payload"};
inline constexpr eng::MethodName on_global_load_done{"_qbk_on_global_load_done"};

}  // namespace game::account::contract
