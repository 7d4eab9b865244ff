// Names of the home-hub controller that other components reach.
#pragma once

#include "engine/scene/member_name.h"

namespace game::hub::contract {

// Offered by the controller; the session lookup recognises it by them.
inline constexpr eng::MethodName force_stop_daily_limit{"_force_stop_daily_limit"};
inline constexpr eng::MethodName aaa_register_puzzle_complete{"aaa_register_puzzle_complete"};

// Counters the session manager pulls from the controller, and its save request.
inline constexpr eng::KeyName puzzle_completed_total{"_puzzle_completed_total"};
inline constexpr eng::KeyName current_question_index{"_current_question_index"};
inline constexpr eng::KeyName active_index_authority{"_qbk_active_index_authority_aaa"};
inline constexpr eng::KeyName daily_seconds_used{"_daily_seconds_used"};
inline constexpr eng::MethodName push_save{"_qbk_push_save"};

// The controller's current puzzle selection.
inline constexpr eng::KeyName selected_puzzle_mode{"_qbk_selected_puzzle_mode"};
inline constexpr eng::KeyName selected_piece_count{"qbk_selected_piece_count"};
inline constexpr eng::KeyName selected_piece_style{"qbk_selected_piece_style"};
inline constexpr eng::KeyName selected_puzzle_size_mode{"qbk_selected_puzzle_size_mode"};
inline constexpr eng::KeyName selected_background_theme{"qbk_selected_background_theme"};

// The size mode in the visual record the controller sends to a bound board
// (the board reads its own size keys).
inline constexpr eng::KeyName screen_size_mode{"screen_size_mode"};

// Meta that the controller writes on the generator node before a language session.
inline constexpr eng::KeyName language_route_position_meta{"qbk_language_route_position_aaa"};
inline constexpr eng::KeyName language_route_law_id_meta{"qbk_language_route_law_id_aaa"};

// The board registers every payload it takes and reports its notices.
inline constexpr eng::MethodName qbk_register_active_puzzle_payload_aaa{"qbk_register_active_puzzle_payload_aaa"};
inline constexpr eng::MethodName aaa_register_wrong_action{"aaa_register_wrong_action"};
inline constexpr eng::MethodName aaa_register_correct_action{"aaa_register_correct_action"};
// After a drop the board tells the controller, at most every 3500 ms, that its
// runtime state changed; the controller then saves the profile locally.
inline constexpr eng::MethodName qbk_maybe_push_runtime_state_aaa{"_qbk_maybe_push_runtime_state_aaa"};

// The launcher hands over to the controller once the intro asks for it.
inline constexpr eng::MethodName on_intro_handoff_requested{"_on_intro_handoff_requested"};
// The UI coordinator the game kernel drives (UIStateCoordinator).
inline constexpr eng::MethodName apply_mode{"apply_mode"};
inline constexpr eng::MethodName sync_visibility{"sync_visibility"};

inline constexpr eng::MethodName begin_from_intro{"begin_from_intro"};
inline constexpr eng::MethodName open_starlingmoor{"open_starlingmoor"};
inline constexpr eng::MethodName resume_game{"resume_game"};
inline constexpr eng::MethodName pause_game{"pause_game"};
inline constexpr eng::MethodName refresh_hud{"refresh_hud"};

// The controller's outward notifications.
inline constexpr eng::SignalName start_requested{"start_requested"};
inline constexpr eng::SignalName stop_requested{"stop_requested"};
inline constexpr eng::SignalName resume_requested{"resume_requested"};
inline constexpr eng::SignalName account_requested{"account_requested"};
inline constexpr eng::SignalName language_changed{"language_changed"};
inline constexpr eng::SignalName profile_saved{"profile_saved"};

// Public panel operations of the controller.
inline constexpr eng::MethodName update_hud{"update_hud"};
inline constexpr eng::MethodName show_panel{"show_panel"};
inline constexpr eng::MethodName hide_panel{"hide_panel"};
inline constexpr eng::MethodName has_profile{"has_profile"};
inline constexpr eng::MethodName open_home_hub{"_qbk_open_home_hub_aaa"};
inline constexpr eng::MethodName hide_home_panels_before_runtime_action{
    "_qbk_hide_home_panels_before_runtime_action_aaa"};
inline constexpr eng::MethodName open_puzzle_select_panel{"_qbk_open_puzzle_select_panel_aaa"};
inline constexpr eng::MethodName make_top_button{"_make_top_button"};
inline constexpr eng::MethodName make_button{"_make_button"};
inline constexpr eng::MethodName make_caption{"_make_caption"};
inline constexpr eng::MethodName make_home_panel_style{"_qbk_make_home_panel_style_aaa"};
inline constexpr eng::MethodName normalize_email_text{"_qbk_normalize_email_text"};
inline constexpr eng::MethodName ui_text{"_qbk_ui_text"};
inline constexpr eng::MethodName refresh_language_ui{"_refresh_language_ui"};
inline constexpr eng::MethodName apply_locale_from_country{"_apply_locale_from_country"};
inline constexpr eng::MethodName save_language_selection{"_save_language_selection"};
inline constexpr eng::MethodName try_page_action_lock{"_qbk_try_page_action_lock_aaa"};
inline constexpr eng::MethodName release_page_action_lock{"_qbk_release_page_action_lock_aaa"};
inline constexpr eng::MethodName show_start_touch_ack{"_qbk_show_start_touch_ack_aaa"};
inline constexpr eng::MethodName restore_start_touch_ack{"_qbk_restore_start_touch_ack_aaa"};
inline constexpr eng::MethodName lock_home_and_setup_buttons{"_qbk_lock_home_and_setup_buttons_aaa"};
inline constexpr eng::MethodName apply_puzzle_visual_preferences{"_qbk_apply_puzzle_visual_preferences_aaa"};
inline constexpr eng::MethodName hide_puzzle_visual_panel_for_gameplay{"_qbk_hide_puzzle_visual_panel_for_gameplay_aaa"};

// Operations of the controller's later roads (START into play, the way home,
// the guide), reached by name and skipped until they are offered.
inline constexpr eng::MethodName start_from_puzzle_setup{"_qbk_start_from_puzzle_setup_aaa"};
inline constexpr eng::MethodName return_to_home_from_anywhere{"_qbk_return_to_home_from_anywhere_aaa"};
inline constexpr eng::MethodName show_how_to_use_panel{"_qbk_show_how_to_use_panel_aaa"};
// Whether the live board shows pieces; the server client's start guard and
// the touch passes read it.
inline constexpr eng::MethodName live_puzzle_has_visible_pieces{"_qbk_live_puzzle_has_visible_pieces"};
// Public hint hooks: a player action, a piece dropped at a wrong place.
inline constexpr eng::MethodName on_player_action{"qbk_on_player_action"};
inline constexpr eng::MethodName on_wrong_drop{"qbk_on_wrong_drop"};
// The session manager finder the review capture reuses.
inline constexpr eng::MethodName find_puzzle_session_manager{"_qbk_find_puzzle_session_manager_final"};

// The drawer bridge's word operations the guide's links use.
inline constexpr eng::MethodName normalize_dictionary_word{"_normalize_dictionary_word"};
inline constexpr eng::MethodName show_dictionary_entry{"_show_dictionary_entry"};
inline constexpr eng::MethodName dictionary_effective_locale_code{"_dictionary_effective_locale_code"};

// The account code's country lists, refilled and selected by the country choice.
inline constexpr eng::MethodName rebuild_account_country_options{"_rebuild_account_country_options"};
inline constexpr eng::MethodName rebuild_language_options{"_rebuild_language_options"};
inline constexpr eng::MethodName select_option_by_country_code{"_select_option_by_country_code"};
// The profile load hands the saved review tail back to the controller (the
// snapshots go through the review's import_review_snapshots).
inline constexpr eng::MethodName import_review_memory_tail{"_qbk_import_review_memory_tail_aaa"};
// Country choice, the current sentence and the e-mail address others read.
inline constexpr eng::MethodName select_country_everywhere{"_select_country_everywhere"};
inline constexpr eng::MethodName select_age_option{"_select_age_option"};
inline constexpr eng::MethodName get_current_sentence_text{"_get_current_sentence_text"};
inline constexpr eng::MethodName get_current_puzzle_path{"_get_current_puzzle_path"};
inline constexpr eng::MethodName get_primary_email{"_qbk_get_primary_email"};

// The device profile record the layout passes share.
inline constexpr eng::KeyName profile_phone{"phone"};
inline constexpr eng::KeyName profile_tablet{"tablet"};

// Screens that the account and review code keep on the controller; the play
// road hides them by these property names.
inline constexpr eng::KeyName account_panel{"_account_panel"};
inline constexpr eng::KeyName language_panel{"_language_panel"};
inline constexpr eng::KeyName lesson_panel{"_lesson_panel"};

}  // namespace game::hub::contract
