// Names by which the game reaches the server-side services: the server
// client "/root/QbkClient", the network sender "NetworkManager", the security
// service "SecurityManager", the global session sync, the request gates and
// the server word translation.
#pragma once

#include <string_view>

#include "engine/scene/member_name.h"

namespace game::server::contract {

inline constexpr std::string_view network_manager_global{"NetworkManager"};
inline constexpr std::string_view security_manager_global{"SecurityManager"};

// request_json(operation, method, path, body, reply_to) -> bool: true when the
// request was handed over. The sender later calls
// reply_to.request_json_finished(operation, ok, response) exactly once.
inline constexpr eng::MethodName request_json{"request_json"};
inline constexpr eng::MethodName request_json_finished{"request_json_finished"};
inline constexpr eng::KeyName reason{"reason"};

// The client version the security service reports (a property).
inline constexpr eng::KeyName client_version{"client_version"};

inline constexpr eng::MethodName push_save{"push_save"};
inline constexpr eng::SignalName reward_synced{"reward_synced"};
inline constexpr eng::MethodName generate_nonce{"generate_nonce"};

// What both signing services (SecurityManager and NetworkManager) offer.
inline constexpr eng::MethodName set_api_secret{"set_api_secret"};
inline constexpr eng::MethodName sign_payload{"sign_payload"};
inline constexpr eng::MethodName create_auth_headers{"create_auth_headers"};
inline constexpr eng::MethodName verify_server_payload{"verify_server_payload"};
inline constexpr eng::MethodName verify_headers_and_payload{"verify_headers_and_payload"};
inline constexpr eng::SignalName headers_created{"headers_created"};
inline constexpr eng::SignalName signature_created{"signature_created"};
inline constexpr eng::SignalName verification_failed{"verification_failed"};
inline constexpr eng::SignalName verification_passed{"verification_passed"};

// The server client "/root/QbkClient": the board asks it to push progress
// after a finished puzzle; it coalesces pushes into one signed request.
inline constexpr std::string_view qbk_client_node{"QbkClient"};
inline constexpr eng::MethodName save_progress_from_game_tree{"save_progress_from_game_tree"};
inline constexpr eng::MethodName save_progress{"save_progress"};
inline constexpr eng::MethodName save_progress_from_controller{"save_progress_from_controller"};
inline constexpr eng::MethodName login_restore{"login_restore"};
// confirm_login_code(email, code): the second step of a login, with the
// one-time code the server sent to the e-mail.
inline constexpr eng::MethodName confirm_login_code{"confirm_login_code"};
inline constexpr eng::MethodName load_progress{"load_progress"};
// has_session() -> bool: a login confirmed with its one-time code is open;
// only answers within it may bring ids or lower the progress.
inline constexpr eng::MethodName has_session{"has_session"};
// reply_in_session() -> bool, asked while progress_loaded / login_restored is
// emitted: the answer handed out replies to a request sent within the session
// the player's own login opened (or is the confirmation that opened it).
// Only such answers may bring ids or lower the progress.
inline constexpr eng::MethodName reply_in_session{"reply_in_session"};
inline constexpr eng::MethodName sync_time{"sync_time"};
inline constexpr eng::MethodName sync_time_and_auth_test{"sync_time_and_auth_test"};
inline constexpr eng::MethodName is_time_ready{"is_time_ready"};
inline constexpr eng::MethodName get_synced_ts_sec{"get_synced_ts_sec"};
inline constexpr eng::SignalName time_synced{"time_synced"};
inline constexpr eng::SignalName auth_test_finished{"auth_test_finished"};
inline constexpr eng::SignalName progress_saved{"progress_saved"};
inline constexpr eng::SignalName server_authoritative_save{"server_authoritative_save"};
inline constexpr eng::SignalName progress_loaded{"progress_loaded"};
inline constexpr eng::SignalName login_restored{"login_restored"};

// What the server client reads of the home-hub controller and its inputs.
inline constexpr std::string_view controller_node{"StarlingmoorRoot"};
inline constexpr std::string_view controller_class{"StarlingmoorGameController"};
inline constexpr eng::KeyName account_key{"account_key"};
inline constexpr eng::KeyName device_id{"device_id"};
inline constexpr eng::KeyName global_user_id{"global_user_id"};
inline constexpr eng::KeyName first_name_member{"_first_name"};
inline constexpr eng::KeyName last_name_member{"_last_name"};
inline constexpr eng::KeyName email_member{"_email"};
inline constexpr eng::KeyName phone_member{"_phone"};
inline constexpr eng::KeyName selected_country_code{"_selected_country_code"};
inline constexpr eng::KeyName selected_locale_code{"_selected_locale_code"};
inline constexpr eng::KeyName puzzle_cycle_index{"_puzzle_cycle_index"};
inline constexpr eng::KeyName score_amount{"_score_amount"};
inline constexpr eng::KeyName wallet_amount{"_wallet_amount"};
inline constexpr eng::KeyName bank_amount{"_bank_amount"};
inline constexpr eng::KeyName penalty_count{"_penalty_count"};
inline constexpr eng::KeyName critical_penalty_count{"_critical_penalty_count"};
inline constexpr eng::KeyName last_word_key{"_dictionary_last_word_key"};

// The global session sync "QBK_GlobalSessionSync" under the tree root.
inline constexpr std::string_view global_session_sync_node{"QBK_GlobalSessionSync"};
inline constexpr eng::MethodName configure_session{"configure_session"};
inline constexpr eng::MethodName request_global_start{"request_global_start"};
inline constexpr eng::MethodName force_refresh{"force_refresh"};
inline constexpr eng::MethodName set_game_active{"set_game_active"};
inline constexpr eng::SignalName global_state_updated{"global_state_updated"};
inline constexpr eng::SignalName global_start_received{"global_start_received"};

// The request queue gate "QBKGate".
inline constexpr std::string_view qbk_gate_node{"QBKGate"};
inline constexpr eng::KeyName api_base_url{"api_base_url"};
inline constexpr eng::KeyName api_base{"api_base"};
// post_json(route, payload) -> job id; gate_job_done(job_id, ok, result) answers it.
inline constexpr eng::MethodName post_json{"post_json"};
inline constexpr eng::SignalName gate_job_done{"gate_job_done"};

// The single-flight request gate "QBKRequestGate" its owner places beside its
// requests (jobs are C++ callables, so run_singleflight and schedule_retry are
// called directly on the gate).
inline constexpr eng::MethodName is_busy{"is_busy"};
inline constexpr eng::MethodName done{"done"};
inline constexpr eng::MethodName should_retry{"should_retry"};
inline constexpr eng::MethodName mark_offline_cooldown{"mark_offline_cooldown"};
inline constexpr eng::SignalName finished{"finished"};

// The server word translation the review screen and the drawer ask for.
inline constexpr eng::MethodName get_localized_dictionary_meaning{"_get_localized_dictionary_meaning"};
inline constexpr eng::MethodName request_server_translation{"_dictionary_request_server_translation"};
inline constexpr eng::MethodName get_cached_server_translation{"_dictionary_get_cached_server_translation"};
inline constexpr eng::MethodName load_server_translation_cache{"_dictionary_load_server_translation_cache"};
// The owner's base key of a word key ("children" gives "child").
inline constexpr eng::MethodName dictionary_lookup_base_key{"_dictionary_lookup_base_key"};
// server_translation_cached(word_key, language, translation) after a translation arrived.
inline constexpr eng::SignalName server_translation_cached{"server_translation_cached"};
// What the translation asks of the controller it serves: the word last shown,
// and routing that word to the dictionary view again.
inline constexpr eng::MethodName show_dictionary_entry{"_show_dictionary_entry"};
// load_progress(account_key, email): the signed progress load; its answer
// comes back on progress_loaded(ok, code, data).

// The global session sync "/root/QBK_GlobalSessionSync": configure_session(account_key)
// follows the account; request_global_start(extra) sends the session start;
// global_start_received(payload) reports the server's start news.

}  // namespace game::server::contract
