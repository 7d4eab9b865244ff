// Names by which other components reach the account and profile screens.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::account::contract {

// Screens the home hub and the review open and close on the controller by
// these names. Hiding the account screen returns to the home hub; hiding the
// language screen hides only it.
inline constexpr eng::MethodName show_account_panel{"_show_account_panel"};
inline constexpr eng::MethodName hide_account_panel{"_hide_account_panel"};
inline constexpr eng::MethodName show_language_panel{"_show_language_panel"};
inline constexpr eng::MethodName hide_language_panel{"_hide_language_panel"};
inline constexpr eng::MethodName open_admin_report_panel{"_qbk_open_admin_report_panel_aaa"};
inline constexpr eng::MethodName refresh_admin_report_visibility{"_qbk_refresh_admin_report_visibility_aaa"};
// The administrator report panel's own operations: the check, CLOSE,
// UNLOCK DASHBOARD, REFRESH REPORT and the local report.
inline constexpr eng::MethodName is_admin_account{"_qbk_is_admin_account_aaa"};
inline constexpr eng::MethodName close_admin_report_panel{"_qbk_close_admin_report_panel_aaa"};
inline constexpr eng::MethodName unlock_admin_report{"_qbk_unlock_admin_report_aaa"};
inline constexpr eng::MethodName refresh_admin_report{"_qbk_refresh_admin_report_aaa"};
inline constexpr eng::MethodName build_admin_local_report{"_qbk_build_admin_local_report_aaa"};
inline constexpr eng::MethodName render_admin_local_report{"_qbk_render_admin_local_report_aaa"};
inline constexpr eng::MethodName save_local_profile{"_save_local_profile"};
inline constexpr eng::MethodName push_progress{"_qbk_push_progress"};
// Says on the status line, or takes back, a failed write of the stores written
// behind the frame (the daily loop, the learning profile); cheap enough to poll.
inline constexpr eng::MethodName note_store_writes{"_qbk_note_store_writes"};
// apply_remote_payload(answer: Dictionary, authenticated: bool): the one rule
// by which server progress enters the profile.
inline constexpr eng::MethodName apply_remote_payload{"_qbk_apply_remote_payload"};
inline constexpr eng::MethodName on_global_load_done{"_qbk_on_global_load_done"};
// The account routes of the controller's own request queue.
inline constexpr eng::MethodName register_profile{"_qbk_register_profile"};
inline constexpr eng::MethodName pull_progress{"_qbk_pull_progress"};
// Login by e-mail: login_restore_from_email(email) asks the server to send a
// one-time code; confirm_login_code(code) answers it and opens the session.
inline constexpr eng::MethodName login_restore_from_email{"_qbk_login_restore_from_email"};
inline constexpr eng::MethodName confirm_login_code{"_qbk_confirm_login_code"};
inline constexpr eng::MethodName on_login_restored{"_qbk_on_login_restored"};

// The account form and the registration record built from it.
inline constexpr eng::MethodName get_registration_payload{"get_registration_payload"};
inline constexpr eng::MethodName on_submit_pressed{"_on_submit_pressed"};
inline constexpr eng::MethodName on_account_country_search_changed{"_on_account_country_search_changed"};
inline constexpr eng::MethodName on_account_country_selected{"_on_account_country_selected"};
inline constexpr eng::MethodName current_email{"_qbk_current_email_aaa"};
// The form's first name, or the saved profile's before the form is built.
inline constexpr eng::MethodName current_first_name{"_qbk_current_first_name_aaa"};
// build_filtered_country_indexes(filter) -> table positions; country_row_text(position) -> list text.
inline constexpr eng::MethodName build_filtered_country_indexes{"_build_filtered_country_indexes"};
inline constexpr eng::MethodName country_row_text{"_country_row_text"};
// Re-labels both screens in the current locale; the interface refresh runs it.
inline constexpr eng::MethodName refresh_account_screen_texts{"_qbk_refresh_account_screen_texts"};

