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
// The account routes of the controller's own request queue.
inline constexpr eng::MethodName register_profile{"_qbk_register_profile"};
inline constexpr eng::MethodName pull_progress{"_qbk_pull_progress"};

// The session sync bridge: configure_global_session_sync_if_ready(source)
// after every profile load and accepted merge; request_global_start_if_ready()
// after START.
inline constexpr eng::MethodName configure_global_session_sync_if_ready{"_qbk_configure_global_session_sync_if_ready"};
inline constexpr eng::MethodName request_global_start_if_ready{"_qbk_request_global_start_if_ready"};
inline constexpr eng::MethodName on_global_start_received{"_on_qbk_global_start_received"};

// The puzzle in play: the board's registration is hub's name; these follow it.
inline constexpr eng::MethodName lock_active_puzzle_payload{"_qbk_lock_active_puzzle_payload_aaa"};
inline constexpr eng::MethodName mark_active_puzzle_completed{"_qbk_mark_active_puzzle_completed_aaa"};
inline constexpr eng::MethodName get_resume_puzzle_index{"_qbk_get_resume_puzzle_index_aaa"};
inline constexpr eng::MethodName build_progress_payload_guard{"_qbk_build_progress_payload_guard_aaa"};

// Progress operations the play road runs on the controller when they are offered.
inline constexpr eng::MethodName foreground_render_priority{"_qbk_windows_foreground_render_priority_sequence_aaa"};

}  // namespace game::account::contract
