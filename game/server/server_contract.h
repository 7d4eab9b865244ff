// Names by which the game reaches the server-side services (the network
// sender "NetworkManager" and the security service "SecurityManager").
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

// The server client "/root/QbkClient": the board asks it to push progress
// after a finished puzzle; it coalesces pushes into one signed request.
inline constexpr std::string_view qbk_client_node{"QbkClient"};
inline constexpr eng::MethodName save_progress_from_game_tree{"save_progress_from_game_tree"};
// load_progress(account_key, email): the signed progress load; its answer
// comes back on progress_loaded(ok, code, data).
inline constexpr eng::MethodName load_progress{"load_progress"};
inline constexpr eng::SignalName progress_loaded{"progress_loaded"};

// The global session sync "/root/QBK_GlobalSessionSync": configure_session(account_key)
// follows the account; request_global_start(extra) sends the session start;
// global_start_received(payload) reports the server's start news.
inline constexpr std::string_view global_session_sync_node{"QBK_GlobalSessionSync"};
inline constexpr eng::MethodName configure_session{"configure_session"};
inline constexpr eng::MethodName request_global_start{"request_global_start"};
inline constexpr eng::SignalName global_start_received{"global_start_received"};

}  // namespace game::server::contract