// The language and country screen.
inline constexpr eng::MethodName on_language_search_changed{"_on_language_search_changed"};
inline constexpr eng::MethodName on_language_country_selected{"_on_language_country_selected"};
// flag_remote_url(code) -> the address of the country's flag picture on the game server.
inline constexpr eng::MethodName flag_remote_url{"_qbk_flag_remote_url"};
inline constexpr eng::KeyName flag_base_url{"qbk_flag_base_url"};

// The screens' controls, properties of the controller.
inline constexpr eng::KeyName first_name_input{"_first_name_input"};
inline constexpr eng::KeyName last_name_input{"_last_name_input"};
inline constexpr eng::KeyName email_input{"_email_input"};
inline constexpr eng::KeyName phone_input{"_phone_input"};
inline constexpr eng::KeyName birth_date_input{"_birth_date_input"};
inline constexpr eng::KeyName country_search_input{"_country_search_input"};
inline constexpr eng::KeyName gender_select{"_gender_select"};
inline constexpr eng::KeyName country_select{"_country_select"};
inline constexpr eng::KeyName age_input{"_age_input"};
inline constexpr eng::KeyName filtered_account_indexes{"_filtered_account_indexes"};
inline constexpr eng::KeyName language_search_input{"_language_search_input"};
inline constexpr eng::KeyName language_country_select{"_language_country_select"};
inline constexpr eng::KeyName filtered_language_indexes{"_filtered_language_indexes"};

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
inline constexpr eng::MethodName apply_resume_payload_if_needed{"_qbk_apply_resume_payload_if_needed_aaa"};
// Payload operations a board may offer to take a resumed puzzle, probed in this order.
inline constexpr eng::MethodName board_set_live_payload{"set_live_payload"};
inline constexpr eng::MethodName board_apply_live_payload{"apply_live_payload"};
inline constexpr eng::MethodName board_set_payload{"set_payload"};

// Save extras: the review list's tail for the profile and the runtime-state
// payload, the history prune after a capture, the safe copy of generated data
// and its picture path, and an unfinished puzzle's board state (always empty).
inline constexpr eng::MethodName export_review_memory_tail{"_qbk_export_review_memory_tail_aaa"};
inline constexpr eng::MethodName review_safe_generated_data_for_save{"_qbk_review_safe_generated_data_for_save_aaa"};
inline constexpr eng::MethodName review_image_path_from_generated_or_board{
    "_qbk_review_image_path_from_generated_or_board_aaa"};
inline constexpr eng::MethodName prune_review_history{"_qbk_prune_review_history_aaa"};
inline constexpr eng::MethodName get_review_snapshots{"_qbk_get_review_snapshots_aaa"};
inline constexpr eng::MethodName set_review_snapshots{"_qbk_set_review_snapshots_aaa"};
inline constexpr eng::MethodName review_snapshot_signature{"_qbk_review_snapshot_signature_aaa"};
inline constexpr eng::MethodName build_review_snapshot_strict{"_qbk_build_review_snapshot_strict_aaa"};
inline constexpr eng::MethodName apply_saved_unfinished_board_state{"_qbk_apply_saved_unfinished_board_state_aaa"};
inline constexpr eng::MethodName export_current_board_state_for_payload{
    "_qbk_export_current_board_state_for_payload_aaa"};

// The hover dictionary: a word hovered long enough shows its card.
inline constexpr eng::MethodName live_hover_word{"qbk_live_hover_word"};
inline constexpr eng::MethodName live_dictionary_process{"_qbk_live_dictionary_process"};
inline constexpr eng::MethodName show_live_dictionary{"_qbk_show_live_dictionary"};
inline constexpr eng::MethodName build_live_examples{"_qbk_build_live_examples"};

// The picture diversity weight for review pictures.
inline constexpr eng::MethodName review_memory_register_image{"_review_memory_register_image"};
inline constexpr eng::MethodName review_memory_diversity_weight{"_review_memory_diversity_weight"};

// Progress operations the play road runs on the controller when they are offered.
inline constexpr eng::MethodName foreground_render_priority{"_qbk_windows_foreground_render_priority_sequence_aaa"};
inline constexpr eng::MethodName foreground_render_priority_pulse{"_qbk_windows_foreground_render_priority_pulse_aaa"};

}  // namespace game::account::contract
